#pragma once
// The SDK's one door to the analytics plugin: events (with their parameters as a bundle),
// user properties and the consent flag, skipped on HMS-only devices; the once-per-install
// guard of LogEventOnce; the requests for the app instance id and the installation auth
// token, whose answers reach FirebaseManager by message. A plugin failure is logged and
// dropped.

#include <optional>
#include <string>

#include "sdk/analytics/event_params.h"

namespace qxsdk {

class AnalyticsBridge {
public:
    static constexpr const char* kPluginClass = "com.velcaro.sdk.firebase.core.Analytics";

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const EventParams& params);
    static void LogEventOnce(const std::string& name);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetAnalyticsConsent(bool granted);
    static std::optional<std::string> GetUserId();
    static void RequestAppInstanceId();
    static void RequestInstallationAuthToken();
    static void RegisterForNotifications() {}
};

}  // namespace qxsdk
