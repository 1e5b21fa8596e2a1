#pragma once
// The device side of the bridge: the native utilities plugin (HMS-only answer, system
// properties, the country as alpha-3), the current activity with its window manager, display
// metrics, package manager, intent extras and settings intents, and the plain Android classes
// the SDK builds (Bundle, arrays, the social network's data-processing settings).

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/android/java_value.h"

namespace platform::android {

class AndroidBridge;
class PushStandIn;

class DeviceStandIn {
public:
    DeviceStandIn(AndroidBridge& bridge, PushStandIn& push);

    bool hmsOnly = false;
    std::map<std::string, std::string> systemProperties{{"ro.product.brand", "velcaro"},
                                                        {"ro.build.version.sdk", "33"}};
    // The alpha-3 country answered; none: the locale's country mapped to alpha-3.
    std::optional<std::string> isoCountry;
    bool isoCountryAnswersNull = false;
    // Display densities; none: the screen's dpi.
    std::optional<float> xdpi, ydpi;
    int metricsWidth = 1080, metricsHeight = 1920;
    std::set<std::string> installedPackages;
    int startedActivities = 0;

private:
    JavaRef activity_;
};

}  // namespace platform::android
