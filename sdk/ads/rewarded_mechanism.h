#pragma once
// Where each rewarded ad comes from: the ads provider, or the cross-promotion service every
// N-th time ("KromaRewardedInterval" N >= 1) and as a fallback (N >= 0). Readiness counts only
// the provider once there is one. The outcome arrives as the events below; a cross-promotion
// ad's close and failure are reported at the end of the frame, and a fresh one is asked for.

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "platform/vantrel/cross_promo_service.h"
#include "sdk/ads/cross_promo_interval.h"

namespace qxsdk {

class IAdsProvider;

class RewardedMechanism : public engine::Behaviour {
public:
    engine::Event<> VideoCachedSuccessfulEvent;
    engine::Event<std::string> VideoDisplayEvent;
    engine::Event<> VideoSuccessEvent;
    engine::Event<std::string> VideoFailEvent;
    engine::Event<> VideoCanceledEvent;
    engine::Event<> VideoClickEvent;

    void Initialize();
    void OnDestroy() override;
    void AdsProvider(IAdsProvider* provider);
    IAdsProvider* adsProvider() const { return provider_; }
    bool IsRewardedReady(const std::string& placement);
    bool IsRewardedShowed();
    void ShowRewarded(const std::string& placement);

    int crossPromoInterval() const { return interval_.value(); }
    bool holdsCrossPromo() const { return static_cast<bool>(ad_); }

protected:
    virtual void RaiseDisplay(const std::string& placement) { VideoDisplayEvent.Invoke(placement); }
    virtual void RaiseSuccess() { VideoSuccessEvent.Invoke(); }
    virtual void RaiseCached() { VideoCachedSuccessfulEvent.Invoke(); }
    virtual void RaiseCanceled() { VideoCanceledEvent.Invoke(); }
    virtual void RaiseClick() { VideoClickEvent.Invoke(); }
    virtual void RaiseFail(const std::string& placement) { VideoFailEvent.Invoke(placement); }

private:
    void ObtainCrossPromo();
    void ReleaseCrossPromo();
    void ShowCrossPromo();

    IAdsProvider* provider_ = nullptr;
    CrossPromoInterval interval_{"KromaRewardedInterval"};
    int shows_ = 0;
    std::shared_ptr<Vantrel::CrossPromo::Rewarded> ad_;
    engine::EventToken adTokens_[4] = {};
    std::string placement_;
};

}  // namespace qxsdk
