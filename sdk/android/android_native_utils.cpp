/*
 * Reads device facts over the Java bridge and packs event parameters for it. The methods that call
 * Java share one pattern: get the bridge, make the call, check the result and fall back to a
 * default when a step breaks. IsHmsOnly also keeps state: it caches a definite answer in static
 * flags and leaves an uncertain one open for the next call.
 */
#include "sdk/android/android_native_utils.h"

#include <optional>

#include "engine/app/application.h"
#include "platform/android/android_contract.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

namespace contract = platform::android::contract;
using platform::android::JavaArgs;
using platform::android::JavaRef;
using platform::android::JavaResult;

namespace {

// Maps only A to Z, whatever the locale, so "TRUE" and "True" both match "true".
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

JavaRef NativeUtilsInstance(platform::android::AndroidBridge& bridge) {
    const JavaResult instance = bridge.CallStatic(contract::kNativeUtilsClass, "instance");
    if (AndroidNativeUtils::Failed(instance, "Native utilities")) return nullptr;
    return instance.object();
}

}  // namespace

platform::android::AndroidBridge* AndroidNativeUtils::Bridge() {
    return platform::android::AndroidBridge::Current();
}

// Serves as check and logger in one: callers with nothing to undo ignore the answer and use it
// just for the warning.
bool AndroidNativeUtils::Failed(const JavaResult& result, std::string_view what) {
    if (result.ok()) return false;
    SdkLog::Warning(std::string(what) + " call failed: " + result.message);
    return true;
}

JavaRef AndroidNativeUtils::CurrentActivity() {
    auto* bridge = Bridge();
    if (!bridge) return nullptr;
    const JavaResult r = bridge->GetStatic(contract::kPlayerClass, contract::kCurrentActivityField);
    if (Failed(r, "Current activity")) return nullptr;
    return r.object();
}

bool AndroidNativeUtils::IsHmsOnly() {
    if (workedOut_) return isHmsOnly_;
    // The setting first: reading it may start the facade, whose start asks this again.
    const bool forced = LowerAscii(QXSDK::GetLocalParameter("FORCE_HMS")) == "true";
    // The nested call may have settled the answer already; use it rather than ask the plugin
    // again.
    if (workedOut_) return isHmsOnly_;
    auto* bridge = Bridge();
    if (!bridge) return forced;
    const JavaResult instance = bridge->CallStatic(contract::kNativeUtilsClass, "instance");
    // Starts as the result of fetching the instance, so if that failed, its message is the one
    // logged below.
    JavaResult r = instance;
    if (JavaRef utils = instance.object()) r = bridge->Call(utils, "IsHmsOnly");
    const std::optional<bool> plugin = r.boolean();
    if (!plugin) {
        // Not remembered, so the next call asks again; said once.
        if (!hmsFailureLogged_) {
            hmsFailureLogged_ = true;
            SdkLog::Warning("IsHmsOnly is unknown (" +
                            (r.ok() ? std::string("no answer") : r.message) +
                            "); counting the device as not HMS-only");
        }
        return forced;
    }
    // The setting can only turn the answer on: "false" does not override a plugin that says true.
    isHmsOnly_ = *plugin || forced;
    workedOut_ = true;
    return isHmsOnly_;
}

AppStore AndroidNativeUtils::GetStore() {
    const std::string& id = engine::Application::identifier();
    const std::string suffix = ".huawei";
    // The size check keeps the subtraction from wrapping on short ids. "com.example.game.huawei"
    // gives HuaweiAppGallery, while "com.example.huawei.game" does not end in the suffix and gives
    // GooglePlayStore.
    if (id.size() >= suffix.size() &&
        id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return AppStore::HuaweiAppGallery;
    }
    return AppStore::GooglePlayStore;
}

std::string AndroidNativeUtils::GetAndroidSystemProperty(const std::string& name) {
    auto* bridge = Bridge();
    if (!bridge) return {};
    JavaRef utils = NativeUtilsInstance(*bridge);
    if (!utils) return {};
    const JavaResult r = bridge->Call(utils, "GetAndroidSystemProperty", {name});
    if (Failed(r, "GetAndroidSystemProperty")) return {};
    return r.text().value_or("");
}

JavaRef AndroidNativeUtils::ToBundle(const EventParams& params) {
    auto* bridge = Bridge();
    if (!bridge) return nullptr;
    const JavaResult made = bridge->New(contract::kBundleClass);
    if (Failed(made, "Bundle")) return nullptr;
    JavaRef bundle = made.object();
    for (const auto& [key, value] : params) {
        // Stays null for kinds without a branch below, which is how they are skipped. Branches
        // match the exact type held: an int32_t 3 goes out by putInt, an int64_t 3 by putLong.
        const char* put = nullptr;
        platform::android::JavaValue v;
        if (const auto* s = std::get_if<std::string>(&value)) {
            put = "putString", v = *s;
        } else if (const auto* b = std::get_if<bool>(&value)) {
            put = "putBoolean", v = *b;
        } else if (const auto* i = std::get_if<int32_t>(&value)) {
            put = "putInt", v = *i;
        } else if (const auto* l = std::get_if<int64_t>(&value)) {
            put = "putLong", v = *l;
        } else if (const auto* f = std::get_if<float>(&value)) {
            put = "putFloat", v = *f;
        } else if (const auto* d = std::get_if<double>(&value)) {
            put = "putDouble", v = *d;
        }
        if (!put) continue;  // missing values and kinds the bundle has no put for
        // A failed put is logged and costs only that parameter; the bundle still goes back with
        // the others.
        Failed(bridge->Call(bundle, put, JavaArgs{key, v}), put);
    }
    return bundle;
}

void AndroidNativeUtils::ResetForTests() {
    isHmsOnly_ = false;
    workedOut_ = false;
    hmsFailureLogged_ = false;
}

}  // namespace qxsdk
