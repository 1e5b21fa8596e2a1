#pragma once
// The banner at the bottom of the screen: the provider's banner, or every N-th turn
// ("KromaBannerInterval" N >= 1, the first turn included) a cross-promotion banner. It goes
// away while a full-screen ad is up and comes back afterwards when still wanted; with
// cross-promotion in the rotation it refreshes after "BannerRefreshTime" seconds of real time.

#include <memory>

#include "engine/core/core.h"
#include "platform/vantrel/cross_promo_service.h"

namespace qxsdk {

class IAdsProvider;

class BannerMechanism : public engine::Behaviour {
public:
    static constexpr float kDefaultRefreshTime = 20;

    static BannerMechanism* Instance() { return instance_.get(); }
    static bool BannerOnScreen() { return instance_ && instance_->onScreen_; }

    // Raised when a cross-promotion banner appears.
    engine::Event<> BannerShown;
    engine::Event<>& BannerShowedEvent() { return BannerShown; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    IAdsProvider* AdsProvider() const { return provider_; }
    void SetAdsProvider(IAdsProvider* provider);
    void ShowBanner();
    void HideBanner(bool userRequest);
    void FullscreenAdShowed();

    bool wanted() const { return wanted_; }
    int shows() const { return shows_; }
    float refreshTime() const { return refreshTime_; }
    int interval() const { return interval_; }
    bool crossPromoShowing() const { return crossPromoShowing_; }
    bool fullScreenShowing() const { return fullScreenShowing_; }
    bool waitingForProvider() const { return waitingForProvider_; }

private:
    void ReadRefreshTime();
    void ReadInterval();
    void OnFullscreenEnded();
    void OnProviderBannerShown();
    void AttachShown();
    void DetachShown();
    engine::Routine WaitForProviderRoutine();

    static inline engine::Ref<BannerMechanism> instance_;

    bool onScreen_ = false;
    bool wanted_ = false;
    int shows_ = 0;
    int interval_ = 0;
    float shownAt_ = 0;
    float refreshTime_ = 0;
    bool refreshActive_ = false;
    float crossPromoTime_ = 0;
    bool crossPromoShowing_ = false;
    bool fullScreenShowing_ = false;
    bool waitingForProvider_ = false;
    engine::Coroutine waitRoutine_;
    IAdsProvider* provider_ = nullptr;
    engine::EventToken providerToken_ = 0;
    std::shared_ptr<Vantrel::CrossPromo::IAd> ad_;
    std::vector<engine::EventToken> shownTokens_;
    std::vector<std::pair<engine::Event<>*, engine::EventToken>> facadeTokens_;
};

}  // namespace qxsdk
