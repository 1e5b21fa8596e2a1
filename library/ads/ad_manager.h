#pragma once
// The library's facade for advertisements: static operations any code may call, and abstract
// ones a subclass binds to an advertising network. The facade waits, a frame at a time, for the
// flags the subclass raises when an advertisement closes or pays out, then runs the caller's
// actions. Without an instance every static operation answers at once or does nothing.

#include <functional>
#include <string_view>

#include "engine/core/core.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class AdManager : public engine::Behaviour, public Singleton<AdManager> {
public:
    // Write the facade's flow messages to the log.
    bool showFlow = false;

    // Raised by the subclass.
    static inline bool CloseInterstitialAd = false;
    static inline bool FinishRewardedAd = false;
    static inline bool CloseRewardedAd = false;
    // The running wait for a rewarded advertisement.
    static inline engine::Coroutine checkRewardedAdCloseRoutine;

    static void ShowInterstitialAd(Action closeAction);
    static void ShowRewardedAd(Action finishAction, Action closeAction);
    static void LoadBannerAd() {}
    static void ShowBannerAd();
    static void HideBannerAd();

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual bool IsInterstitialAdLoaded() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual bool IsRewardedAdLoaded() = 0;
    virtual void ShowRewardedAd() = 0;
    virtual bool LoadBannerAdDetail() = 0;
    virtual bool IsBannerAdLoaded() = 0;
    virtual void ShowBannerAdDetail() = 0;
    virtual void HideBannerAdDetail() = 0;

private:
    static void ResetStatics();
    static void Flow(std::string_view message);
    static engine::Routine CheckInterstitialAdFinishRoutine(Action closeAction);
    static engine::Routine CheckRewardedAdCloseRoutine(Action finishAction, Action closeAction);
    static engine::Routine ShowBannerAdRoutine();
};

}  // namespace tarnwick
