/*
 * Shows each interstitial from the provider or from cross-promotion and merges the callbacks of
 * both into one set of events. ShowInterstitial tries cross-promotion when its turn is due, then
 * the provider, then cross-promotion as a fallback, and otherwise reports a failure at the end of
 * the frame. shows_ counts provider shows since the last cross-promotion one. A cross-promotion ad
 * is held in ad_ until it hides or fails, then released.
 */
#include "sdk/ads/interstitial_mechanism.h"

#include "platform/vantrel/core.h"
#include "sdk/ads/ads_provider.h"
#include "sdk/ads/banner_mechanism.h"
#include "sdk/facade/end_of_frame.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

using Vantrel::CrossPromo::AdUnit;
using Vantrel::CrossPromo::CrossPromoService;

void InterstitialMechanism::Initialize() {
    interval_.Watch([this] {
        // Above 0 the ad is obtained ahead of its turn; at 0 it is only a fallback and is fetched
        // when needed.
        if (interval_.value() > 0 && !ad_) ObtainCrossPromo();
    });
}

void InterstitialMechanism::OnDestroy() {
    // Stopped first, so that no later fetch can obtain a new ad after the release.
    interval_.Stop();
    ReleaseCrossPromo();
}

void InterstitialMechanism::AdsProvider(IAdsProvider* provider) {
    if (provider_ || !provider) return;
    provider_ = provider;
    provider->EndOfAdEvent.Add([this] { OnProviderClosed(); });
    provider->InterstitialClickedEvent.Add([this] { InterstitialClickEvent.Invoke(); });
    provider->InterstitialDisplayEvent.Add(
        [this](std::string placement) { InterstitialDisplayEvent.Invoke(placement); });
    provider->AdFailEvent.Add([this] { InterstitialFailEvent.Invoke(); });
}

void InterstitialMechanism::ObtainCrossPromo() {
    // adTokens_ has room for one ad's handlers, so a second ad must not be taken while one is
    // held.
    if (interval_.value() < 0 || ad_) return;
    auto* service = Vantrel::Core::GetService<CrossPromoService>();
    if (!service) return;
    ad_ = service->GetAd(AdUnit::Interstitial);
    if (!ad_) return;
    adTokens_[0] = ad_->Clicked.Add([this] { InterstitialClickEvent.Invoke(); });
    adTokens_[1] = ad_->Shown.Add([this] { OnCrossPromoShown(); });
    adTokens_[2] = ad_->Hidden.Add([this] {
        // Put off to the end of the frame so that the ad is not destroyed while it is still
        // raising its own event.
        StartCoroutine(AtEndOfFrame([this] {
            // Released before the close event, so a listener that shows the next interstitial at
            // once gets a new ad and not the used one.
            ReleaseCrossPromo();
            if (bannerHiddenHere_) {
                bannerHiddenHere_ = false;
                QXSDK::ShowBanner();
            }
            InterstitialCloseEvent.Invoke();
        }));
    });
    adTokens_[3] = ad_->ShowFailed.Add([this] {
        StartCoroutine(AtEndOfFrame([this] {
            ReleaseCrossPromo();
            InterstitialFailEvent.Invoke();
        }));
    });
}

void InterstitialMechanism::ReleaseCrossPromo() {
    if (!ad_) return;
    ad_->Clicked.Remove(adTokens_[0]);
    ad_->Shown.Remove(adTokens_[1]);
    ad_->Hidden.Remove(adTokens_[2]);
    ad_->ShowFailed.Remove(adTokens_[3]);
    // Moved out so that ad_ is already empty, and the handlers gone, if Destroy leads back into
    // this class.
    auto ad = std::move(ad_);
    ad_.reset();
    ad->Destroy();
}

void InterstitialMechanism::OnCrossPromoShown() {
    // Remembers only a banner that was really on screen, so closing the ad does not bring up one
    // that was not there.
    if (BannerMechanism::BannerOnScreen()) {
        QXSDK::HideBanner();
        bannerHiddenHere_ = true;
    }
    InterstitialDisplayEvent.Invoke(placement_);
}

void InterstitialMechanism::OnProviderClosed() {
    if (bannerHiddenHere_) {
        bannerHiddenHere_ = false;
        QXSDK::ShowBanner();
    }
    InterstitialCloseEvent.Invoke();
}

// Can obtain a cross-promotion ad as a side effect, which is then held for the next show. A
// negative interval rules that out, leaving the answer to the provider and any ad already held.
bool InterstitialMechanism::IsInterstitialReady(const std::string& placement) {
    if (provider_ && provider_->IsInterstitialReady(placement)) return true;
    if (ad_) return true;
    ObtainCrossPromo();
    return static_cast<bool>(ad_);
}

void InterstitialMechanism::StartCachingInterstitial() {
    if (provider_) provider_->StartCachingInterstitial();
}

// Needs a non-empty ad_. The local copy keeps the ad alive through Show even if a handler releases
// ad_.
void InterstitialMechanism::ShowCrossPromo() {
    shows_ = 0;
    auto ad = ad_;
    ad->Show();
}

// Delayed so that the failure reaches listeners after ShowInterstitial has returned.
void InterstitialMechanism::FailAtEndOfFrame() {
    StartCoroutine(AtEndOfFrame([this] { InterstitialFailEvent.Invoke(); }));
}

void InterstitialMechanism::ShowInterstitial(const std::string& placement) {
    placement_ = placement;
    // With an interval of 3 the provider takes two shows, and on the third call 2 + 1 >= 3 picks
    // cross-promotion. If no ad can be had, the provider fills in, the count goes on and the next
    // call tries again.
    if (interval_.value() >= 1 && shows_ + 1 >= interval_.value()) {
        if (!ad_) ObtainCrossPromo();
        if (ad_) {
            ShowCrossPromo();
            return;
        }
    }
    if (provider_ && provider_->IsInterstitialReady(placement)) {
        ++shows_;
        provider_->ShowAdWithLocation(placement);
        return;
    }
    if (interval_.value() < 0) {
        FailAtEndOfFrame();
        return;
    }
    if (!ad_) ObtainCrossPromo();
    if (ad_) {
        ShowCrossPromo();
    } else {
        FailAtEndOfFrame();
    }
}

}  // namespace qxsdk
