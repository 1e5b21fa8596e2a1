#pragma once
// Names shared by the SDK and the stand-ins of its Android plugins: the plugin classes the
// game's code names, and the names the game leaves to the platform (the native utilities
// class, the fields naming the proxy objects, the current activity's accessor, the
// attribution SDK's uninstall-token call, the framework module names, the tester overlay's
// setting).

#include <array>

namespace platform::android::contract {

// The current Android activity: a static field of this class.
inline constexpr const char* kPlayerClass = "com.velcaro.bridge.VelcaroPlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";

inline constexpr const char* kAnalyticsClass = "com.velcaro.sdk.firebase.core.Analytics";
inline constexpr const char* kRemoteConfigClass =
    "com.velcaro.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig";
inline constexpr const char* kCrashClass = "com.velcaro.sdk.firebase.FCrashlytics";
inline constexpr const char* kPushClass =
    "com.velcaro.plugins.firebase.messaging.VCFirebaseMessagingService";
inline constexpr const char* kPushProxyField = "callbackObjectName";
inline constexpr const char* kHuaweiAdsClass = "com.velcaro.plugins.huawei.ads.HuaweiAds";
inline constexpr const char* kHuaweiProxyField = "proxyObjectName";
inline constexpr const char* kNativeUtilsClass = "com.velcaro.sdk.nativeutils.NativeUtils";
inline constexpr const char* kAttributionClass = "com.velcaro.attribution.AttributionLib";
inline constexpr const char* kUninstallTokenMethod = "updateServerUninstallToken";

inline constexpr const char* kBundleClass = "android.os.Bundle";
inline constexpr const char* kHashMapClass = "java.util.HashMap";
inline constexpr const char* kDisplayMetricsClass = "android.util.DisplayMetrics";
inline constexpr const char* kArrayClass = "java.lang.reflect.Array";
inline constexpr const char* kStringClass = "java.lang.String";
inline constexpr const char* kExceptionClass = "java.lang.Exception";
inline constexpr const char* kLooperClass = "android.os.Looper";
inline constexpr const char* kAdSettingsClass = "com.facebook.ads.AdSettings";
inline constexpr const char* kIntentClass = "android.content.Intent";
inline constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";

// The callback objects the plugins name.
inline constexpr const char* kHuaweiProxyName = "HuaweiAdsProxy";
inline constexpr const char* kPushProxyName = "FirebaseMessagingProxy";

// The reachability probe the ad analytics asks before it reports a failed ad.
inline constexpr const char* kReachabilityProbeUrl = "https://www.google.com/generate_204";

// The build setting that holds the tester overlay's access sequence.
inline constexpr const char* kTesterSequenceSetting = "TesterGUI.Sequence";

// The framework modules whose versions the crash reports carry.
inline constexpr std::array<const char*, 22> kModuleNames = {
    "Vantrel.Core",        "Vantrel.Log",           "Vantrel.Privacy",       "Vantrel.CrossPromo",
    "Vantrel.Messaging",   "Vantrel.Crashes",       "Vantrel.Analytics",     "Vantrel.RemoteConfig",
    "Vantrel.Attribution", "Vantrel.Ads",           "Vantrel.Ads.Mediation", "Vantrel.Ads.Huawei",
    "Vantrel.Social",      "Vantrel.Store",         "Vantrel.Review",        "Vantrel.Device",
    "Vantrel.NativeProxy", "Vantrel.Notifications", "Vantrel.Identifiers",   "Vantrel.Tester",
    "Vantrel.Network",     "Vantrel.Configuration"};
inline constexpr const char* kModuleVersion = "1.29.1.0/beta";

}  // namespace platform::android::contract
