#pragma once
// The attribution SDK, reached through the bridge: init(devKey, appId, receiver object), set
// customer user id, start, attribute-and-open-store, the uninstall-token update, the device
// id, additional data. After start it answers the conversion data by message to the receiver
// object: a success text after a delay, a failure, or nothing. Attribute-and-open-store answers
// the generated link by message to the receiver named in that call, on the next frame. The dev key,
// the customer id and the uninstall token are held and compared, never logged.

#include <map>
#include <optional>
#include <string>

#include "platform/android/java_value.h"

namespace platform::android {

class AndroidBridge;

class AttributionStandIn {
public:
    enum class Outcome { Succeed, Fail, Silent };

    explicit AttributionStandIn(AndroidBridge& bridge);

    Outcome conversionOutcome = Outcome::Succeed;
    std::string conversionData = R"({"af_status":"Organic"})";
    float conversionDelay = 1.0f;
    std::string deviceId = "sim-attribution-device-1";
    std::map<std::string, std::string> additionalData;
    int initCalls = 0, startCalls = 0, customerUserIdCalls = 0, uninstallTokenCalls = 0;
    std::string receiver;

    // The last attribute-and-open-store call, and the link it answers.
    struct OpenStore {
        std::string appId, campaign, receiver;
        std::map<std::string, std::string> parameters;
        bool hasParameters = false;  // a map, not null
    };
    std::optional<OpenStore> lastOpenStore;
    int openStoreCalls = 0;
    std::string openStoreLink = "https://sim-attribution.link/open-store";

    bool devKeyMatches(const std::string& k) const { return devKey_ == k; }
    bool appIdMatches(const std::string& a) const { return appId_ == a; }
    bool customerUserIdMatches(const std::string& id) const { return customerUserId_ == id; }
    bool uninstallTokenMatches(const std::string& t) const { return uninstallToken_ == t; }

    // Sends `method`(text) to the receiver on the next frame (tests' other callbacks).
    void Send(const std::string& method, const std::string& text);

private:
    AndroidBridge& bridge_;
    std::string devKey_, appId_, customerUserId_, uninstallToken_;
};

}  // namespace platform::android
