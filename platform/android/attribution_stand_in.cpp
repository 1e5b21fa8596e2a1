#include "platform/android/attribution_stand_in.h"

#include "platform/android/android_bridge.h"
#include "platform/android/android_contract.h"
#include "platform/android/java_args.h"
#include "platform/outside/callback_scheduler.h"

namespace platform::android {

AttributionStandIn::AttributionStandIn(AndroidBridge& bridge) : bridge_(bridge) {
    JavaClassDef def;
    auto& s = def.statics;
    s["init"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string *key = TextArg(args, 0), *app = TextArg(args, 1), *r = TextArg(args, 2);
        if (!key || !app || !r) return JavaResult::Threw("init(String, String, String)");
        ++initCalls;
        devKey_ = *key;
        appId_ = *app;
        receiver = *r;
        return JavaResult::Ok();
    };
    s["setCustomerUserId"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* id = TextArg(args, 0);
        ++customerUserIdCalls;
        customerUserId_ = id ? *id : std::string();
        return JavaResult::Ok();
    };
    s["start"] = [this](const JavaRef&, const JavaArgs&) {
        ++startCalls;
        if (conversionOutcome == Outcome::Silent) return JavaResult::Ok();
        const bool success = conversionOutcome == Outcome::Succeed;
        const std::string text = success ? conversionData : std::string("conversion unavailable");
        if (CallbackScheduler* sch = CallbackScheduler::Current()) {
            sch->After(conversionDelay, [this, success, text] {
                Send(success ? "onConversionDataSuccess" : "onConversionDataFail", text);
            });
        }
        return JavaResult::Ok();
    };
    s[contract::kUninstallTokenMethod] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string* token = TextArg(args, 0);
        ++uninstallTokenCalls;
        uninstallToken_ = token ? *token : std::string();
        return JavaResult::Ok();
    };
    s["getAppsFlyerUID"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(deviceId);
    };
    s["setAdditionalData"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string *k = TextArg(args, 0), *v = TextArg(args, 1);
        if (k && v) additionalData[*k] = *v;
        return JavaResult::Ok();
    };
    s["attributeAndOpenStore"] = [](const JavaRef&, const JavaArgs&) { return JavaResult::Ok(); };
    bridge.RegisterClass(contract::kAttributionClass, std::move(def));
}

void AttributionStandIn::Send(const std::string& method, const std::string& text) {
    if (!receiver.empty()) bridge_.engine().SendMessage(receiver, method, text);
}

}  // namespace platform::android
