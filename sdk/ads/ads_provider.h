#pragma once
// An ads provider: one interstitial, one rewarded and one banner source behind events. The
// mechanisms drive a provider only through this interface. (The cancel event keeps the
// interface's historical spelling, VideoCaneceledEvent.)

#include <string>

#include "engine/core/event.h"

namespace qxsdk {

class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    engine::Event<> AdFailEvent;
    engine::Event<> EndOfAdEvent;
    engine::Event<> InterstitialCachedSuccessfulEvent;
    engine::Event<> InterstitialCachedFailEvent;
    engine::Event<std::string> InterstitialDisplayEvent;
    engine::Event<> InterstitialClickedEvent;
    engine::Event<> GetInterstitialRequestEvent;
    engine::Event<> VideoCachedSuccessfulEvent;
    engine::Event<> VideoCachedFailEvent;
    engine::Event<std::string> VideoDisplayEvent;
    engine::Event<> VideoSuccessEvent;
    engine::Event<std::string> VideoFailEvent;
    engine::Event<> VideoCaneceledEvent;
    engine::Event<> VideoClickEvent;
    engine::Event<> GetVideoRequestEvent;
    engine::Event<> BannerShowEvent;
    engine::Event<> BannerHideEvent;
    engine::Event<> BannerIsNotShownEvent;
    engine::Event<std::string> ClickOnBannerEvent;

    virtual void Initialize(bool autoCacheInterstitial) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void StartCachingInterstitial() = 0;
    virtual bool IsInterstitialReady(const std::string& placement) = 0;
    virtual void ShowAdWithLocation(const std::string& placement) = 0;
    virtual bool IsVideoAvailable(const std::string& placement) = 0;
    virtual bool IsVideoShowed() = 0;
    virtual void ShowVideo(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace qxsdk
