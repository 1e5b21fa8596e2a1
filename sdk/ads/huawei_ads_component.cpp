/*
 * Registers one handler for each callback name the plugin can send and forwards the bare name to
 * the provider's OnCallback, which decides what it means. The message text that comes with a
 * callback is dropped.
 */
#include "sdk/ads/huawei_ads_component.h"

#include "sdk/ads/huawei_ads_provider.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

void HuaweiAdsComponent::Awake() {
    for (const char* name : {"OnInterstitialLoadSucceeded",
                             "OnInterstitialLoadFailed",
                             "OnInterstitialOpened",
                             "OnInterstitialClicked",
                             "OnInterstitialClosed",
                             "OnInterstitialFailed",
                             "OnVideoLoadSucceeded",
                             "OnVideoLoadFailed",
                             "OnVideoOpened",
                             "OnVideoClicked",
                             "OnVideoRewarded",
                             "OnVideoCancelled",
                             "OnVideoFinished",
                             "OnVideoClosed",
                             "OnVideoFailed",
                             "OnBannerLoadSucceeded",
                             "OnBannerLoadFailed",
                             "OnBannerOpened",
                             "OnBannerClosed",
                             "OnBannerClicked",
                             "OnBannerFailed"}) {
        // Captured by value below, so each handler keeps its own name after the loop has moved on.
        const std::string callback = name;
        RegisterMessage(callback, [this, callback](const std::string&) {
            SdkLog::Info("{0}::" + callback, {"HuaweiAdsComponent"});
            // A callback can arrive before a provider has set Service or after it was cleared; it
            // is then logged and goes no further.
            if (Service) Service->OnCallback(callback);
        });
    }
}

void HuaweiAdsComponent::OnDestroy() {
    Service = nullptr;
}

}  // namespace qxsdk
