/*
 * Shows rewarded videos from the provider or from cross-promotion and reports both through the
 * same Raise methods. ShowRewarded tries cross-promotion when its turn is due, then the provider,
 * then cross-promotion as a fallback, and otherwise fails at the end of the frame. A
 * cross-promotion ad settles its outcome at the end of the frame in which it hides or fails, and a
 * replacement is sought straight after.
 */
#include "sdk/ads/rewarded_mechanism.h"

#include "platform/vantrel/core.h"
#include "sdk/ads/ads_provider.h"
#include "sdk/facade/end_of_frame.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

using Vantrel::CrossPromo::AdUnit;
using Vantrel::CrossPromo::CrossPromoService;

void RewardedMechanism::Initialize() {
    interval_.Watch([this] {
        if (interval_.value() > 0 && !ad_) ObtainCrossPromo();
    });
}

void RewardedMechanism::OnDestroy() {
    // Comes before the release, so that a fetch cannot bring in another ad afterwards.
    interval_.Stop();
    ReleaseCrossPromo();
}

void RewardedMechanism::AdsProvider(IAdsProvider* provider) {
    if (provider_ || !provider) return;
    provider_ = provider;
    provider->VideoCachedSuccessfulEvent.Add([this] { RaiseCached(); });
    provider->VideoDisplayEvent.Add([this](std::string placement) { RaiseDisplay(placement); });
    provider->VideoSuccessEvent.Add([this] { RaiseSuccess(); });
    provider->VideoFailEvent.Add([this](std::string placement) { RaiseFail(placement); });
    provider->VideoCaneceledEvent.Add([this] { RaiseCanceled(); });
    provider->VideoClickEvent.Add([this] { RaiseClick(); });
}

void RewardedMechanism::ObtainCrossPromo() {
    if (interval_.value() < 0 || ad_) return;
    auto* service = Vantrel::Core::GetService<CrossPromoService>();
    if (!service) return;
    // Only the framework's rewarded ads can grant a reward.
    ad_ =
        std::dynamic_pointer_cast<Vantrel::CrossPromo::Rewarded>(service->GetAd(AdUnit::Rewarded));
    if (!ad_) return;
    adTokens_[0] = ad_->Clicked.Add([this] { RaiseClick(); });
    adTokens_[1] = ad_->Shown.Add([this] { RaiseDisplay(placement_); });
    adTokens_[2] = ad_->Hidden.Add([this] {
        StartCoroutine(AtEndOfFrame([this] {
            // Asked while the ad is still held. If ad_ was emptied before the end of the frame,
            // the view counts as cancelled.
            const bool granted = ad_ && ad_->GrantReward();
            if (granted) {
                RaiseSuccess();
            } else {
                RaiseCanceled();
            }
            // The order matters: ObtainCrossPromo returns at once while an ad is held, so the used
            // one has to be released before a new one is requested.
            ReleaseCrossPromo();
            ObtainCrossPromo();
        }));
    });
    adTokens_[3] = ad_->ShowFailed.Add([this] {
        StartCoroutine(AtEndOfFrame([this] {
            // Raised at the end of the frame, like the outcome of a hidden ad, so the ad is not
            // destroyed inside its own event.
            RaiseFail(placement_);
            ReleaseCrossPromo();
            ObtainCrossPromo();
        }));
    });
}

void RewardedMechanism::ReleaseCrossPromo() {
    if (!ad_) return;
    ad_->Clicked.Remove(adTokens_[0]);
    ad_->Shown.Remove(adTokens_[1]);
    ad_->Hidden.Remove(adTokens_[2]);
    ad_->ShowFailed.Remove(adTokens_[3]);
    // ad_ is emptied before Destroy, so code reached from there finds no ad to release twice.
    auto ad = std::move(ad_);
    ad_.reset();
    ad->Destroy();
}

// With a provider set, its answer is final and cross-promotion is not looked at. Without one, this
// may obtain an ad and keep it for the show.
bool RewardedMechanism::IsRewardedReady(const std::string& placement) {
    if (provider_) return provider_->IsVideoAvailable(placement);
    if (ad_) return true;
    ObtainCrossPromo();
    return static_cast<bool>(ad_);
}

bool RewardedMechanism::IsRewardedShowed() {
    return provider_ && provider_->IsVideoShowed();
}

// The caller makes sure ad_ is set. Resetting the count here makes a fallback show start a new
// round as well.
void RewardedMechanism::ShowCrossPromo() {
    shows_ = 0;
    auto ad = ad_;
    ad->Show();
}

void RewardedMechanism::ShowRewarded(const std::string& placement) {
    placement_ = placement;
    // With an interval of 2, the first call finds 0 + 1 < 2 and goes to the provider; the second
    // finds 1 + 1 >= 2 and goes to cross-promotion.
    if (interval_.value() > 0 && shows_ + 1 >= interval_.value()) {
        if (!ad_) ObtainCrossPromo();
        if (ad_) {
            ShowCrossPromo();
            return;
        }
    }
    if (provider_ && provider_->IsVideoAvailable(placement)) {
        ++shows_;
        provider_->ShowVideo(placement);
        return;
    }
    // An interval of 0 never has a turn of its own above but still allows this fallback; a
    // negative one goes straight to the failure.
    if (interval_.value() >= 0) {
        if (!ad_) ObtainCrossPromo();
        if (ad_) {
            ShowCrossPromo();
            return;
        }
    }
    // Copied because another ShowRewarded before the end of the frame would overwrite placement_,
    // and the failure has to name the placement that failed.
    const std::string stored = placement_;
    StartCoroutine(AtEndOfFrame([this, stored] { RaiseFail(stored); }));
}

}  // namespace qxsdk
