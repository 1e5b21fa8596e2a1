#pragma once
// The C++ stand-ins of the Android classes the SDK calls, registered on a bridge. Each is
// scriptable by tests (answers, failures, silence, delays) and has a desktop behaviour.

#include <memory>

namespace platform::android {

class AndroidBridge;
class AnalyticsStandIn;
class RemoteConfigStandIn;
class CrashStandIn;
class PushStandIn;
class DeviceStandIn;
class HuaweiAdsStandIn;
class AttributionStandIn;

class AndroidStandIns {
public:
    explicit AndroidStandIns(AndroidBridge& bridge);
    ~AndroidStandIns();

    AnalyticsStandIn& analytics() { return *analytics_; }
    RemoteConfigStandIn& remoteConfig() { return *remoteConfig_; }
    CrashStandIn& crash() { return *crash_; }
    PushStandIn& push() { return *push_; }
    DeviceStandIn& device() { return *device_; }
    HuaweiAdsStandIn& huaweiAds() { return *huaweiAds_; }
    AttributionStandIn& attribution() { return *attribution_; }

private:
    std::unique_ptr<AnalyticsStandIn> analytics_;
    std::unique_ptr<RemoteConfigStandIn> remoteConfig_;
    std::unique_ptr<CrashStandIn> crash_;
    std::unique_ptr<PushStandIn> push_;
    std::unique_ptr<DeviceStandIn> device_;
    std::unique_ptr<HuaweiAdsStandIn> huaweiAds_;
    std::unique_ptr<AttributionStandIn> attribution_;
};

}  // namespace platform::android
