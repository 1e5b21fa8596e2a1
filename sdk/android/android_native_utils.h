#pragma once
// Facts about the device and the build, and the hand-over of event parameters to Android: the
// HMS-only answer (worked out once per run), the store the build is published in, system
// properties, and parameters turned into an Android bundle. Also the SDK's one way into the
// Android bridge: a call that fails is logged here and answered with a default by its caller,
// never thrown.

#include <string>
#include <string_view>

#include "platform/android/android_bridge.h"
#include "sdk/analytics/event_params.h"

namespace qxsdk {

enum class AppStore { GooglePlayStore = 0, HuaweiAppGallery = 1 };

class AndroidNativeUtils {
public:
    static bool IsHmsOnly();
    static AppStore GetStore();
    static std::string GetAndroidSystemProperty(const std::string& name);
    // A new "android.os.Bundle" with the parameters of the kinds it takes, in order; null when
    // the bundle cannot be made.
    static platform::android::JavaRef ToBundle(const EventParams& params);

    // The bridge of the current engine; null without one.
    static platform::android::AndroidBridge* Bridge();
    // The current activity; null (logged) when it cannot be read.
    static platform::android::JavaRef CurrentActivity();
    // True, after a warning naming `what`, when `result` is a failure.
    static bool Failed(const platform::android::JavaResult& result, std::string_view what);

    static void ResetForTests();

private:
    static inline bool isHmsOnly_ = false;
    static inline bool workedOut_ = false;
    static inline bool hmsFailureLogged_ = false;
};

}  // namespace qxsdk
