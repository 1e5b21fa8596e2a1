#pragma once
// The ads provider of Huawei app gallery builds, over the Huawei ads plugin: one interstitial,
// one rewarded and one banner unit, the next ads loaded after doubling real-time delays, the
// plugin's callbacks (through the proxy object it names) turned into the provider events. It
// reports no revenue. If the plugin cannot be reached the provider stays "never ready". The ad
// unit ids are never logged.

#include <string>

#include "engine/core/core.h"
#include "platform/android/java_value.h"
#include "sdk/ads/ads_provider.h"
#include "sdk/ads/huawei_ads_component.h"

namespace qxsdk {

class HuaweiAdsProvider : public IAdsProvider {
public:
    static constexpr const char* kClassName = "HuaweiAdsProvider";
    static constexpr const char* kPluginClass = "com.velcaro.plugins.huawei.ads.HuaweiAds";
    static constexpr float kInitialDelay = 0.5f;

    ~HuaweiAdsProvider() override;

    void Initialize(bool autoCacheInterstitial) override;
    void SetConsent(bool consent) override;
    void StartCachingInterstitial() override;
    bool IsInterstitialReady(const std::string& placement) override;
    void ShowAdWithLocation(const std::string& placement) override;
    bool IsVideoAvailable(const std::string& placement) override;
    bool IsVideoShowed() override;
    void ShowVideo(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    // Plugin callbacks, from the proxy.
    void OnCallback(const std::string& name);

    float interstitialDelay() const { return interstitialDelay_; }
    float rewardedDelay() const { return rewardedDelay_; }
    HuaweiAdsComponent* proxy() const { return proxy_.get(); }

private:
    void StartLoadingNextInterstitial();
    void StartLoadingNextVideo();
    void LoadVideo();
    bool Ask(const char* method);
    void Call(const char* method, const platform::android::JavaArgs& args = {});
    static engine::Routine LoadAfter(float delay, HuaweiAdsProvider* self, bool video,
                                     engine::Ref<HuaweiAdsComponent> proxy);

    platform::android::JavaRef plugin_;
    engine::Ref<HuaweiAdsComponent> proxy_;
    bool consent_ = false;
    bool autoCache_ = false;
    bool bannerWanted_ = false;
    std::string interstitialId_, rewardedId_, bannerId_;
    float interstitialDelay_ = kInitialDelay;
    float rewardedDelay_ = kInitialDelay;
};

}  // namespace qxsdk
