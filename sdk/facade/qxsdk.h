#pragma once
// The publisher SDK's facade: a singleton scene object "QXSDK" that builds the SDK's object
// tree, reads the local configuration, waits for the user's consent before it starts
// attribution, analytics collection and remote configuration, then starts the ads provider and
// wires it and the mechanisms to the ad analytics and to its own static events.
//
// Only Instance, GetLocalParameter and GetParameter start the facade when it is absent; the ad
// and analytics operations act on the live facade and do nothing without it. Once its object is
// destroyed every operation answers none, false or empty text.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "platform/vantrel/consent_service.h"
#include "sdk/analytics/event_params.h"

namespace qxsdk {

class IAdsProvider;
class InterstitialMechanism;
class RewardedMechanism;
class BannerMechanism;
class ConversionValueMechanism;
class CrashReportingService;
class IPushMessaging;

class QXSDK : public engine::Behaviour {
public:
    static constexpr const char* kFirstSessionKey = "QXSDK_FIRST_SESSION";
    static constexpr const char* kNoAdsKey = "QXSDK_NO_ADS";
    static constexpr const char* kDefaultProviderName = "AppLovinProvider";
    static constexpr const char* kMediationLabel = "AL";
    static constexpr float kDefaultDeeplinkWait = 6;

    // Events, raised on the main thread.
    static inline engine::Event<> VideoSuccessEvent;
    static inline engine::Event<> VideoFailEvent;
    static inline engine::Event<> VideoCancelEvent;
    static inline engine::Event<> VideoDisplayEvent;
    static inline engine::Event<> VideoClickEvent;
    static inline engine::Event<> InterstitialCloseEvent;
    static inline engine::Event<> InterstitialDisplayEvent;
    static inline engine::Event<> InterstitialClickEvent;
    static inline engine::Event<> InterstitialFailEvent;
    static inline engine::Event<> InitializationStartEvent;
    static inline engine::Event<> BannerDisplayEvent;
    static inline engine::Event<> BackFromBackgroundEvent;
    static inline engine::Event<> LoginInGCSuccessfullEvent;  // never raised here
    static inline engine::Event<> LoginInGCFailEvent;         // never raised here
    static inline engine::Event<> LoggedOutGC;                // never raised here
    static inline engine::Event<> FbInitComplete;

    // The facade, started when there is none yet; none once destroyed.
    static QXSDK* Instance();
    // The live facade without starting one.
    static QXSDK* Live();
    static bool InitializationComplete() { return initializationComplete_; }
    static void StartQXSDK();

    static std::string GetLocalParameter(const std::string& key);
    // The remote value when it is not empty, else the local one.
    static std::string GetParameter(const std::string& key);

    static void ShowInterstitial(const std::string& placement);
    static bool IsInterstitialReady(const std::string& placement);
    static void StartCachingInterstitial();
    static void ShowRewarded(const std::string& placement);
    static bool IsRewardedReady(const std::string& placement);
    static bool IsRewardedShowed();
    static void TrackNoRewardedVideo(const std::string& placement);
    static void ShowBanner();
    static void HideBanner();
    static void DisableAds(bool save);

    static void SendEvent(const std::string& name);
    static void SendEvent(const std::string& name, const EventParams& parameters);
    static void SetProperty(const std::string& name, const std::string& value);
    static void RegisterNotification();
    static std::string GetAppId();
    // The device's country as an ISO alpha-2 code; empty text without the facade.
    static std::string GetDeviceRegion();
    // Opens the device's Wi-Fi settings; a failure is logged and the call does nothing.
    static void ShowWifiSettings();
    // Asks for the privacy-policy and analytics consents together.
    static std::shared_ptr<Vantrel::Privacy::ConsentTask> ShowConsent();
    static void SetReviewMode(bool on);

    // The framework's push messaging and crash reporting services; none when it has none.
    static IPushMessaging* FirebaseMessaging();
    static CrashReportingService* FirebaseCrashlytics();
    // The crash reporting service's calls; without the service each is logged and skipped.
    static void CrashlyticsLogException(const std::string& type, const std::string& message);
    static void CrashlyticsLogMessage(const std::string& message);
    static void CrashlyticsSetUserId(const std::string& id);
    static void CrashlyticsSetCustomKey(const std::string& key, const std::string& value);
    // A text literal is a text value, not a bool.
    static void CrashlyticsSetCustomKey(const std::string& key, const char* value);
    static void CrashlyticsSetCustomKey(const std::string& key, bool value);
    static void CrashlyticsSetCustomKey(const std::string& key, float value);
    static void CrashlyticsSetCustomKey(const std::string& key, int32_t value);
    static void SetCrashlyticsCollectionEnabled(bool on);

    ~QXSDK() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Parts of the live facade, for the mechanisms and tests.
    InterstitialMechanism* interstitialMechanism() const;
    RewardedMechanism* rewardedMechanism() const;
    BannerMechanism* bannerMechanism() const;
    IAdsProvider* adsProvider() const { return provider_; }
    bool firstSession() const { return firstSession_; }
    bool noAds() const { return noAds_; }
    bool hasAttributionProvider() const { return attributionCreated_; }
    bool hasLocalConfiguration() const { return local_.has_value(); }
    int deeplinkRoutineStarts() const { return deeplinkRoutineStarts_; }
    bool socialStartBegun() const { return socialStartBegun_; }
    bool privacyApplied() const { return privacyApplied_; }

    // Tests give the local configuration's bytes before the facade starts (none: the asset).
    static void SetLocalConfigurationForTests(std::optional<std::vector<uint8_t>> bytes) {
        localBytesForTests_ = std::move(bytes);
    }
    // Forgets the static state and every event's handlers (tests build a fresh SDK).
    static void ResetForTests();

private:
    void Begin();
    engine::GameObject* Child(const char* name);
    void UpdateConsents();
    void SubscribeConsent();
    void UnsubscribeConsent();
    Vantrel::Privacy::ConsentStatus Status(Vantrel::Privacy::ConsentType type) const;
    void StartWaitForDeeplink();
    engine::Routine WaitForDeeplinkRoutine();
    float DeeplinkWaitTime() const;
    void InitializeAds();
    void InitBannerMechanism();
    void UpdateSocial();
    void SetMechanismEvents();
    void SetAdEvents();
    engine::Routine RemoteConfigStartRoutine(float delay);
    void StartRemoteConfig();
    void CheckTesterOverlay();
    void OnRemoteConfigFetchFailed();
    void Unsubscribe();

    static inline engine::Ref<QXSDK> instance_;
    static inline bool destroyed_ = false;
    static inline bool initializationComplete_ = false;
    static inline std::optional<std::vector<uint8_t>> localBytesForTests_;

    std::optional<std::map<std::string, std::string>> local_;
    std::unique_ptr<ConversionValueMechanism> conversion_;
    std::unique_ptr<IAdsProvider> huaweiProvider_;  // a plain object, unlike the default one
    IAdsProvider* provider_ = nullptr;
    engine::Ref<InterstitialMechanism> interstitial_;
    engine::Ref<RewardedMechanism> rewarded_;
    engine::Ref<BannerMechanism> banner_;
    bool paused_ = false;
    bool firstSession_ = false;
    bool noAds_ = false;
    bool adsStartBegun_ = false;
    bool consentApplied_ = false;
    bool privacyApplied_ = false;
    bool socialStartBegun_ = false;
    bool identifierPromptAsked_ = false;
    bool attributionCreated_ = false;
    bool waitingForRemoteConfig_ = false;
    bool remoteConfigStarted_ = false;
    int deeplinkRoutineStarts_ = 0;

    engine::EventToken consentToken_ = 0;
    engine::EventToken coreInitToken_ = 0;
    engine::EventToken coreDeinitToken_ = 0;
    engine::EventToken testerToken_ = 0, testerFailToken_ = 0;
    engine::EventToken gateSuccessToken_ = 0, gateFailToken_ = 0;
    engine::EventToken conversionToken_ = 0;
    engine::EventToken remoteInitToken_ = 0;
    engine::EventToken backgroundFetchToken_ = 0;
    engine::EventToken bannerShownToken_ = 0;
};

}  // namespace qxsdk
