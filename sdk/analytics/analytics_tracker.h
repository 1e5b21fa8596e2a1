#pragma once
// Turns ad fills, displays and failures into the SDK's analytics events, counts displays over
// the install's life for the milestone events, and sends "no_tablet" once per install on a
// device that is not a tablet. Banner reports are ignored. A failed ad is reported only when
// the reachability probe answers, so failures from a missing connection are not counted.

#include <string>

#include "engine/core/core.h"
#include "sdk/ads/ad_type.h"

namespace qxsdk {

class AnalyticsTracker : public engine::Behaviour {
public:
    static constexpr const char* kDisplayedAdsCountKey = "qx_displayed_ads_count";

    // The probe address (a setting; tests point it at a loopback server).
    static inline std::string probeUrl;

    static AnalyticsTracker* Instance() { return instance_.get(); }
    void Awake() override;
    void OnDestroy() override;

    void TrackFill(AdType type);
    void TrackDisplay(AdType type, const std::string& placement);
    void TrackAdFail(AdType type, const std::string& placement);
    void TrackNoTablet();
    static bool IsLimitedAdTracking() { return false; }

    // The diagonal in inches from the display metrics; none when any Android call fails or a
    // density is not a finite positive number.
    static std::optional<double> DiagonalInches();

    static void ResetForTests();

private:
    engine::Routine ReportFailure(AdType type, std::string placement);

    static inline engine::Ref<AnalyticsTracker> instance_;
};

}  // namespace qxsdk
