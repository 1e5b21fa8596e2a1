/*
 * Translates ad callbacks into LogEvent calls and keeps a running display count in PlayerPrefs.
 * Displays are sent at once, while a failure goes through the ReportFailure coroutine, which waits
 * for a web request before deciding. TrackNoTablet measures the screen through a chain of Java
 * calls in DiagonalInches, where one broken step means no diagonal at all.
 */
#include "sdk/analytics/analytics_tracker.h"

#include <cmath>
#include <memory>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/app/web_request.h"
#include "platform/android/android_contract.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

namespace contract = platform::android::contract;
using platform::android::JavaRef;
using platform::android::JavaResult;

namespace {

// Display counts that send an event of their own: the 10th display sends "ads_10", the 11th sends
// none, and past 200 no more follow.
constexpr int kMilestones[] = {5, 10, 25, 50, 75, 100, 200};

// Accepts only a value held as a float; zero and below are refused because the result is used as a
// divisor.
std::optional<float> Density(const JavaRef& metrics, const char* field) {
    auto it = metrics->fields.find(field);
    if (it == metrics->fields.end()) return std::nullopt;
    const float* f = std::get_if<float>(&it->second);
    if (!f || !std::isfinite(*f) || *f <= 0) return std::nullopt;
    return *f;
}

}  // namespace

void AnalyticsTracker::Awake() {
    instance_ = this;
}

void AnalyticsTracker::OnDestroy() {
    // A newer tracker may already have taken the slot, so only the current one clears it.
    if (instance_.get() == this) instance_ = nullptr;
}

void AnalyticsTracker::TrackFill(AdType type) {
    if (type == AdType::banner) return;
    AnalyticsBridge::LogEvent("ad_fill", {{"ad_type", std::string(AdTypeName(type))}});
}

void AnalyticsTracker::TrackDisplay(AdType type, const std::string& placement) {
    if (type == AdType::banner) return;
    AnalyticsBridge::LogEvent(
        "ad", {{"ad_type", std::string(AdTypeName(type))}, {"ad_location", placement}});
    // A rewarded display sends "ad_video" on top of "ad", yet raises the count below by one only.
    if (type == AdType::rewarded)
        AnalyticsBridge::LogEvent("ad_video", {{"ad_location", placement}});
    const int count = engine::PlayerPrefs::GetInt(kDisplayedAdsCountKey, 0) + 1;
    engine::PlayerPrefs::SetInt(kDisplayedAdsCountKey, count);
    for (int m : kMilestones) {
        if (m == count) AnalyticsBridge::LogEvent("ads_" + std::to_string(count));
    }
}

void AnalyticsTracker::TrackAdFail(AdType type, const std::string& placement) {
    if (type == AdType::banner) return;
    StartCoroutine(ReportFailure(type, placement));
}

// Takes the placement by value because the coroutine runs on after TrackAdFail has returned, when
// the caller's string may be gone.
engine::Routine AnalyticsTracker::ReportFailure(AdType type, std::string placement) {
    co_await engine::WaitForEndOfFrame();
    auto request =
        engine::WebRequest::Get(probeUrl.empty() ? contract::kReachabilityProbeUrl : probeUrl);
    request->Send();
    while (!request->done())
        co_await engine::NextFrame();
    if (request->result() != engine::WebResult::Success) {
        SdkLog::Warning("No internet connection");
        co_return;
    }
    AnalyticsBridge::LogEvent(
        "ad_fail", {{"ad_type", std::string(AdTypeName(type))}, {"ad_location", placement}});
}

std::optional<double> AnalyticsTracker::DiagonalInches() {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return std::nullopt;
    JavaRef activity = AndroidNativeUtils::CurrentActivity();
    if (!activity) return std::nullopt;
    const JavaResult wm = bridge->Call(activity, "getWindowManager");
    if (AndroidNativeUtils::Failed(wm, "getWindowManager") || !wm.object()) return std::nullopt;
    const JavaResult display = bridge->Call(wm.object(), "getDefaultDisplay");
    if (AndroidNativeUtils::Failed(display, "getDefaultDisplay") || !display.object()) {
        return std::nullopt;
    }
    const JavaResult metrics = bridge->New(contract::kDisplayMetricsClass);
    if (AndroidNativeUtils::Failed(metrics, "DisplayMetrics") || !metrics.object()) {
        return std::nullopt;
    }
    // getMetrics writes into the object passed to it, so the densities can be read only after this
    // call has succeeded.
    if (AndroidNativeUtils::Failed(bridge->Call(display.object(), "getMetrics", {metrics.value}),
                                   "getMetrics")) {
        return std::nullopt;
    }
    const auto xdpi = Density(metrics.object(), "xdpi");
    const auto ydpi = Density(metrics.object(), "ydpi");
    if (!xdpi || !ydpi) return std::nullopt;
    // Pixels over dots per inch give inches: 2560 by 1920 pixels at 320 both ways is 8 by 6, a
    // diagonal of 10.
    const double h = engine::Screen::height() / static_cast<double>(*ydpi);
    const double w = engine::Screen::width() / static_cast<double>(*xdpi);
    return std::sqrt(h * h + w * w);
}

void AnalyticsTracker::TrackNoTablet() {
    const std::optional<double> diagonal = DiagonalInches();
    // An unknown diagonal counts as not a tablet, so the event is sent then too; exactly 7.0 is a
    // tablet.
    const bool tablet = diagonal && *diagonal >= 7.0;
    if (!tablet) AnalyticsBridge::LogEventOnce("no_tablet");
}

void AnalyticsTracker::ResetForTests() {
    instance_ = nullptr;
    probeUrl.clear();
}

}  // namespace qxsdk
