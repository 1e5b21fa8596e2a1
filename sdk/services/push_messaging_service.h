#pragma once
// The push messaging core service: fetches the token from the push plugin through a proxy
// object the plugin names, keeps the data of the last message, and reads the launch intent's
// extras for messages that opened the app. The token is an identifier: never logged. With the
// plugin missing (or on an HMS-only device) the Android side is skipped and the service still
// initialises; the token then never arrives.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/core.h"
#include "sdk/services/core_service_events.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

class PushMessagingService;

// The object the plugin sends its callbacks to.
class AndroidFirebaseMessagingComponent : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    PushMessagingService* Service = nullptr;
};

class PushMessagingService : public IPushMessaging, public CoreServiceEvents {
public:
    static constexpr const char* kClassName = "Vantrel.Messaging.PushMessagingService";
    static constexpr const char* pluginClass =
        "com.velcaro.plugins.firebase.messaging.VCFirebaseMessagingService";
    static constexpr const char* messageIdKey = "google.message_id";

    ~PushMessagingService() override;

    engine::Event<std::string> TokenReceived;

    void Initialize();
    void Deinitialize();
    bool HasMessageData() const { return !messageData_.empty(); }
    const std::optional<std::string>& Token() const { return token_; }
    std::map<std::string, std::string> GetData() override;
    void ClearNotifications();
    void ProcessIntentExtras();

    // Plugin callbacks.
    void OnTokenFetchSucceeded(const std::string& token);
    void OnTokenFetchFailed(const std::string& text);
    void OnMessageReceived(const std::string& json);

    // The "data" object's members as text (strings as they are, other values as compact
    // JSON); none when the text is not a JSON object or has no "data" object. `isObject`, when
    // given, tells whether the text was a JSON object at all.
    static std::optional<std::map<std::string, std::string>> ParseMessageData(
        std::string_view json, bool* isObject = nullptr);

private:
    std::string proxyObjectName_;
    std::optional<std::string> token_;
    std::map<std::string, std::string> messageData_;
    std::set<std::string> seenMessageIds_;
};

}  // namespace qxsdk
