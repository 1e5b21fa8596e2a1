/*
 * Drives the Java plugin through the Android bridge and turns its named callbacks into provider
 * events. Until Initialize has found both the plugin object and the name of the callback object,
 * Ask answers false and Call does nothing. Loading runs in a loop: a coroutine on the proxy waits,
 * asks the plugin to load, and the answer comes back through OnCallback. A failed load doubles the
 * wait before the next try, and a successful one resets it.
 */
#include "sdk/ads/huawei_ads_provider.h"

#include "platform/android/android_contract.h"
#include "sdk/ads/huawei_ads_component.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/android/native_proxy_utility.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/facade/sdk_log.h"

namespace qxsdk {

namespace contract = platform::android::contract;
using platform::android::JavaArgs;
using platform::android::JavaResult;

namespace {

void Trace(const char* op) {
    SdkLog::Info(std::string("{0}::") + op, {HuaweiAdsProvider::kClassName});
}

// Changes only the letters A to Z, whatever the locale, so "TRUE" and "True" both count as "true"
// for the test mode.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

HuaweiAdsProvider::~HuaweiAdsProvider() {
    // The component can outlive the provider, and its handlers would otherwise call into a
    // destroyed object.
    if (HuaweiAdsComponent* p = proxy_.get()) p->Service = nullptr;
}

// No bridge, no plugin, a failed call and an answer that is not a boolean all read as false, so
// callers cannot tell "not loaded" from "could not ask".
bool HuaweiAdsProvider::Ask(const char* method) {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge || !plugin_) return false;
    const JavaResult r = bridge->Call(plugin_, method);
    if (AndroidNativeUtils::Failed(r, std::string("Huawei ads ") + method)) return false;
    return r.boolean().value_or(false);
}

void HuaweiAdsProvider::Call(const char* method, const JavaArgs& args) {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge || !plugin_) return;
    AndroidNativeUtils::Failed(bridge->Call(plugin_, method, args),
                               std::string("Huawei ads ") + method);
}

void HuaweiAdsProvider::Initialize(bool autoCacheInterstitial) {
    Trace("Initialize");
    autoCache_ = autoCacheInterstitial;
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return;
    const JavaResult instance = bridge->CallStatic(kPluginClass, "getInstance");
    if (AndroidNativeUtils::Failed(instance, "Huawei ads getInstance") || !instance.object()) {
        SdkLog::Warning("Huawei ads plugin is not available; no ads this run");
        return;
    }
    const JavaResult proxyName = bridge->GetStatic(kPluginClass, contract::kHuaweiProxyField);
    if (!proxyName.text() || proxyName.text()->empty()) {
        SdkLog::Warning("Huawei ads plugin names no callback object; no ads this run");
        return;
    }
    // Assigned only after both lookups have succeeded, so that an early return above leaves Ask
    // and Call without effect.
    plugin_ = instance.object();
    proxy_ = NativeProxyUtility::GetOrAddNativeProxy<HuaweiAdsComponent>(*proxyName.text());
    // Connected before "initialize" is sent, so that callbacks it causes already find their
    // provider.
    if (proxy_) proxy_->Service = this;
    interstitialId_ = QXSDK::GetLocalParameter("HUAWEI_ADS_INTERSTITIAL_ID");
    rewardedId_ = QXSDK::GetLocalParameter("HUAWEI_ADS_VIDEO_ID");
    bannerId_ = QXSDK::GetLocalParameter("HUAWEI_ADS_BANNER_ID");
    Call("initialize", {interstitialId_, rewardedId_, bannerId_});
    // Only "true" in any letter case turns test mode on; "1" or an empty parameter sends false.
    Call("setTestMode", {LowerAscii(QXSDK::GetLocalParameter("HUAWEI_ADS_TEST_MODE")) == "true"});
    // Sends the consent stored so far. SetConsent itself only stores the value, so it has to be
    // called before Initialize.
    Call("setConsent", {consent_});
    // Interstitials are loaded ahead only on request, while the first video is loaded in either
    // case.
    if (autoCache_) StartLoadingNextInterstitial();
    StartLoadingNextVideo();
}

void HuaweiAdsProvider::SetConsent(bool consent) {
    Trace("SetConsent");
    consent_ = consent;
}

void HuaweiAdsProvider::StartCachingInterstitial() {
    Trace("StartCachingInterstitial");
    Call("loadInterstitial");
}

bool HuaweiAdsProvider::IsInterstitialReady(const std::string&) {
    Trace("IsInterstitialReady");
    return Ask("isInterstitialLoaded");
}

// Without a loaded ad this starts a load, unless one is already running, and shows nothing. When
// that load succeeds, only the cached event follows, so the caller has to ask again.
void HuaweiAdsProvider::ShowAdWithLocation(const std::string&) {
    Trace("ShowAdWithLocation");
    if (Ask("isInterstitialLoaded")) {
        Call("showInterstitial");
    } else if (!Ask("isInterstitialLoading")) {
        Call("loadInterstitial");
    }
}

bool HuaweiAdsProvider::IsVideoAvailable(const std::string&) {
    Trace("IsVideoAvailable");
    return Ask("isRewardedVideoLoaded");
}

bool HuaweiAdsProvider::IsVideoShowed() {
    Trace("IsVideoShowed");
    return Ask("isRewardedVideoShown");
}

void HuaweiAdsProvider::ShowVideo(const std::string&) {
    Trace("ShowVideo");
    if (Ask("isRewardedVideoLoaded")) {
        Call("showRewardedVideo");
    } else {
        // Raised before ShowVideo returns, so listeners must be ready for the failure during the
        // call itself.
        VideoFailEvent.Invoke(rewardedId_);
    }
}

// When nothing is loaded, the show completes later: the load callback calls this method again
// while bannerWanted_ is still set.
void HuaweiAdsProvider::ShowBanner() {
    Trace("ShowBanner");
    bannerWanted_ = true;
    if (Ask("isBannerLoaded")) {
        Call("showBanner");
    } else {
        Call("loadBanner");
    }
}

void HuaweiAdsProvider::HideBanner() {
    Trace("HideBanner");
    // Keeps a load still under way from showing its banner when it finishes.
    bannerWanted_ = false;
    Call("hideBanner");
}

void HuaweiAdsProvider::LoadVideo() {
    Trace("LoadVideo");
    Call("loadRewardedVideo");
}

// Static, and self is not dereferenced until the check after the wait. The destructor clears
// Service, so a provider destroyed during the delay no longer matches it.
engine::Routine HuaweiAdsProvider::LoadAfter(float delay, HuaweiAdsProvider* self, bool video,
                                             engine::Ref<HuaweiAdsComponent> proxy) {
    co_await engine::WaitForSecondsRealtime(delay);
    // The routine runs on the proxy: it ends with it, and the provider outlives the proxy.
    if (!proxy || proxy->Service != self) co_return;
    video ? self->LoadVideo() : self->StartCachingInterstitial();
}

void HuaweiAdsProvider::StartLoadingNextInterstitial() {
    Trace("StartLoadingNextInterstitial");
    if (IsInterstitialReady("")) return;
    if (!proxy_) {
        SdkLog::Warning("Huawei ads callback object is gone; the next interstitial is not loaded");
        return;
    }
    // The delay is passed by value, so a change to interstitialDelay_ affects the next load and
    // not a wait already running.
    proxy_->StartCoroutine(LoadAfter(interstitialDelay_, this, false, proxy_));
}

void HuaweiAdsProvider::StartLoadingNextVideo() {
    Trace("StartLoadingNextVideo");
    if (IsVideoAvailable("")) return;
    if (!proxy_) {
        SdkLog::Warning("Huawei ads callback object is gone; the next video is not loaded");
        return;
    }
    proxy_->StartCoroutine(LoadAfter(rewardedDelay_, this, true, proxy_));
}

void HuaweiAdsProvider::OnCallback(const std::string& name) {
    if (name == "OnInterstitialLoadSucceeded") {
        InterstitialCachedSuccessfulEvent.Invoke();
        interstitialDelay_ = kInitialDelay;
    } else if (name == "OnInterstitialLoadFailed") {
        InterstitialCachedFailEvent.Invoke();
        // Doubled before the retry below reads it. The first load waits 0.5 seconds, then 1, 2 and
        // 4 after one, two and three failures in a row, until a success sets it back to 0.5.
        interstitialDelay_ *= 2;
        if (autoCache_) StartLoadingNextInterstitial();
    } else if (name == "OnInterstitialOpened") {
        InterstitialDisplayEvent.Invoke(interstitialId_);
    } else if (name == "OnInterstitialClicked") {
        InterstitialClickedEvent.Invoke();
    } else if (name == "OnInterstitialClosed") {
        EndOfAdEvent.Invoke();
        if (autoCache_) StartLoadingNextInterstitial();
    } else if (name == "OnInterstitialFailed") {
        AdFailEvent.Invoke();
    } else if (name == "OnVideoLoadSucceeded") {
        VideoCachedSuccessfulEvent.Invoke();
        rewardedDelay_ = kInitialDelay;
    } else if (name == "OnVideoLoadFailed") {
        VideoCachedFailEvent.Invoke();
        rewardedDelay_ *= 2;
        StartLoadingNextVideo();
    } else if (name == "OnVideoOpened") {
        VideoDisplayEvent.Invoke(rewardedId_);
    } else if (name == "OnVideoClicked") {
        VideoClickEvent.Invoke();
    } else if (name == "OnVideoRewarded") {
        VideoSuccessEvent.Invoke();
    } else if (name == "OnVideoCancelled") {
        VideoCaneceledEvent.Invoke();
    } else if (name == "OnVideoClosed") {
        // Closing only starts the next load; the outcome is raised by the rewarded and cancelled
        // callbacks.
        StartLoadingNextVideo();
    } else if (name == "OnVideoFailed") {
        VideoFailEvent.Invoke(rewardedId_);
        // A failed show may leave nothing loaded; this does nothing while one still is.
        StartLoadingNextVideo();
    } else if (name == "OnBannerLoadSucceeded") {
        // A banner that finishes loading after it was hidden stays hidden.
        if (bannerWanted_) ShowBanner();
    } else if (name == "OnBannerOpened") {
        BannerShowEvent.Invoke();
    } else if (name == "OnBannerClosed") {
        BannerHideEvent.Invoke();
    } else if (name == "OnBannerClicked") {
        ClickOnBannerEvent.Invoke(bannerId_);
    } else if (name == "OnBannerFailed") {
        BannerIsNotShownEvent.Invoke();
    }
}

}  // namespace qxsdk
