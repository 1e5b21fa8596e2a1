/*
 * Drives the attribution SDK over static Java calls and receives its answers as messages to this
 * game object, so Awake must have registered the handlers by the time answers to Initialize
 * arrive. Initialize starts the SDK, a timeout and the hand-over of the push token. Conversion
 * answers are parsed by ParseConversionData, copied to user properties and end in MarkKnown; the
 * timeout takes the failure path when no answer has counted by then.
 */
#include "sdk/analytics/apps_flyer_provider.h"

#include "engine/app/player_prefs.h"
#include "platform/android/android_contract.h"
#include "platform/json/json_reader.h"
#include "platform/vantrel/core.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/sdk_log.h"
#include "sdk/services/push_messaging_service.h"

namespace qxsdk {

namespace contract = platform::android::contract;
using platform::android::JavaArgs;
using platform::android::JavaResult;

namespace {

// Logs a failed call itself, so callers may drop the result; a missing bridge comes back as a
// failure without a warning.
JavaResult CallSdk(const std::string& method, const JavaArgs& args = {}) {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return JavaResult::Fail(platform::android::JavaError::ClassNotFound, "no bridge");
    JavaResult r = bridge->CallStatic(contract::kAttributionClass, method, args);
    AndroidNativeUtils::Failed(r, "Attribution " + method);
    return r;
}

// Text is taken without its quotes and other kinds in their JSON form, so the number 42 becomes
// "42".
std::string TextOf(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : platform::DumpJson(v);
}

}  // namespace

void AppsFlyerProvider::Awake() {
    instance_ = this;
    RegisterMessage("onConversionDataSuccess",
                    [this](const std::string& t) { onConversionDataSuccess(t); });
    RegisterMessage("onConversionDataFail",
                    [this](const std::string& t) { onConversionDataFail(t); });
    // These callbacks only leave a log line; each handler owns its prefix because it outlives the
    // loop.
    for (const char* name :
         {"onAppOpenAttribution", "onAppOpenAttributionFailure", "onInviteLinkGenerated",
          "onInviteLinkGeneratedFailure", "onOpenStoreLinkGenerated"}) {
        const std::string prefix = std::string(name) + ": ";
        RegisterMessage(name, [prefix](const std::string& t) { SdkLog::Info(prefix + t); });
    }
}

void AppsFlyerProvider::OnDestroy() {
    // Set only if RegisterUninstallToken had to wait. That handler captures this object, so it has
    // to be removed before the object goes away.
    if (tokenToken_) {
        if (auto* push = Vantrel::Core::GetService<IPushMessaging>()) {
            if (auto* service = dynamic_cast<PushMessagingService*>(push))
                service->TokenReceived.Remove(tokenToken_);
        }
    }
    if (instance_.get() == this) instance_ = nullptr;
}

void AppsFlyerProvider::Initialize(const std::string& appId, const std::string& devKey) {
    SdkLog::Info("START APPS FLYER INITIALIZE ");
    CallSdk("init", {devKey, appId, gameObject()->name()});
    // The customer id goes in between init and start so that it is in place when the SDK starts;
    // with no app instance id yet, or an empty one, the step is left out.
    const std::optional<std::string> userId = AnalyticsBridge::GetUserId();
    if (userId && !userId->empty()) CallSdk("setCustomerUserId", {*userId});
    CallSdk("start");
    StartCoroutine(ConversionDataTimeout());
    RegisterUninstallToken();
    SdkLog::Info("END APPS FLYER INITIALIZE ");
}

engine::Routine AppsFlyerProvider::ConversionDataTimeout() {
    co_await engine::WaitForSecondsRealtime(kConversionTimeout);
    if (!hasConversionData_) onConversionDataFail("timeout");
}

void AppsFlyerProvider::RegisterUninstallToken() {
    auto* service =
        dynamic_cast<PushMessagingService*>(Vantrel::Core::GetService<IPushMessaging>());
    // The cast gives null both for no service and for a different implementation, so one check
    // covers the two.
    if (!service) {
        SdkLog::Warning("No push messaging service; the uninstall token is not registered");
        return;
    }
    if (service->Token()) {
        SendUninstallToken(*service->Token());
    } else {
        // No token yet: subscribe, and keep the handle for OnDestroy. The handler stays subscribed
        // after the first token, so a later one is sent too.
        tokenToken_ =
            service->TokenReceived.Add([this](std::string token) { SendUninstallToken(token); });
    }
}

void AppsFlyerProvider::SendUninstallToken(const std::string& token) {
    CallSdk(contract::kUninstallTokenMethod, {token});
}

void AppsFlyerProvider::AttributeAndOpenStore(
    const std::string& appId, const std::string& campaign,
    const std::map<std::string, std::string>& parameters) {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return;
    // The SDK takes the parameters as a map; without one the store still opens, untagged.
    platform::android::JavaValue map = platform::android::JavaNull{};
    const JavaResult made = bridge->New(contract::kHashMapClass);
    if (!AndroidNativeUtils::Failed(made, "Attribution parameters") && made.object()) {
        for (const auto& [key, value] : parameters)
            AndroidNativeUtils::Failed(bridge->Call(made.object(), "put", {key, value}),
                                       "Attribution parameter");
        map = made.value;
    }
    CallSdk("attributeAndOpenStore", {appId, campaign, map, gameObject()->name()});
}

void AppsFlyerProvider::SetAdditionalData(const std::string& key, const std::string& value) {
    CallSdk("setAdditionalData", {key, value});
}

std::string AppsFlyerProvider::DeviceId() const {
    return CallSdk("getAppsFlyerUID").text().value_or("");
}

// A "Non-organic" status with media_source "x" gives adNetwork "x"; without a source, or with
// another status text, it gives "organic". With no af_status at all adNetwork stays unset while
// campaign is still read. Text that is not a JSON object returns the defaults.
AppsFlyerProvider::Conversion AppsFlyerProvider::ParseConversionData(std::string_view text) {
    Conversion c;
    const auto doc = platform::ParseJson(text, "conversion data");
    if (!doc || !doc->is_object()) return c;
    c.dictionary = true;
    if (const auto status = doc->find("af_status"); status != doc->end()) {
        if (!status->is_string()) {
            c.statusNotText = true;
            return c;
        }
        const auto source = doc->find("media_source");
        if (status->get<std::string>() == "Non-organic" && source != doc->end()) {
            c.adNetwork = TextOf(*source);
        } else {
            c.adNetwork = "organic";
        }
    }
    if (const auto campaign = doc->find("campaign"); campaign != doc->end()) {
        c.campaign = TextOf(*campaign);
    }
    return c;
}

void AppsFlyerProvider::onConversionDataSuccess(const std::string& text) {
    const Conversion c = ParseConversionData(text);
    if (c.statusNotText) {
        // Left to the timeout, which reports the data as unknown.
        SdkLog::Warning("Conversion data: af_status is not text");
        return;
    }
    // Data without a status leaves the property and the saved source as they were. An answer that
    // could not be parsed sets nothing but still reaches MarkKnown.
    if (c.adNetwork) {
        AnalyticsBridge::SetUserProperty("ad_network", *c.adNetwork);
        engine::PlayerPrefs::SetString(kAdSourceKey, *c.adNetwork);
    }
    if (c.campaign) AnalyticsBridge::SetUserProperty("campaign", *c.campaign);
    MarkKnown();
}

void AppsFlyerProvider::onConversionDataFail(const std::string& /*text*/) {
    // Only the user property becomes "unknown"; a source saved by an earlier success is kept.
    AnalyticsBridge::SetUserProperty("ad_network", "unknown");
    MarkKnown();
}

void AppsFlyerProvider::MarkKnown() {
    // The flag is set before the event so that a listener asking HasConversionData gets true. A
    // success that arrives after the timeout raises the event again.
    hasConversionData_ = true;
    ReceivedConversionData.Invoke();
}

}  // namespace qxsdk
