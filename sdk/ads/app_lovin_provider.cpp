/*
 * Translates between the mediation network's callbacks and the provider events, and holds the
 * little state that links them: the last placements shown, the showing flags, the earned reward
 * and the retry counts. Initialize reads the ids, applies consent and starts the network; the
 * remaining subscriptions and the first loads wait for the network's initialized callback. From
 * then on each full-screen format runs in a loop, where a hidden ad or a failed display requests
 * the next one and a failed load schedules a delayed retry. OnDestroy undoes the subscriptions.
 */
#include "sdk/ads/app_lovin_provider.h"

#include <cmath>

#include "platform/android/android_contract.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/facade/sdk_log.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

using platform::mediation::AdInfo;
using platform::mediation::AdNetwork;

platform::mediation::AdNetwork* AppLovinProvider::Network() const {
    return AdNetwork::Current();
}

bool AppLovinProvider::SdkReady() const {
    AdNetwork* n = Network();
    return n && n->IsInitialized();
}

template <class E, class F>
void AppLovinProvider::Subscribe(E& event, F handler) {
    // Each subscription leaves behind a closure that removes it, so OnDestroy needs no knowledge
    // of the event types. The closure holds the event by reference, so it may run only while the
    // network that owns the event exists.
    const engine::EventToken token = event.Add(std::move(handler));
    unsubscribe_.push_back([&event, token] { event.Remove(token); });
}

void AppLovinProvider::OnDestroy() {
    // The network outlives the provider's object; it must not call into a dead one.
    if (Network()) {
        for (auto& u : unsubscribe_)
            u();
        // A nonzero token means the initialized callback has not arrived yet, so that subscription
        // is still in place; OnSdkInitialized sets it to 0 after removing it.
        if (initToken_) Network()->OnSdkInitialized.Remove(initToken_);
    }
    unsubscribe_.clear();
}

void AppLovinProvider::Initialize(bool autoCacheInterstitial) {
    SdkLog::Info("START Init AppLovin");
    // The tracker's object is created under this provider before the network starts, so it is in
    // place before revenue callbacks can arrive.
    SdkServices::SetUpChild("AdImpressionTracker",
                            engine::GameObject::Create("AdImpressionTracker", transform()));
    autoCacheInterstitial_ = autoCacheInterstitial;
    sdkKey_ = QXSDK::GetLocalParameter("AppLovin_id");
    rewardedId_ = QXSDK::GetLocalParameter("applovin_video_id");
    interstitialId_ = QXSDK::GetLocalParameter("applovin_interstitial_id");
    bannerId_ = QXSDK::GetLocalParameter("applovin_banner_id");
    // Applies the value that SetConsent merely stored, so the consent flags reach the network
    // before InitializeSdk.
    ChangeConsent(consent_);
    AdNetwork* network = Network();
    if (!network) return;
    const std::string deviceId = SdkServices::Attribution().DeviceId();
    if (!deviceId.empty()) network->SetUserId(deviceId);
    // The handler is added before InitializeSdk so that the callback cannot be missed, however
    // early it comes.
    initToken_ = network->OnSdkInitialized.Add([this] { OnSdkInitialized(); });
    network->SetSdkKey(sdkKey_);
    network->InitializeSdk();
    SdkLog::Info("END Init AppLivin");
}

void AppLovinProvider::ChangeConsent(bool consent) {
    // The options are cleared only when consent is given. The do-not-sell flag below is always the
    // opposite of the consent flag.
    if (consent) ClearDataProcessingOptions();
    consent_ = consent;
    if (AdNetwork* n = Network()) {
        n->SetHasUserConsent(consent);
        n->SetDoNotSell(!consent);
    }
}

void AppLovinProvider::ClearDataProcessingOptions() {
    // A failure here (the social network's ads class is often absent) is a warning: the
    // consent flags and the rest of the start-up still follow.
    namespace contract = platform::android::contract;
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return;
    // Builds an empty Java String array by reflection, which is then passed as the options
    // together with two zeros.
    const auto options =
        bridge->CallStatic(contract::kArrayClass, "newInstance",
                           {platform::android::JavaClass{contract::kStringClass}, int32_t{0}});
    // A call that succeeds but returns no object also stops here, since there would be no array to
    // pass on.
    if (AndroidNativeUtils::Failed(options, "Data processing options") || !options.object()) return;
    AndroidNativeUtils::Failed(
        bridge->CallStatic(contract::kAdSettingsClass, "setDataProcessingOptions",
                           {options.value, int32_t{0}, int32_t{0}}),
        "Data processing options");
}

void AppLovinProvider::OnSdkInitialized() {
    AdNetwork* n = Network();
    if (!n) return;
    // Removing the handler first makes this set-up run once per Initialize; a second run would
    // double every subscription and so every event and revenue report.
    n->OnSdkInitialized.Remove(initToken_);
    initToken_ = 0;
    // One handler serves all four revenue events, and they are connected before the first ad is
    // requested.
    auto revenue = [this](std::string unit, AdInfo info) { OnAdRevenuePaid(unit, info); };
    Subscribe(n->OnInterstitialRevenuePaid, revenue);
    Subscribe(n->OnRewardedRevenuePaid, revenue);
    Subscribe(n->OnBannerRevenuePaid, revenue);
    Subscribe(n->OnRewardedInterstitialRevenuePaid, revenue);
    InitializeRewardedAds();
    InitializeInterstitialAds();
    InitializeBannerAds();
}

void AppLovinProvider::InitializeRewardedAds() {
    AdNetwork* n = Network();
    Subscribe(n->OnRewardedLoaded, [this](std::string) {
        rewardedRetryAttempt_ = 0;
        VideoCachedSuccessfulEvent.Invoke();
    });
    Subscribe(n->OnRewardedLoadFailed, [this](std::string, int) {
        VideoCachedFailEvent.Invoke();
        rewardedRetryAttempt_ += 1;
        // The count is raised before the delay is computed: the first failure waits 2^0.5, about
        // 1.4 seconds, the second 2 and the fourth 4. A successful load sets the count back to 0.
        StartCoroutine(RetryRewardedLoad(std::pow(2.f, rewardedRetryAttempt_ / 2.f)));
    });
    Subscribe(n->OnRewardedDisplayed,
              [this](std::string) { VideoDisplayEvent.Invoke(rewardedPlacement_); });
    Subscribe(n->OnRewardedClicked, [this](std::string) { VideoClickEvent.Invoke(); });
    // The reward is only noted here; success or cancellation is announced by ReportRewardedResult
    // once the ad has been hidden.
    Subscribe(n->OnRewardedReceivedReward,
              [this](std::string, std::string, int) { rewardEarned_ = true; });
    Subscribe(n->OnRewardedHidden, [this](std::string) {
        StartCoroutine(ReportRewardedResult());
        rewardedShowing_ = false;
        LoadRewardedAd();
    });
    Subscribe(n->OnRewardedDisplayFailed, [this](std::string, int) {
        // The result coroutine starts from the hidden callback, so a failed display clears the
        // flag itself to keep a reward from leaking into the next ad.
        rewardEarned_ = false;
        VideoFailEvent.Invoke(rewardedPlacement_);
        rewardedShowing_ = false;
        LoadRewardedAd();
    });
    LoadRewardedAd();
}

void AppLovinProvider::InitializeInterstitialAds() {
    AdNetwork* n = Network();
    Subscribe(n->OnInterstitialLoaded, [this](std::string) {
        interstitialRetryAttempt_ = 0;
        InterstitialCachedSuccessfulEvent.Invoke();
    });
    Subscribe(n->OnInterstitialLoadFailed, [this](std::string, int) {
        InterstitialCachedFailEvent.Invoke();
        interstitialRetryAttempt_ += 1;
        StartCoroutine(RetryInterstitialLoad(std::pow(2.f, interstitialRetryAttempt_ / 2.f)));
    });
    Subscribe(n->OnInterstitialDisplayed,
              [this](std::string) { InterstitialDisplayEvent.Invoke(interstitialPlacement_); });
    Subscribe(n->OnInterstitialClicked, [this](std::string) { InterstitialClickedEvent.Invoke(); });
    Subscribe(n->OnInterstitialHidden, [this](std::string) {
        interstitialShowing_ = false;
        EndOfAdEvent.Invoke();
        CacheInterstitial();
    });
    Subscribe(n->OnInterstitialDisplayFailed, [this](std::string, int) {
        interstitialShowing_ = false;
        AdFailEvent.Invoke();
        CacheInterstitial();
    });
    // Governs only this first load. With automatic caching off, StartCachingInterstitial requests
    // it instead, and the hidden and failure callbacks keep the loop going afterwards.
    if (autoCacheInterstitial_) CacheInterstitial();
}

void AppLovinProvider::InitializeBannerAds() {
    AdNetwork* n = Network();
    Subscribe(n->OnBannerClicked, [this](std::string unit) { ClickOnBannerEvent.Invoke(unit); });
    Subscribe(n->OnBannerLoadFailed, [](std::string, int) {});
    n->CreateBanner(bannerId_, platform::mediation::BannerPosition::BottomCenter);
}

engine::Routine AppLovinProvider::RetryInterstitialLoad(float delay) {
    // Real seconds keep running while the game's time scale is 0, so a paused game still retries.
    co_await engine::WaitForSecondsRealtime(delay);
    CacheInterstitial();
}

engine::Routine AppLovinProvider::RetryRewardedLoad(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    LoadRewardedAd();
}

engine::Routine AppLovinProvider::ReportRewardedResult() {
    // Half a second of grace lets a reward callback that arrives just after the hidden one still
    // count as success rather than cancellation.
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (rewardEarned_) {
        VideoSuccessEvent.Invoke();
    } else {
        VideoCaneceledEvent.Invoke();
    }
    rewardEarned_ = false;
}

// The placement is taken by value because the coroutine outlives the caller's string. Waiting for
// the end of the frame means listeners hear of the failure after ShowVideo has returned.
engine::Routine AppLovinProvider::ReportShowVideoFailure(std::string placement) {
    co_await engine::WaitForEndOfFrame();
    VideoFailEvent.Invoke(placement);
}

void AppLovinProvider::LoadInterstitial() {
    if (AdNetwork* n = Network()) n->LoadInterstitial(interstitialId_);
    // Raised even when there is no network, so it counts requests made by the provider, not loads
    // the network accepted.
    GetInterstitialRequestEvent.Invoke();
}

void AppLovinProvider::LoadRewardedAd() {
    GetVideoRequestEvent.Invoke();
    if (AdNetwork* n = Network()) n->LoadRewardedAd(rewardedId_);
}

void AppLovinProvider::CacheInterstitial() {
    // Before the network is initialized this does nothing and queues nothing.
    if (SdkReady()) LoadInterstitial();
}

void AppLovinProvider::CacheVideo(const std::string& /*placement*/) {
    LoadRewardedAd();
}

void AppLovinProvider::StartCachingInterstitial() {
    if (!autoCacheInterstitial_) CacheInterstitial();
}

bool AppLovinProvider::IsInterstitialReady(const std::string& /*placement*/) {
    return SdkReady() && Network()->IsInterstitialReady(interstitialId_);
}

void AppLovinProvider::ShowAdWithLocation(const std::string& placement) {
    // An interstitial that is not ready is skipped without any event, whereas ShowVideo reports a
    // failure in the same case.
    if (!IsInterstitialReady(placement)) return;
    interstitialPlacement_ = placement;
    Network()->ShowInterstitial(interstitialId_, placement);
    interstitialShowing_ = true;
}

bool AppLovinProvider::IsVideoAvailable(const std::string& /*placement*/) {
    return SdkReady() && Network()->IsRewardedAdReady(rewardedId_);
}

void AppLovinProvider::ShowVideo(const std::string& placement) {
    if (!IsVideoAvailable(placement)) {
        // The failure names the placement just asked for, not the last one shown.
        StartCoroutine(ReportShowVideoFailure(placement));
        return;
    }
    // Stored before the show call because the displayed and display-failed callbacks read the
    // placement, and the hidden and failed ones clear the flag.
    rewardedPlacement_ = placement;
    rewardedShowing_ = true;
    Network()->ShowRewardedAd(rewardedId_, placement);
}

void AppLovinProvider::ShowBanner() {
    if (!SdkReady()) return;
    // The show event precedes the network call, while HideBanner raises its event after it;
    // neither is raised before the network is ready.
    BannerShowEvent.Invoke();
    Network()->ShowBanner(bannerId_);
}

void AppLovinProvider::HideBanner() {
    if (!SdkReady()) return;
    Network()->HideBanner(bannerId_);
    BannerHideEvent.Invoke();
}

void AppLovinProvider::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    std::map<std::string, std::string> impression{{"adUnitId", adUnitId},
                                                  {"networkName", info.networkName},
                                                  {"creativeIdentifier", info.creativeId},
                                                  {"placement", info.placement},
                                                  {"revenue", Vantrel::NumberText(info.revenue)}};
    // Only the exact text "TRUE" stops the impression from reaching the tracker, so "true" does
    // not. The analytics event below is sent either way.
    if (QXSDK::GetParameter("QXSDK_DISABLE_SENDING_IMPRESSION_DATA_IS") != "TRUE") {
        SdkServices::Impressions().TrackImpression(impression, ProviderName, info.revenue);
    }
    SdkServices::Analytics().LogEvent("ad_impression",
                                      EventParams{{"ad_platform", std::string("appLovinMAX")},
                                                  {"ad_source", info.networkName},
                                                  {"ad_format", info.placement},
                                                  {"ad_unit_name", adUnitId},
                                                  {"currency", std::string("USD")},
                                                  {"value", info.revenue}});
}

}  // namespace qxsdk
