/*
 * Alternates between the provider's banner and a cross-promotion banner, with one set of state
 * flags for both. ShowBanner first clears the previous turn through HideBanner, then picks the
 * source from the running count of shows. Update ends a turn when its refresh time is up and
 * starts the next. A full-screen ad hides the banner but leaves wanted_ set, and OnFullscreenEnded
 * relies on that flag to bring it back. If no provider is set when its turn comes, a coroutine
 * polls until one is.
 */
#include "sdk/ads/banner_mechanism.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/vantrel/core.h"
#include "sdk/ads/ads_provider.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/facade/sdk_log.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

using Vantrel::CrossPromo::AdUnit;

namespace {

float Now() {
    return engine::Time::realtimeSinceStartup();
}

std::string ErrorText(std::errc ec) {
    return std::make_error_code(ec).message();
}

}  // namespace

void BannerMechanism::Awake() {
    instance_ = this;
    for (engine::Event<>* e :
         {&QXSDK::InterstitialCloseEvent, &QXSDK::InterstitialFailEvent, &QXSDK::VideoCancelEvent,
          &QXSDK::VideoFailEvent, &QXSDK::VideoSuccessEvent}) {
        // Each token is stored with its event because the handlers capture this and OnDestroy has
        // to remove every one of them.
        facadeTokens_.emplace_back(e, e->Add([this] { OnFullscreenEnded(); }));
    }
}

void BannerMechanism::OnDestroy() {
    for (auto& [event, token] : facadeTokens_)
        event->Remove(token);
    facadeTokens_.clear();
    if (provider_) provider_->BannerShowEvent.Remove(providerToken_);
    if (ad_) {
        // Must run while ad_ is still set, since DetachShown returns early without an ad.
        DetachShown();
        ad_->Destroy();
        ad_.reset();
    }
    // If a newer instance has already taken the slot, it stays registered.
    if (instance_.get() == this) instance_ = nullptr;
}

void BannerMechanism::SetAdsProvider(IAdsProvider* provider) {
    // The token belongs to the old provider, so it is removed before the pointer changes.
    if (provider_) provider_->BannerShowEvent.Remove(providerToken_);
    provider_ = provider;
    providerToken_ = 0;
    if (provider_)
        providerToken_ = provider_->BannerShowEvent.Add([this] { OnProviderBannerShown(); });
}

// "30" gives 30 and an empty text gives 20. "30s" is rejected because parsing stops at the "s";
// the last usable time then stays, or 20 if there was none.
void BannerMechanism::ReadRefreshTime() {
    const std::string text = SdkServices::RemoteConfig().GetValueForKey("BannerRefreshTime");
    if (text.empty()) {
        refreshTime_ = kDefaultRefreshTime;
        return;
    }
    float value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        // Trailing text is no error to from_chars, so the log gets invalid_argument in that case.
        const std::errc ec = r.ec != std::errc() ? r.ec : std::errc::invalid_argument;
        SdkLog::Warning("kroma banner time refresh parse error: " + ErrorText(ec));
        if (refreshTime_ <= 0) refreshTime_ = kDefaultRefreshTime;
        return;
    }
    // 0, a negative time (a refresh every frame) and NaN or infinity (never) all mean 20.
    refreshTime_ = (std::isfinite(value) && value > 0) ? value : kDefaultRefreshTime;
}

// Unlike the refresh time, a malformed interval does not keep the earlier value but falls back to
// 0, which turns off both cross-promotion and the timed refresh.
void BannerMechanism::ReadInterval() {
    const std::string text = SdkServices::RemoteConfig().GetValueForKey("KromaBannerInterval");
    if (text.empty()) {
        interval_ = 0;
        return;
    }
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        const std::errc ec = r.ec != std::errc() ? r.ec : std::errc::invalid_argument;
        SdkLog::Warning("jes banner config parse error: " + ErrorText(ec));
        interval_ = 0;
        return;
    }
    interval_ = value;
}

void BannerMechanism::AttachShown() {
    if (!ad_) return;
    // The callbacks of the moment are attached, as the banner's own Shown event.
    shownTokens_.push_back(ad_->Shown.Add([this] { BannerShown.Invoke(); }));
}

void BannerMechanism::DetachShown() {
    if (!ad_) return;
    for (engine::EventToken t : shownTokens_)
        ad_->Shown.Remove(t);
    shownTokens_.clear();
}

void BannerMechanism::ShowBanner() {
    if (!QXSDK::InitializationComplete()) return;
    if (onScreen_ || fullScreenShowing_) return;
    // Also clears wanted_ and stops a pending wait for the provider, so wanted_ may only be set
    // after this call. It still compares against the previous turn's refresh time, which is read
    // anew below.
    HideBanner(true);
    wanted_ = true;
    ReadRefreshTime();
    refreshActive_ = true;
    shownAt_ = Now();
    ReadInterval();
    // shows_ counts banners of both kinds. With an interval of 3, counts 0, 3 and 6 are
    // cross-promotion turns and the rest go to the provider; with 1 every turn is.
    if (interval_ >= 1 && shows_ % interval_ == 0) {
        crossPromoShowing_ = true;
        if (!ad_) {
            if (auto* service = Vantrel::Core::GetService<Vantrel::CrossPromo::CrossPromoService>())
                ad_ = service->GetAd(AdUnit::Banner);
        }
        if (ad_) {
            AttachShown();
            // The local copy keeps the ad alive if a Shown listener hides the banner and ad_ is
            // reset during Show.
            auto ad = ad_;
            ad->Show();
        }
        if (provider_) provider_->HideBanner();
        onScreen_ = true;
        ++shows_;
        return;
    }
    if (provider_) {
        provider_->ShowBanner();
        onScreen_ = true;
        ++shows_;
    } else if (!waitingForProvider_) {
        waitingForProvider_ = true;
        waitRoutine_ = StartCoroutine(WaitForProviderRoutine());
    }
}

engine::Routine BannerMechanism::WaitForProviderRoutine() {
    while (!provider_)
        co_await engine::WaitForSecondsRealtime(1);
    waitingForProvider_ = false;
    // A banner taken away meanwhile (a hide, review mode) or covered by a full-screen ad stays
    // away.
    if (wanted_ && !fullScreenShowing_) {
        provider_->ShowBanner();
        // Marked on screen, so that a full-screen ad takes it away and brings it back.
        onScreen_ = true;
    }
}

// A user request also gives up the wish for a banner and the wait for a provider. Passing false,
// as the refresh and full-screen ads do, keeps wanted_.
void BannerMechanism::HideBanner(bool userRequest) {
    // Has to come before crossPromoShowing_ is cleared, or the time of this turn would be lost.
    if (crossPromoShowing_) crossPromoTime_ += Now() - shownAt_;
    if (userRequest) {
        wanted_ = false;
        if (waitingForProvider_) {
            StopCoroutine(waitRoutine_);
            waitingForProvider_ = false;
        }
    }
    crossPromoShowing_ = false;
    onScreen_ = false;
    refreshActive_ = false;
    DetachShown();
    // One cross-promotion ad serves several turns until its summed screen time passes the refresh
    // time. With 20 seconds, a turn of 12 only hides it; another of 10 makes 22, so it is
    // destroyed and the next such turn asks for a new one.
    if (crossPromoTime_ > refreshTime_) {
        if (ad_) ad_->Destroy();
        ad_.reset();
        crossPromoTime_ = 0;
    } else if (ad_) {
        ad_->Hide();
    }
    if (provider_) provider_->HideBanner();
}

void BannerMechanism::FullscreenAdShowed() {
    // Set even when no banner is up, because it also blocks ShowBanner until the full-screen ad
    // ends.
    fullScreenShowing_ = true;
    if (onScreen_) HideBanner(false);
}

void BannerMechanism::Update() {
    if (refreshActive_ && Now() - shownAt_ > refreshTime_ && interval_ != 0) {
        // ShowBanner returns at once while onScreen_ is set, so the hide has to come first.
        HideBanner(false);
        ShowBanner();
    }
}

void BannerMechanism::OnFullscreenEnded() {
    fullScreenShowing_ = false;
    if (wanted_ && !onScreen_) ShowBanner();
}

void BannerMechanism::OnProviderBannerShown() {
    // The provider may report its banner only after a cross-promotion turn has begun; hiding it
    // again keeps the two from overlapping.
    if (crossPromoShowing_ && provider_) provider_->HideBanner();
}

}  // namespace qxsdk
