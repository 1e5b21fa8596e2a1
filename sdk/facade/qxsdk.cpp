/*
 * Brings the SDK up in stages on one scene object and forwards the game's static calls to it.
 * Begin loads the local configuration, creates the mechanisms and subscribes to consent changes;
 * UpdateConsents then runs again on each change, and flags on the object decide which stages are
 * still due. Ads come last: a known analytics answer, optionally the remote fetch, the deep-link
 * wait, then InitializeAds. Handlers on outside events that capture this are kept as tokens, which
 * Unsubscribe removes before the object goes.
 */
#include "sdk/facade/qxsdk.h"

#include <cmath>

#include "engine/app/player_prefs.h"
#include "engine/core/parse_number.h"
#include "platform/android/android_contract.h"
#include "platform/social/social_sdk.h"
#include "platform/vantrel/core.h"
#include "sdk/ads/ads_provider.h"
#include "sdk/ads/app_lovin_provider.h"
#include "sdk/ads/banner_mechanism.h"
#include "sdk/ads/huawei_ads_provider.h"
#include "sdk/ads/interstitial_mechanism.h"
#include "sdk/ads/rewarded_mechanism.h"
#include "sdk/analytics/mid_core_conversion_value_mechanism.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/sdk_log.h"
#include "sdk/services/crash_reporting_service.h"
#include "sdk/services/device_region_mechanism.h"
#include "sdk/services/local_configuration.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

using platform::social::SocialResult;
using platform::social::SocialSdk;
using Vantrel::Core;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentTask;
using Vantrel::Privacy::ConsentType;
using Vantrel::Privacy::IConsentService;

namespace {

// A finite float, or none ("NaN" and "Infinity" count as not parsing).
std::optional<float> ParseSeconds(const std::string& text) {
    const std::optional<float> value = engine::ParseNumber<float>(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Changes only the letters a to z, whatever the locale, so "True" becomes "TRUE" and other bytes
// stay as they are.
std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

InterstitialMechanism* QXSDK::interstitialMechanism() const {
    return interstitial_.get();
}
RewardedMechanism* QXSDK::rewardedMechanism() const {
    return rewarded_.get();
}
BannerMechanism* QXSDK::bannerMechanism() const {
    return banner_.get();
}

QXSDK* QXSDK::Live() {
    return destroyed_ ? nullptr : instance_.get();
}

QXSDK* QXSDK::Instance() {
    if (destroyed_) return nullptr;
    if (!instance_) StartQXSDK();
    return instance_.get();
}

void QXSDK::StartQXSDK() {
    // Without a running engine nothing is created and no flag is set, so a later call can still
    // start the facade.
    if (destroyed_ || instance_ || !engine::Engine::Current()) return;
    engine::GameObject* go = engine::GameObject::Create("QXSDK");
    QXSDK* sdk = go->AddComponent<QXSDK>();
    // Must be set before Begin: Begin reads parameters through GetLocalParameter, which calls
    // Instance, and an empty reference there would start a second facade.
    instance_ = sdk;
    engine::DontDestroyOnLoad(go);
    sdk->Begin();
}

engine::GameObject* QXSDK::Child(const char* name) {
    return SdkServices::SetUpChild(name, engine::GameObject::Create(name, transform()));
}

void QXSDK::Begin() {
    // Loaded before anything else, because the parameter lookups further down read local_; with no
    // configuration each of them gives empty text.
    if (localBytesForTests_) {
        local_ = LocalConfiguration::Parse(*localBytesForTests_);
    } else {
        local_ = LocalConfiguration::LoadPackaged();
    }
    interstitial_ = Child("InterstitialMechanism")->AddComponent<InterstitialMechanism>();
    interstitial_->Initialize();
    rewarded_ = Child("RewardedMechanism")->AddComponent<RewardedMechanism>();
    rewarded_->Initialize();
    SetMechanismEvents();
    // Exactly one conversion-value mechanism per run; the last one created is the current one.
    if (UpperAscii(GetLocalParameter("QX_MidCore")) == "TRUE") {
        conversion_ = std::make_unique<MidCoreConversionValueMechanism>();
    } else {
        conversion_ = std::make_unique<ConversionValueMechanism>();
    }
    Child("FirebaseManager");
    SdkServices::Analytics().RequestAppInstanceId();
    // The default of 1 makes a missing key mean a first session. The stored 0 makes later runs
    // skip this branch, while firstSession_ stays true for the rest of this run.
    if (engine::PlayerPrefs::GetInt(kFirstSessionKey, 1) == 1) {
        firstSession_ = true;
        engine::PlayerPrefs::SetInt(kFirstSessionKey, 0);
    }
    if (engine::PlayerPrefs::GetInt(kNoAdsKey, 0) == 1) noAds_ = true;
    // Without a consent service (the facade started before the framework) the subscription
    // comes with the framework's initialisation below, and every answer reads as unknown.
    SubscribeConsent();
    Child("WhitelistMechanism");
    Child("DeviceRegionMechanism");
    Child("AnalyticsTracker");
    // Applies the answers that are already known, without waiting for a change event, and creates
    // the banner mechanism in any case.
    UpdateConsents();
    coreInitToken_ = Core::InitializationSucceeded().Add([this] { SubscribeConsent(); });
    coreDeinitToken_ = Core::WillDeinitialize().Add([this] { UnsubscribeConsent(); });
    IRemoteConfig& remote = SdkServices::RemoteConfig();
    testerToken_ =
        remote.FirebaseRemoteConfigFetchedSuccessfulEvent.Add([this] { CheckTesterOverlay(); });
    testerFailToken_ =
        remote.FirebaseRemoteConfigFetchedFailEvent.Add([this] { OnRemoteConfigFetchFailed(); });
}

void QXSDK::SubscribeConsent() {
    // Begin and the framework's initialisation can both come here. Dropping the old token first
    // keeps a single subscription; with two, one change would run UpdateConsents twice.
    UnsubscribeConsent();
    if (auto* consent = Core::GetService<IConsentService>()) {
        consentToken_ = consent->ConsentStatusChanged.Add(
            [this](ConsentType, ConsentStatus) { UpdateConsents(); });
    }
}

void QXSDK::UnsubscribeConsent() {
    if (!consentToken_) return;
    if (auto* consent = Core::GetService<IConsentService>()) {
        consent->ConsentStatusChanged.Remove(consentToken_);
    }
    // Cleared even when the service is gone, so a token from an old service is not used on a later
    // one.
    consentToken_ = 0;
}

// A missing service reads as Unknown, which the stages treat as "not answered yet" and not as a
// refusal.
ConsentStatus QXSDK::Status(ConsentType type) const {
    auto* consent = Core::GetService<IConsentService>();
    return consent ? consent->GetConsentStatus(type) : ConsentStatus::Unknown;
}

// Reached from Begin, from consent changes and from the social SDK's completion callback, so the
// one-time stages sit behind flags. Only an Unknown analytics answer holds them back. With Denied,
// attribution is initialised with false and collection is switched off, but the remote
// configuration and the ads stages still go ahead.
void QXSDK::UpdateConsents() {
    const ConsentStatus analytics = Status(ConsentType::Analytics);
    if (analytics != ConsentStatus::Unknown && !attributionCreated_) {
        attributionCreated_ = true;
        Child("AppsFlyerProvider");
        SdkServices::Attribution().Initialize(GetLocalParameter("AppsFlyer_appId"),
                                              GetLocalParameter("AppsFlyer_devKey"),
                                              analytics == ConsentStatus::Granted);
    }
    // Not tied to any consent. The pass made from Begin normally creates the object, and the
    // search by name keeps later passes from adding another.
    if (!engine::GameObject::Find("BannerMechanism")) InitBannerMechanism();
    if (!consentApplied_ && analytics != ConsentStatus::Unknown) {
        const bool granted = analytics == ConsentStatus::Granted;
        SdkServices::Analytics().SetAnalyticsConsent(granted);
        SdkServices::Device().SetCrashlyticsCollectionEnabled(granted);
        consentApplied_ = true;
        if (!remoteConfigStarted_) {
            remoteConfigStarted_ = true;
            const std::optional<float> delay =
                ParseSeconds(GetLocalParameter("delay_for_remote_config"));
            // A missing, unparsable, zero or negative delay starts the remote configuration at
            // once; "2.5" starts it after 2.5 seconds of real time.
            if (delay && *delay > 0) {
                StartCoroutine(RemoteConfigStartRoutine(*delay));
            } else {
                StartRemoteConfig();
            }
        }
    }
    // Attribution has to exist first, because the deep-link wait asks it for conversion data.
    if (!adsStartBegun_ && attributionCreated_) {
        IRemoteConfig& remote = SdkServices::RemoteConfig();
        // Compared exactly as written: "true" in lower case does not hold the ads back, unlike
        // QX_MidCore, whose value is upper-cased before the comparison.
        if (GetLocalParameter("initialize_after_remote_config") == "TRUE" &&
            !remote.FirebaseConfigFetched()) {
            // One waiting handler, however often the consents change before the fetch ends.
            if (!waitingForRemoteConfig_) {
                waitingForRemoteConfig_ = true;
                // Serves both outcomes. Whichever event comes first removes both tokens, so a
                // failed fetch lets the ads go on just as a successful one does, and a later fetch
                // does not run this again.
                auto once = [this] {
                    IRemoteConfig& r = SdkServices::RemoteConfig();
                    r.FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(gateSuccessToken_);
                    r.FirebaseRemoteConfigFetchedFailEvent.Remove(gateFailToken_);
                    gateSuccessToken_ = gateFailToken_ = 0;
                    StartWaitForDeeplink();
                };
                gateSuccessToken_ = remote.FirebaseRemoteConfigFetchedSuccessfulEvent.Add(once);
                gateFailToken_ = remote.FirebaseRemoteConfigFetchedFailEvent.Add(once);
            }
        } else {
            StartWaitForDeeplink();
        }
    }
    UpdateSocial();
    SdkServices::AdAnalytics().TrackNoTablet();
}

// Part of each consent pass. The first pass that finds the SDK uninitialised starts it; the
// completion callback runs UpdateConsents again, which returns here to apply the privacy settings.
void QXSDK::UpdateSocial() {
    // A failing social SDK is logged and skipped: the rest of the start-up goes on.
    auto failed = [](const SocialResult& r, const char* what) {
        if (!r.ok) SdkLog::Warning(std::string("Social SDK ") + what + " failed: " + r.error);
        return !r.ok;
    };
    SocialSdk* social = SocialSdk::Current();
    if (!social) return;
    if (!socialStartBegun_ && !social->IsInitialized()) {
        // Set before Init and not taken back when Init fails, so this facade tries the
        // initialisation once.
        socialStartBegun_ = true;
        failed(social->Init(GetLocalParameter("Facebook_appId"),
                            [] {
                                // The callback holds no pointer to the facade and asks for the
                                // live one, since the object may be gone by the time the SDK
                                // answers.
                                QXSDK* sdk = Live();
                                if (!sdk) return;
                                FbInitComplete.Invoke();
                                sdk->UpdateConsents();
                            }),
               "initialisation");
    }
    // Also ends the pass that has just called Init if the SDK is not ready yet; the settings below
    // then wait for a later pass.
    if (!social->IsInitialized()) return;
    if (!privacyApplied_ && Status(ConsentType::PrivacyPolicy) == ConsentStatus::Granted) {
        // Tried again at the next update when it failed.
        if (!failed(social->SetDataProcessingOptions({}), "data processing options")) {
            privacyApplied_ = true;
        }
    }
    const ConsentStatus tracking = Status(ConsentType::AdvertisingIdentifier);
    // Has no flag, so each pass sends the current answer and a changed one gets through. Unknown
    // sends nothing.
    if (tracking != ConsentStatus::Unknown) {
        failed(social->SetAdvertiserTrackingEnabled(tracking == ConsentStatus::Granted),
               "advertiser tracking");
    }
}

void QXSDK::InitBannerMechanism() {
    banner_ = Child("BannerMechanism")->AddComponent<BannerMechanism>();
    bannerShownToken_ = banner_->BannerShown.Add([] { BannerDisplayEvent.Invoke(); });
}

void QXSDK::StartWaitForDeeplink() {
    // A consent pass and the remote-configuration handler can both arrive here, for example when
    // consent changes after the fetch has ended; only one may begin the wait.
    if (adsStartBegun_) return;
    ++deeplinkRoutineStarts_;
    StartCoroutine(WaitForDeeplinkRoutine());
}

float QXSDK::DeeplinkWaitTime() const {
    // The first key that exists decides; a value that does not parse gives the default.
    const char* key = nullptr;
    if (local_ && local_->count("deeplink_wait_time")) {
        key = "deeplink_wait_time";
    } else if (local_ && local_->count("deepling_wait_time")) {
        key = "deepling_wait_time";
    }
    // Example: with "deeplink_wait_time" set to "abc" and "deepling_wait_time" set to "3", the
    // first key is chosen and the result is 6, not 3. A value of "0" is valid and gives 0.
    if (!key) return kDefaultDeeplinkWait;
    // A negative wait is as meaningless as "NaN": the default.
    const std::optional<float> value = ParseSeconds(local_->at(key));
    return value && *value >= 0 ? *value : kDefaultDeeplinkWait;
}

engine::Routine QXSDK::WaitForDeeplinkRoutine() {
    // Raised before the first wait, so passes that come while this routine is suspended find the
    // ads start already under way.
    adsStartBegun_ = true;
    co_await engine::WaitForEndOfFrame();
    const bool waitForDeeplink = GetLocalParameter("wait_for_deeplink") == "TRUE";
    // Only a first session spends the timed wait. With "wait_for_deeplink" at "TRUE" and no wait
    // key, it waits for the end of the frame, then 6 seconds, and then looks for conversion data;
    // later sessions look right after the frame ends.
    if (firstSession_ && waitForDeeplink) {
        co_await engine::WaitForSecondsRealtime(DeeplinkWaitTime());
    }
    IAttribution& attribution = SdkServices::Attribution();
    // From here the start depends on the attribution's event, with InitializeAds as its handler.
    if (waitForDeeplink && !attribution.HasConversionData()) {
        conversionToken_ = attribution.ReceivedConversionData.Add([this] { InitializeAds(); });
    } else {
        InitializeAds();
    }
}

void QXSDK::InitializeAds() {
    // When called as the conversion handler, this removes its own subscription, so further
    // conversion reports do not come back here.
    if (conversionToken_) {
        SdkServices::Attribution().ReceivedConversionData.Remove(conversionToken_);
        conversionToken_ = 0;
    }
    // The flag is raised only once a consent service is found, and before
    // InitializationStartEvent, so that event's handlers already see InitializationComplete as
    // true. It is static and also stops a second start.
    if (!Core::GetService<IConsentService>() || initializationComplete_) return;
    initializationComplete_ = true;
    InitializationStartEvent.Invoke();
    const bool manualCaching = GetLocalParameter("manual_interstitial_caching") == "TRUE";
    IAdsProvider* provider = nullptr;
    AppLovinProvider* appLovin = nullptr;
    // The two providers are owned differently: the Huawei one by huaweiProvider_, the AppLovin one
    // by its scene object. provider_ only points at the chosen one and must not delete it.
    if (SdkServices::Device().IsHuaweiAppGallery()) {
        huaweiProvider_ = std::make_unique<HuaweiAdsProvider>();
        provider = huaweiProvider_.get();
    } else {
        appLovin = Child(kDefaultProviderName)->AddComponent<AppLovinProvider>();
        provider = appLovin;
    }
    provider_ = provider;
    // Given before Initialize, so the provider starts with the answer in place. Anything but
    // Granted, Unknown included, is passed as false.
    provider->SetConsent(Status(ConsentType::PrivacyPolicy) == ConsentStatus::Granted);
    // Wired before Initialize, so a banner shown during that call is already tracked.
    SetAdEvents();
    SdkServices::Attribution().SetAdditionalData("mediation", kMediationLabel);
    // The setting is negated: "TRUE" passes false, while a missing key or any other text passes
    // true.
    provider->Initialize(!manualCaching);
    // The mechanisms get the provider only after its Initialize call has been made.
    if (banner_) banner_->SetAdsProvider(provider);
    if (interstitial_) interstitial_->AdsProvider(provider);
    if (rewarded_) rewarded_->AdsProvider(provider);
}

// Wired as soon as the mechanisms exist: before the provider starts (consent unknown, the
// deep-link wait) cross-promotion already serves them, and those outcomes must reach the game.
void QXSDK::SetMechanismEvents() {
    // The handlers here capture nothing and use only static events and services, so their tokens
    // are not kept and Unsubscribe has nothing to do for them.
    interstitial_->InterstitialCloseEvent.Add([] { InterstitialCloseEvent.Invoke(); });
    // The placement goes to the ad analytics alone; the game's static events carry no arguments.
    interstitial_->InterstitialDisplayEvent.Add([](std::string placement) {
        SdkServices::AdAnalytics().TrackDisplay(AdType::interstitial, placement);
        InterstitialDisplayEvent.Invoke();
    });
    interstitial_->InterstitialClickEvent.Add([] { InterstitialClickEvent.Invoke(); });
    interstitial_->InterstitialFailEvent.Add([] { InterstitialFailEvent.Invoke(); });
    rewarded_->VideoCachedSuccessfulEvent.Add(
        [] { SdkServices::AdAnalytics().TrackFill(AdType::rewarded); });
    rewarded_->VideoCanceledEvent.Add([] {
        VideoCancelEvent.Invoke();
        SdkServices::AdAnalytics().TrackFill(AdType::rewarded);
    });
    rewarded_->VideoClickEvent.Add([] { VideoClickEvent.Invoke(); });
    rewarded_->VideoSuccessEvent.Add([] { VideoSuccessEvent.Invoke(); });
    rewarded_->VideoFailEvent.Add([](std::string placement) {
        SdkServices::AdAnalytics().TrackAdFail(AdType::rewarded, placement);
        VideoFailEvent.Invoke();
    });
    rewarded_->VideoDisplayEvent.Add([](std::string placement) {
        SdkServices::AdAnalytics().TrackDisplay(AdType::rewarded, placement);
        VideoDisplayEvent.Invoke();
    });
}

// The mechanisms are wired since the start; the provider reaches the game through them.
void QXSDK::SetAdEvents() {
    provider_->BannerShowEvent.Add([] {
        SdkServices::AdAnalytics().TrackDisplay(AdType::banner, "");
        BannerDisplayEvent.Invoke();
    });
}

engine::Routine QXSDK::RemoteConfigStartRoutine(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    StartRemoteConfig();
}

void QXSDK::StartRemoteConfig() {
    IRemoteConfig& remote = SdkServices::RemoteConfig();
    if (remote.FirebaseConfigInitialized()) return;
    Child("FirebaseRemoteConfig");
    // Added before Initialize, so an initialisation that finishes within that call is not missed.
    remoteInitToken_ = remote.FirebaseRemoteConfigInitializedSuccessfulEvent.Add([this] {
        IRemoteConfig& r = SdkServices::RemoteConfig();
        r.FirebaseRemoteConfigInitializedSuccessfulEvent.Remove(remoteInitToken_);
        remoteInitToken_ = 0;
        r.FetchFirebaseRemoteConfig();
        // Added once the remote configuration is ready, so each later return from the background
        // fetches again. The event is static and outlives the facade, which is why the token is
        // kept for Unsubscribe.
        backgroundFetchToken_ = BackFromBackgroundEvent.Add(
            [] { SdkServices::RemoteConfig().FetchFirebaseRemoteConfig(); });
    });
    remote.Initialize();
}

// Handles a successful fetch. It calls the failure handler only for its clean-up, which removes
// both tokens and so limits the check to one fetch; GetParameter then prefers the fetched value
// over the local one.
void QXSDK::CheckTesterOverlay() {
    OnRemoteConfigFetchFailed();
    if (GetParameter("TESTER_GUI_ON") == "TRUE") Child("TesterGUI");
}

void QXSDK::OnRemoteConfigFetchFailed() {
    IRemoteConfig& remote = SdkServices::RemoteConfig();
    remote.FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(testerToken_);
    remote.FirebaseRemoteConfigFetchedFailEvent.Remove(testerFailToken_);
    testerToken_ = testerFailToken_ = 0;
}

// Raises the event only on the step from paused to running. A first call with false raises
// nothing, as paused_ starts false; true followed by false raises it once.
void QXSDK::OnApplicationPause(bool paused) {
    const bool wasPaused = paused_;
    paused_ = paused;
    if (wasPaused && !paused) BackFromBackgroundEvent.Invoke();
}

// Used by both OnDestroy and ResetForTests. Any new handler that captures this on an event outside
// the facade needs its token removed here, or it would run on a dead object. Tokens of stages that
// never ran are still 0, so Remove has to accept that value.
void QXSDK::Unsubscribe() {
    UnsubscribeConsent();
    Core::InitializationSucceeded().Remove(coreInitToken_);
    Core::WillDeinitialize().Remove(coreDeinitToken_);
    IRemoteConfig& remote = SdkServices::RemoteConfig();
    remote.FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(testerToken_);
    remote.FirebaseRemoteConfigFetchedFailEvent.Remove(testerFailToken_);
    remote.FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(gateSuccessToken_);
    remote.FirebaseRemoteConfigFetchedFailEvent.Remove(gateFailToken_);
    remote.FirebaseRemoteConfigInitializedSuccessfulEvent.Remove(remoteInitToken_);
    BackFromBackgroundEvent.Remove(backgroundFetchToken_);
    if (conversionToken_)
        SdkServices::Attribution().ReceivedConversionData.Remove(conversionToken_);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the complete types.
QXSDK::~QXSDK() = default;

void QXSDK::OnDestroy() {
    Unsubscribe();
    conversion_.reset();
    // Only the current facade sets destroyed_. One that ResetForTests has already let go can be
    // destroyed later without blocking its successor.
    if (instance_.get() == this) {
        destroyed_ = true;
        instance_ = nullptr;
    }
}

void QXSDK::ResetForTests() {
    // The old object is not destroyed here, only cut off from its events, so it does not react
    // alongside the facade the next test builds.
    if (QXSDK* live = instance_.get()) {
        live->Unsubscribe();
        live->conversion_.reset();
    }
    instance_ = nullptr;
    destroyed_ = false;
    initializationComplete_ = false;
    localBytesForTests_.reset();
    // These events are static and would carry handlers from one test into the next; a new static
    // event belongs in this list too.
    for (engine::Event<>* e :
         {&VideoSuccessEvent, &VideoFailEvent, &VideoCancelEvent, &VideoDisplayEvent,
          &VideoClickEvent, &InterstitialCloseEvent, &InterstitialDisplayEvent,
          &InterstitialClickEvent, &InterstitialFailEvent, &InitializationStartEvent,
          &BannerDisplayEvent, &BackFromBackgroundEvent, &LoginInGCSuccessfullEvent,
          &LoginInGCFailEvent, &LoggedOutGC, &FbInitComplete}) {
        e->Clear();
    }
}

// Can start the facade through Instance. Callers cannot tell a missing key from an empty value, as
// both give empty text.
std::string QXSDK::GetLocalParameter(const std::string& key) {
    QXSDK* sdk = Instance();
    if (!sdk || !sdk->local_) return {};
    auto it = sdk->local_->find(key);
    return it == sdk->local_->end() ? std::string() : it->second;
}

std::string QXSDK::GetParameter(const std::string& key) {
    std::string remote = SdkServices::RemoteConfig().GetValueForKey(key);
    // An empty remote value cannot override a local one: remote "5" with local "3" gives "5",
    // while an empty remote value gives "3".
    if (!remote.empty()) return remote;
    return GetLocalParameter(key);
}

void QXSDK::ShowInterstitial(const std::string& placement) {
    QXSDK* sdk = Live();
    if (!sdk || !sdk->interstitial_ || sdk->noAds_) return;
    // The banner hears of a full-screen ad only when one is ready, and before it is shown. The
    // show call follows either way, which leaves an ad that is not ready to the mechanism.
    if (sdk->interstitial_->IsInterstitialReady(placement) && sdk->banner_) {
        sdk->banner_->FullscreenAdShowed();
    }
    sdk->interstitial_->ShowInterstitial(placement);
}

bool QXSDK::IsInterstitialReady(const std::string& placement) {
    QXSDK* sdk = Live();
    return sdk && sdk->interstitial_ && sdk->interstitial_->IsInterstitialReady(placement);
}

void QXSDK::StartCachingInterstitial() {
    QXSDK* sdk = Live();
    // provider_ is null until InitializeAds has chosen one, so earlier calls do nothing.
    if (!sdk || !sdk->provider_ || sdk->noAds_) return;
    sdk->provider_->StartCachingInterstitial();
}

void QXSDK::ShowRewarded(const std::string& placement) {
    QXSDK* sdk = Live();
    // noAds_ is not tested here: DisableAds stops interstitials and banner calls, while rewarded
    // ads stay available.
    if (!sdk || !sdk->rewarded_) return;
    if (sdk->rewarded_->IsRewardedReady(placement) && sdk->banner_) {
        sdk->banner_->FullscreenAdShowed();
    }
    sdk->rewarded_->ShowRewarded(placement);
}

bool QXSDK::IsRewardedReady(const std::string& placement) {
    QXSDK* sdk = Live();
    return sdk && sdk->rewarded_ && sdk->rewarded_->IsRewardedReady(placement);
}

bool QXSDK::IsRewardedShowed() {
    QXSDK* sdk = Live();
    return sdk && sdk->rewarded_ && sdk->rewarded_->IsRewardedShowed();
}

void QXSDK::TrackNoRewardedVideo(const std::string& placement) {
    if (Live()) SdkServices::AdAnalytics().TrackAdFail(AdType::rewarded, placement);
}

void QXSDK::ShowBanner() {
    QXSDK* sdk = Live();
    if (!sdk || !sdk->banner_ || sdk->noAds_) return;
    sdk->banner_->ShowBanner();
}

void QXSDK::HideBanner() {
    QXSDK* sdk = Live();
    if (!sdk || !sdk->banner_ || sdk->noAds_) return;
    sdk->banner_->HideBanner(true);
}

void QXSDK::DisableAds(bool save) {
    // Stored even without a live facade, because Begin reads the key at the next start. Without
    // save, the switch lasts only as long as the current facade.
    if (save) engine::PlayerPrefs::SetInt(kNoAdsKey, 1);
    if (QXSDK* sdk = Live()) sdk->noAds_ = true;
}

void QXSDK::SendEvent(const std::string& name) {
    if (Live()) SdkServices::Analytics().LogEvent(name);
}

void QXSDK::SendEvent(const std::string& name, const EventParams& parameters) {
    if (Live()) SdkServices::Analytics().LogEvent(name, parameters);
}

void QXSDK::SetProperty(const std::string& name, const std::string& value) {
    if (Live()) SdkServices::Analytics().SetUserProperty(name, value);
}

void QXSDK::RegisterNotification() {
    if (Live()) SdkServices::Analytics().RegisterForNotifications();
}

std::string QXSDK::GetAppId() {
    // Unlike the calls around it, this can start the facade, since it goes through
    // GetLocalParameter.
    return GetLocalParameter("appId");
}

std::string QXSDK::GetDeviceRegion() {
    QXSDK* sdk = Live();
    if (!sdk) return {};
    // Begin creates this child but adds no component to it itself, so both the object and the
    // component are checked before use.
    engine::Transform* child = sdk->transform()->Find("DeviceRegionMechanism");
    auto* region = child ? child->gameObject()->GetComponent<DeviceRegionMechanism>() : nullptr;
    return region ? region->GetDeviceLocalization() : std::string();
}

void QXSDK::ShowWifiSettings() {
    namespace contract = platform::android::contract;
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return;
    // The handles release the activity and the intent when they go, also after a failure.
    const platform::android::JavaRef activity = AndroidNativeUtils::CurrentActivity();
    if (!activity) {
        SdkLog::Warning("Wi-Fi settings: no current activity");
        return;
    }
    const auto intent =
        bridge->New(contract::kIntentClass, {std::string(contract::kWifiSettingsAction)});
    // A call that succeeded but returned no object stops here as well, so startActivity is not
    // given an empty intent.
    if (AndroidNativeUtils::Failed(intent, "Wi-Fi settings intent") || !intent.object()) return;
    AndroidNativeUtils::Failed(bridge->Call(activity, "startActivity", {intent.value}),
                               "Wi-Fi settings");
}

IPushMessaging* QXSDK::FirebaseMessaging() {
    return Core::GetService<IPushMessaging>();
}

CrashReportingService* QXSDK::FirebaseCrashlytics() {
    return Core::GetService<CrashReportingService>();
}

namespace {

// Shared by the wrappers below; the argument only names the skipped call in the warning.
CrashReportingService* Crashes(const char* what) {
    CrashReportingService* crashes = QXSDK::FirebaseCrashlytics();
    if (!crashes) SdkLog::Warning(std::string("No crash reporting service; ") + what + " skipped");
    return crashes;
}

}  // namespace

void QXSDK::CrashlyticsLogException(const std::string& type, const std::string& message) {
    if (auto* c = Crashes("LogException")) c->LogException(type, message);
}
void QXSDK::CrashlyticsLogMessage(const std::string& message) {
    if (auto* c = Crashes("LogMessage")) c->LogMessage(message);
}
void QXSDK::CrashlyticsSetUserId(const std::string& id) {
    if (auto* c = Crashes("SetUserId")) c->SetUserId(id);
}
void QXSDK::CrashlyticsSetCustomKey(const std::string& key, const std::string& value) {
    if (auto* c = Crashes("SetCustomKey")) c->SetCustomKey(key, value);
}
void QXSDK::CrashlyticsSetCustomKey(const std::string& key, const char* value) {
    // Null becomes empty text. Without this overload a literal would pick the bool version,
    // because C++ ranks the pointer-to-bool conversion above building a std::string.
    CrashlyticsSetCustomKey(key, std::string(value ? value : ""));
}
void QXSDK::CrashlyticsSetCustomKey(const std::string& key, bool value) {
    if (auto* c = Crashes("SetCustomKey")) c->SetCustomKey(key, value);
}
void QXSDK::CrashlyticsSetCustomKey(const std::string& key, float value) {
    if (auto* c = Crashes("SetCustomKey")) c->SetCustomKey(key, value);
}
void QXSDK::CrashlyticsSetCustomKey(const std::string& key, int32_t value) {
    if (auto* c = Crashes("SetCustomKey")) c->SetCustomKey(key, value);
}
void QXSDK::SetCrashlyticsCollectionEnabled(bool on) {
    if (auto* c = Crashes("SetCrashlyticsCollectionEnabled")) c->SetCrashCollectionEnabled(on);
}

std::shared_ptr<ConsentTask> QXSDK::ShowConsent() {
    if (auto* consent = Core::GetService<IConsentService>()) {
        return consent->AskForConsentAsync(ConsentType::PrivacyPolicy | ConsentType::Analytics);
    }
    // Without the service the caller still gets a task, already failed, and not a null pointer.
    auto task = std::make_shared<ConsentTask>();
    task->Fail("no consent service");
    return task;
}

void QXSDK::SetReviewMode(bool on) {
    QXSDK* sdk = Live();
    // Passing false undoes nothing, and the prompt is tried once per facade.
    if (!sdk || !on || sdk->identifierPromptAsked_) return;
    // "false" in any letter case keeps the prompt off; a missing or different value allows it.
    if (UpperAscii(GetParameter("QXSDK_SHOW_IDFA_POPUP")) == "FALSE") return;
    sdk->identifierPromptAsked_ = true;
    auto* consent = Core::GetService<IConsentService>();
    if (!consent ||
        consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Denied) {
        return;
    }
    consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier)
        ->OnComplete([](const ConsentTask& task) {
            if (task.failed()) SdkLog::Error("Error while showing popup");
        });
}

}  // namespace qxsdk
