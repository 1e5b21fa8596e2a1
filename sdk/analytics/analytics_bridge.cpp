/*
 * Forwards events, user properties and consent to static methods of the Java plugin through
 * CallPlugin, which does nothing without a bridge. Those sends first ask IsHmsOnly, while the two
 * requests for identifiers go out without that check. Their answers come back later through
 * FirebaseManager, so GetUserId reads whatever has arrived so far.
 */
#include "sdk/analytics/analytics_bridge.h"

#include "engine/app/player_prefs.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/android/android_native_utils.h"

namespace qxsdk {

using platform::android::JavaArgs;
using platform::android::JavaRef;

namespace {

void CallPlugin(const std::string& method, const JavaArgs& args) {
    if (auto* bridge = AndroidNativeUtils::Bridge()) {
        AndroidNativeUtils::Failed(bridge->CallStatic(AnalyticsBridge::kPluginClass, method, args),
                                   "Analytics " + method);
    }
}

}  // namespace

void AnalyticsBridge::LogEvent(const std::string& name) {
    if (AndroidNativeUtils::IsHmsOnly()) return;
    CallPlugin("logEvent", {name});
}

void AnalyticsBridge::LogEvent(const std::string& name, const EventParams& params) {
    if (AndroidNativeUtils::IsHmsOnly()) return;
    JavaRef bundle = AndroidNativeUtils::ToBundle(params);
    // A null bundle drops the whole event instead of sending it without its parameters.
    if (!bundle) return;
    CallPlugin("logEvent", {name, bundle});
}

void AnalyticsBridge::LogEventOnce(const std::string& name) {
    // The mark is a saved integer per event name: "no_tablet" gives the key
    // "event_no_tablet_tracked", and a nonzero value ends later calls before LogEvent.
    const std::string key = "event_" + name + "_tracked";
    if (engine::PlayerPrefs::GetInt(key, 0) != 0) return;
    engine::PlayerPrefs::SetInt(key, 1);
    LogEvent(name);
}

void AnalyticsBridge::SetUserProperty(const std::string& name, const std::string& value) {
    if (AndroidNativeUtils::IsHmsOnly()) return;
    CallPlugin("setUserProperty", {name, value});
}

void AnalyticsBridge::SetAnalyticsConsent(bool granted) {
    if (AndroidNativeUtils::IsHmsOnly()) return;
    CallPlugin("setConsent", {granted});
}

std::optional<std::string> AnalyticsBridge::GetUserId() {
    return FirebaseManager::AppInstanceId();
}

void AnalyticsBridge::RequestAppInstanceId() {
    CallPlugin("getAppInstanceId", {});
}

void AnalyticsBridge::RequestInstallationAuthToken() {
    CallPlugin("getFirebaseInstallationAuthToken", {});
}

}  // namespace qxsdk
