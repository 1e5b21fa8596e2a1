#include "platform/android/android_stand_ins.h"

#include "platform/android/analytics_stand_in.h"
#include "platform/android/attribution_stand_in.h"
#include "platform/android/crash_stand_in.h"
#include "platform/android/device_stand_in.h"
#include "platform/android/huawei_ads_stand_in.h"
#include "platform/android/push_stand_in.h"
#include "platform/android/remote_config_stand_in.h"

namespace platform::android {

AndroidStandIns::AndroidStandIns(AndroidBridge& bridge)
    : analytics_(std::make_unique<AnalyticsStandIn>(bridge)),
      remoteConfig_(std::make_unique<RemoteConfigStandIn>(bridge)),
      crash_(std::make_unique<CrashStandIn>(bridge)),
      push_(std::make_unique<PushStandIn>(bridge)),
      device_(std::make_unique<DeviceStandIn>(bridge, *push_)),
      huaweiAds_(std::make_unique<HuaweiAdsStandIn>(bridge)),
      attribution_(std::make_unique<AttributionStandIn>(bridge)) {}

AndroidStandIns::~AndroidStandIns() = default;

}  // namespace platform::android
