/*
 * Shows interstitial, rewarded and banner ads through static calls that forward to the registered
 * instance. For the first two, a coroutine polls a static flag and runs the caller's actions once
 * the subclass reports the ad closed. The flags are shared by successive ads, so each show clears
 * its own before starting.
 */
#include "library/ads/ad_manager.h"

namespace tarnwick {

void AdManager::Awake() {
    // A duplicate stops here and leaves the flags and the running wait of the registered instance
    // untouched.
    if (!RegisterInstance(this)) return;
    ResetStatics();
}

void AdManager::OnDestroy() {
    // The comparison has to come before ClearInstance, while the registration can still be
    // recognised.
    if (Instance() == this) ResetStatics();
    ClearInstance(this);
}

void AdManager::ResetStatics() {
    CloseInterstitialAd = false;
    FinishRewardedAd = false;
    CloseRewardedAd = false;
    checkRewardedAdCloseRoutine.Reset();
}

void AdManager::Flow(std::string_view message) {
    if (AdManager* self = Instance(); self && self->showFlow) engine::Debug::Log(message);
}

void AdManager::ShowInterstitialAd(Action closeAction) {
    Flow("ShowInterstitialAd A");
    AdManager* self = Instance();
    if (self && self->IsInterstitialAdLoaded()) {
        Flow("ShowInterstitialAd B");
        CloseInterstitialAd = false;
        self->ShowInterstitialAd();
        self->StartCoroutine(CheckInterstitialAdFinishRoutine(std::move(closeAction)));
        return;
    }
    // With no ad ready the close action runs at once, so a caller that continues its flow there is
    // not held up.
    if (closeAction) closeAction();
}

engine::Routine AdManager::CheckInterstitialAdFinishRoutine(Action closeAction) {
    while (!CloseInterstitialAd)
        co_await engine::NextFrame();
    Flow("CheckInterstitialAdFinishRoutine");
    if (closeAction) closeAction();
}

void AdManager::ShowRewardedAd(Action finishAction, Action closeAction) {
    Flow("ShowRewardedAd A");
    AdManager* self = Instance();
    if (self && self->IsRewardedAdLoaded()) {
        Flow("ShowRewardedAd B");
        // Cleared before the call, so a subclass that closes inside it is still heard.
        CloseRewardedAd = false;
        FinishRewardedAd = false;
        self->ShowRewardedAd();
        MonoBehaviourExtensions::SafeStartCoroutine(
            self, checkRewardedAdCloseRoutine,
            CheckRewardedAdCloseRoutine(std::move(finishAction), std::move(closeAction)));
        return;
    }
    // The finish action is dropped here: without an ad there is no reward, just the close.
    if (closeAction) closeAction();
}

engine::Routine AdManager::CheckRewardedAdCloseRoutine(Action finishAction, Action closeAction) {
    while (!CloseRewardedAd)
        co_await engine::NextFrame();
    Flow("CheckRewardedAdCloseRoutine A");
    if (closeAction) closeAction();
    // The payout flag is read after the close is noticed, so a subclass must raise
    // FinishRewardedAd no later than CloseRewardedAd. The close action runs first, then the
    // reward.
    if (FinishRewardedAd) {
        Flow("CheckRewardedAdCloseRoutine B");
        if (finishAction) finishAction();
    }
}

void AdManager::ShowBannerAd() {
    AdManager* self = Instance();
    if (!self) return;
    Flow("ShowBannerAd");
    self->StartCoroutine(ShowBannerAdRoutine());
}

engine::Routine AdManager::ShowBannerAdRoutine() {
    for (;;) {
        // The instance is fetched anew after each one-second wait, because it may have been
        // destroyed meanwhile; the routine then ends quietly.
        AdManager* self = Instance();
        if (!self) co_return;
        if (self->IsBannerAdLoaded()) break;
        co_await engine::WaitForSeconds(1);
    }
    Flow("ShowBannerAdRoutine");
    if (AdManager* self = Instance()) self->ShowBannerAdDetail();
}

void AdManager::HideBannerAd() {
    // Like every other static of the facade, nothing happens without an instance.
    if (AdManager* self = Instance()) self->HideBannerAdDetail();
}

}  // namespace tarnwick
