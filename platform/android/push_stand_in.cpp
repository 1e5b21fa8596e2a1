/*
 * Registers a Java class with the bridge whose static methods count their calls, and turns token
 * fetches and delivered messages into engine messages to one named callback object. That object's
 * name is also readable from a static field of the class. The launch extras take another path: the
 * bundle is built anew from public fields on request.
 */
#include "platform/android/push_stand_in.h"

#include "platform/android/android_bridge.h"
#include "platform/android/android_contract.h"

namespace platform::android {

PushStandIn::PushStandIn(AndroidBridge& bridge) : bridge_(bridge) {
    JavaClassDef def;
    def.staticFields[contract::kPushProxyField] = std::string(contract::kPushProxyName);
    // The handler captures this, so the object must stay alive and in place while the bridge can
    // call it.
    def.statics["fetchToken"] = [this](const JavaRef&, const JavaArgs&) {
        ++fetchTokenCalls;
        // Checked before the token, so silent wins even when one is set; the call is still
        // counted.
        if (silent) return JavaResult::Ok();
        if (token_) {
            bridge_.engine().SendMessage(contract::kPushProxyName, "OnTokenFetchSucceeded",
                                         *token_);
        } else {
            bridge_.engine().SendMessage(contract::kPushProxyName, "OnTokenFetchFailed",
                                         "token unavailable");
        }
        return JavaResult::Ok();
    };
    def.statics["clearNotifications"] = [this](const JavaRef&, const JavaArgs&) {
        ++clearNotificationsCalls;
        return JavaResult::Ok();
    };
    bridge.RegisterClass(contract::kPushClass, std::move(def));
}

void PushStandIn::DeliverMessage(const std::string& json) {
    bridge_.engine().SendMessage(contract::kPushProxyName, "OnMessageReceived", json);
}

// No extras gives null, while an empty list gives a bundle without entries.
JavaRef PushStandIn::ExtrasBundle() const {
    if (!extras) return nullptr;
    JavaRef bundle = MakeObject(contract::kBundleClass);
    for (const auto& [key, value] : *extras) {
        JavaRef text = MakeObject(contract::kStringClass);
        text->fields["message"] = value;
        bundle->entries.emplace_back(key, std::move(text));
    }
    // Changes only the reported size: two keys with an override of 5 still hold two entries.
    if (extrasSizeOverride) bundle->fields["size"] = *extrasSizeOverride;
    return bundle;
}

}  // namespace platform::android
