#pragma once
// The default ads provider, over the mediation network: one interstitial, one rewarded and one
// banner ad unit. It initialises the network with the user's consent, keeps the next
// interstitial and rewarded ad loaded (retrying failed loads after 2^(n/2) real seconds),
// turns the network's callbacks into the provider events, and reports every paid impression.
// The SDK key and the ad unit ids come from the local configuration and are never logged.

#include <string>

#include "engine/core/core.h"
#include "platform/mediation/ad_network.h"
#include "sdk/ads/ads_provider.h"

namespace qxsdk {

class AppLovinProvider : public engine::Behaviour, public IAdsProvider {
public:
    static constexpr const char* ProviderName = "AppLovinMAX";

    void Initialize(bool autoCacheInterstitial) override;
    void SetConsent(bool consent) override { consent_ = consent; }
    void StartCachingInterstitial() override;
    bool IsInterstitialReady(const std::string& placement) override;
    void ShowAdWithLocation(const std::string& placement) override;
    bool IsVideoAvailable(const std::string& placement) override;
    bool IsVideoShowed() override { return rewardedShowing_; }
    void ShowVideo(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    void ChangeConsent(bool consent);
    void ClearDataProcessingOptions();
    void CacheInterstitial();
    void CacheVideo(const std::string& placement);

    void OnDestroy() override;

    // Plain properties that nothing consults.
    bool IsProviderEnable = true;
    bool IsVideoEnable = true;
    bool IsBannerEnable = true;
    bool IsBannerShowed = false;
    std::string PluginVersion;

    bool IsAdShowed() const { return interstitialShowing_; }
    bool consent() const { return consent_; }
    float interstitialRetryAttempt() const { return interstitialRetryAttempt_; }
    float rewardedRetryAttempt() const { return rewardedRetryAttempt_; }

private:
    platform::mediation::AdNetwork* Network() const;
    bool SdkReady() const;
    void LoadInterstitial();
    void LoadRewardedAd();
    void OnSdkInitialized();
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void InitializeBannerAds();
    void OnAdRevenuePaid(const std::string& adUnitId, const platform::mediation::AdInfo& info);
    engine::Routine RetryInterstitialLoad(float delay);
    engine::Routine RetryRewardedLoad(float delay);
    engine::Routine ReportRewardedResult();
    engine::Routine ReportShowVideoFailure(std::string placement);
    template <class E, class F>
    void Subscribe(E& event, F handler);

    std::string sdkKey_;
    std::string interstitialId_;
    std::string rewardedId_;
    std::string bannerId_;
    bool autoCacheInterstitial_ = true;
    bool consent_ = false;
    std::string interstitialPlacement_;
    std::string rewardedPlacement_;
    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    bool rewardEarned_ = false;
    float interstitialRetryAttempt_ = 0;
    float rewardedRetryAttempt_ = 0;
    engine::EventToken initToken_ = 0;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace qxsdk
