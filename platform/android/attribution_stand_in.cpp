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
    s["attributeAndOpenStore"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string *app = TextArg(args, 0), *campaign = TextArg(args, 1),
                          *r = TextArg(args, 3);
        const JavaRef map = ObjectArg(args, 2);
        const bool nullMap = args.size() > 2 && std::holds_alternative<JavaNull>(args[2]);
        if (!app || !campaign || !r || (!map && !nullMap)) {
            return JavaResult::Threw("attributeAndOpenStore(String, String, Map, String)");
        }
        ++openStoreCalls;
        OpenStore call{*app, *campaign, *r, {}, map != nullptr};
        if (map) {
            for (const auto& [k, v] : map->entries) {
                if (const std::string* text = std::get_if<std::string>(&v))
                    call.parameters[k] = *text;
            }
        }
        lastOpenStore = call;
        bridge_.engine().SendMessage(*r, "onOpenStoreLinkGenerated", openStoreLink);
        return JavaResult::Ok();
    };
    bridge.RegisterClass(contract::kAttributionClass, std::move(def));

    // The parameters of attribute-and-open-store arrive as a map.
    JavaClassDef map;
    map.methods["put"] = [](const JavaRef& self, const JavaArgs& args) {
        const std::string* key = TextArg(args, 0);
        if (!key || args.size() != 2) return JavaResult::Threw("put(Object, Object)");
        self->entries.emplace_back(*key, args[1]);
        return JavaResult::Ok(JavaNull{});
    };
    bridge.RegisterClass(contract::kHashMapClass, std::move(map));
}

void AttributionStandIn::Send(const std::string& method, const std::string& text) {
    if (!receiver.empty()) bridge_.engine().SendMessage(receiver, method, text);
}

}  // namespace platform::android
