#pragma once
// Adds up the install's lifetime ad revenue (US dollars), sends one once-per-install event per
// revenue threshold the total passes, hands the total to the current conversion-value
// mechanism, and saves the total as shortest round-trip text under "QX_LIFETIME_REVENUE".
// Only finite, non-negative revenue counts; a saved total that is not a finite number reads 0.

#include <map>
#include <optional>
#include <string>

#include "engine/core/core.h"

namespace qxsdk {

class AdImpressionTracker : public engine::Behaviour {
public:
    static constexpr const char* kLifetimeRevenueKey = "QX_LIFETIME_REVENUE";
    static constexpr double kThresholds[] = {0.1, 0.2, 0.3, 0.4, 0.5, 1, 2};

    static AdImpressionTracker* Instance() { return instance_.get(); }
    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    void TrackImpression(const std::map<std::string, std::string>* impressionData,
                         const std::string& mediation, std::optional<double> revenue);

    double lifetimeRevenue() const { return lifetimeRevenue_; }
    int nextThreshold() const { return nextThreshold_; }

    // A saved total: finite numbers only, surrounding white space allowed.
    static std::optional<double> ParseRevenue(std::string_view text);
    static std::string RevenueText(double value);
    // "ad_revenue_over_0_1" ... "ad_revenue_over_2".
    static std::string MilestoneName(double threshold);

    static void ResetForTests() { instance_ = nullptr; }

private:
    static inline engine::Ref<AdImpressionTracker> instance_;
    double lifetimeRevenue_ = 0;
    int nextThreshold_ = 0;
};

}  // namespace qxsdk
