#pragma once
// The remote configuration plugin
// "com.velcaro.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig". It answers by messages to
// "FirebaseRemoteConfig" on a later frame. A fetch answers the text of "remote_config.json" in
// the data folder when that file is present (through "ConfigJsonReceiver", so the SDK parses
// it), else the default values (a list read through "getRemoteConfigs", then
// "OnFetchSucceeded").

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/android/java_value.h"

namespace platform::android {

class AndroidBridge;

class RemoteConfigStandIn {
public:
    static constexpr const char* kFileName = "remote_config.json";
    static constexpr const char* kObjectName = "FirebaseRemoteConfig";
    static constexpr const char* kDefaultsAsset = "Android/RemoteConfigDefaults.json";

    enum class Outcome { Succeed, Fail, Silent };

    explicit RemoteConfigStandIn(AndroidBridge& bridge);

    std::filesystem::path file() const;

    // The answer when no file is present: the packaged defaults, when found.
    std::vector<std::pair<std::string, std::string>> defaults;
    Outcome initOutcome = Outcome::Succeed;
    Outcome fetchOutcome = Outcome::Succeed;
    float fetchDelay = 0.5f;
    // The initialize(int) arguments received.
    std::vector<int> initializeArguments;
    int fetchCalls = 0;

private:
    void Answer(float delay, std::string method, std::string text = {});
    JavaRef MakeList() const;

    AndroidBridge& bridge_;
    std::vector<std::pair<std::string, std::string>> served_;
};

}  // namespace platform::android
