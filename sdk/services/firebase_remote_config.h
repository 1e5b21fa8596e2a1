#pragma once
// The remote configuration: starts the plugin, asks it to fetch, keeps the fetched keys and
// values in a text table and announces each stage through static events. The plugin answers
// by messages to this component's object, "FirebaseRemoteConfig". A bad answer (JSON that is
// not an object, a list that cannot be read whole) keeps the last good table and counts as a
// failed fetch, so whoever waits for a fetch goes on. On an HMS-only device the plugin is never
// called and every value reads empty.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/core.h"
#include "platform/android/java_value.h"

namespace qxsdk {

class FirebaseRemoteConfig : public engine::Behaviour {
public:
    using Table = std::map<std::string, std::string>;
    static constexpr const char* kPluginClass =
        "com.velcaro.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig";
    static constexpr int kMinimumFetchInterval = 3600;

    static inline engine::Event<> FirebaseRemoteConfigInitializedSuccessfulEvent;
    static inline engine::Event<> FirebaseRemoteConfigInitializedFailEvent;  // never raised
    static inline engine::Event<> FirebaseRemoteConfigFetchedSuccessfulEvent;
    static inline engine::Event<> FirebaseRemoteConfigFetchedFailEvent;
    static inline engine::Event<> FirebaseRemoteConfigForceFetchedSuccessfulEvent;

    static FirebaseRemoteConfig* Current() { return instance_.get(); }
    static void Initialize();
    static void TestMode();
    static void FetchFirebaseRemoteConfig();
    static std::string GetValueForKey(const std::string& key);
    static bool FirebaseConfigReady() { return ready_; }
    static bool FirebaseConfigFetched() { return fetched_; }
    static bool FirebaseConfigInitialized() { return initialized_; }

    void Awake() override;
    void OnDestroy() override;
    void FetchRemoteConfig() { RequestFetch(); }

    // Message handlers.
    void ConfigJsonReceiver(const std::string& json);
    void ReadFetchedConfigs() { ReadConfigs(false); }
    void ReadForceFetchedConfigs() { ReadConfigs(true); }

    // The table a JSON answer gives: each member's text form (strings as they are, numbers as
    // numbers, true/false, null as empty text, containers as compact JSON); none when the text
    // is not a JSON object.
    static std::optional<Table> ParseConfigJson(std::string_view json);

    const Table& table() const { return table_; }
    static void ResetForTests();

private:
    void StartPlugin(int interval);
    void RequestFetch();
    void ReadConfigs(bool force);
    void MarkFetched();
    void MarkForceFetched();
    void MarkFetchFailed();

    static inline engine::Ref<FirebaseRemoteConfig> instance_;
    static inline bool ready_ = false;
    static inline bool fetched_ = false;
    static inline bool initialized_ = false;

    platform::android::JavaRef plugin_;
    Table table_;
};

}  // namespace qxsdk
