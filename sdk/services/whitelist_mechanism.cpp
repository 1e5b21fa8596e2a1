/*
 * Tells whether an app is on the device by asking Android's package manager for the package's
 * launch intent. A missing bridge, activity or manager, or a failed call, reads as not installed.
 */
#include "sdk/services/whitelist_mechanism.h"

#include "sdk/android/android_native_utils.h"

namespace qxsdk {

void WhitelistMechanism::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying another one leaves it in
    // place.
    if (instance_.get() == this) instance_ = nullptr;
}

bool WhitelistMechanism::IsFbInstalled() {
    for (const char* p :
         {"com.facebook.orca", "com.facebook.mlite", "com.facebook.lite", "com.facebook.katana"}) {
        if (IsPackageInstalled(p)) return true;
    }
    return false;
}

bool WhitelistMechanism::IsPackageInstalled(const std::string& packageName) {
    auto* bridge = AndroidNativeUtils::Bridge();
    const auto activity = AndroidNativeUtils::CurrentActivity();
    if (!bridge || !activity) return false;
    const auto manager = bridge->Call(activity, "getPackageManager");
    if (AndroidNativeUtils::Failed(manager, "getPackageManager") || !manager.object()) return false;
    const auto intent = bridge->Call(manager.object(), "getLaunchIntentForPackage", {packageName});
    if (AndroidNativeUtils::Failed(intent, "getLaunchIntentForPackage")) return false;
    // A package that has no launchable activity yields a null intent and also counts as not
    // installed.
    return intent.object() != nullptr;
}

}  // namespace qxsdk
