#pragma once
// Where each interstitial comes from: the ads provider, or the publisher's cross-promotion
// service every N-th time ("KromaInterstitialInterval" N >= 1) and as a fallback when the
// provider has nothing (N >= 0). Below 0 cross-promotion is never asked. The provider's and
// the cross-promotion ad's callbacks become the four events below.

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "platform/vantrel/cross_promo_service.h"
#include "sdk/ads/cross_promo_interval.h"

namespace qxsdk {

class IAdsProvider;

class InterstitialMechanism : public engine::Behaviour {
public:
    engine::Event<> InterstitialCloseEvent;
    engine::Event<std::string> InterstitialDisplayEvent;
    engine::Event<> InterstitialClickEvent;
    engine::Event<> InterstitialFailEvent;

    void Initialize();
    void OnDestroy() override;
    // Set once; later providers are ignored.
    void AdsProvider(IAdsProvider* provider);
    IAdsProvider* adsProvider() const { return provider_; }
    bool IsInterstitialReady(const std::string& placement);
    void StartCachingInterstitial();
    void ShowInterstitial(const std::string& placement);

    int crossPromoInterval() const { return interval_.value(); }
    int showsSinceCrossPromo() const { return shows_; }
    bool holdsCrossPromo() const { return static_cast<bool>(ad_); }

private:
    void ObtainCrossPromo();
    void ReleaseCrossPromo();
    void ShowCrossPromo();
    void FailAtEndOfFrame();
    void OnCrossPromoShown();
    void OnProviderClosed();

    IAdsProvider* provider_ = nullptr;
    CrossPromoInterval interval_{"KromaInterstitialInterval"};
    int shows_ = 0;
    std::shared_ptr<Vantrel::CrossPromo::IAd> ad_;
    engine::EventToken adTokens_[4] = {};
    std::string placement_;
    bool bannerHiddenHere_ = false;
};

}  // namespace qxsdk
