/*
 * Keeps a running revenue total in memory and mirrors it as text in the player preferences.
 * Initialize has to run before the first TrackImpression, because the save that ends
 * TrackImpression would otherwise replace the stored total with one counted from 0. An impression
 * with data updates the total, then the conversion value, then the milestones, then the saved
 * text.
 */
#include "sdk/ads/ad_impression_tracker.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/app/player_prefs.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/analytics/conversion_value_mechanism.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

void AdImpressionTracker::Awake() {
    instance_ = this;
}

void AdImpressionTracker::OnDestroy() {
    // A newer tracker may already have taken over instance_, and destroying the older one must not
    // clear it.
    if (instance_.get() == this) instance_ = nullptr;
}

std::optional<double> AdImpressionTracker::ParseRevenue(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "1.5x" stops at the x and gives no value.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string AdImpressionTracker::RevenueText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string AdImpressionTracker::MilestoneName(double threshold) {
    std::string text = RevenueText(threshold);
    for (char& c : text) {
        if (c == '.') c = '_';
    }
    return "ad_revenue_over_" + text;
}

void AdImpressionTracker::Initialize() {
    lifetimeRevenue_ = 0;
    // Milestones are walked again from the first after each Initialize; LogEventOnce keeps those
    // already sent from repeating.
    nextThreshold_ = 0;
    if (!engine::PlayerPrefs::HasKey(kLifetimeRevenueKey)) return;
    const std::string saved = engine::PlayerPrefs::GetString(kLifetimeRevenueKey);
    if (const auto value = ParseRevenue(saved)) {
        lifetimeRevenue_ = *value;
    } else {
        SdkLog::Warning("Saved lifetime revenue is not a number; starting from 0");
    }
}

void AdImpressionTracker::TrackImpression(const std::map<std::string, std::string>* impressionData,
                                          const std::string& /*mediation*/,
                                          std::optional<double> revenue) {
    if (!impressionData) return;
    if (revenue) {
        if (std::isfinite(*revenue) && *revenue >= 0) {
            lifetimeRevenue_ += *revenue;
        } else {
            SdkLog::Warning("Ignoring an impression revenue that is not a finite amount >= 0");
        }
    }
    // An impression without usable revenue still gets here, so the unchanged total is passed on
    // and saved again.
    if (ConversionValueMechanism* m = ConversionValueMechanism::current()) {
        m->UpdateConversionValue(static_cast<float>(lifetimeRevenue_));
    }
    constexpr int count = static_cast<int>(std::size(kThresholds));
    // The comparison is strict, and one jump can pass several thresholds: going from 0 to 0.35
    // sends 0.1, 0.2 and 0.3 and leaves nextThreshold_ at 3.
    while (nextThreshold_ < count && lifetimeRevenue_ > kThresholds[nextThreshold_]) {
        const double passed = kThresholds[nextThreshold_++];
        AnalyticsBridge::LogEventOnce(MilestoneName(passed));
    }
    engine::PlayerPrefs::SetString(kLifetimeRevenueKey, RevenueText(lifetimeRevenue_));
}

}  // namespace qxsdk
