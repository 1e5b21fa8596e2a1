/*
 * Adapts the SDK's static bridges and singleton components to the interfaces that SdkServices
 * hands out, then starts the framework on top of them. The adapters hold almost no state: a call
 * goes to a static class or to the component instance found at that moment, so an adapter can be
 * installed before its component exists. Install also registers SetUpChild, which puts those
 * components on child objects chosen by name. StartFramework runs Install first, then registers
 * the push, crash and consent services, and initialises the framework last.
 */
#include "sdk/services/sdk_service_installer.h"

#include "platform/vantrel/core.h"
#include "sdk/ads/ad_impression_tracker.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/analytics/analytics_tracker.h"
#include "sdk/analytics/apps_flyer_provider.h"
#include "sdk/analytics/conversion_value_mechanism.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/facade/tester_gui.h"
#include "sdk/services/crash_reporting_service.h"
#include "sdk/services/device_region_mechanism.h"
#include "sdk/services/firebase_remote_config.h"
#include "sdk/services/push_messaging_service.h"
#include "sdk/services/sdk_services.h"
#include "sdk/services/whitelist_mechanism.h"

namespace qxsdk {

namespace {

// Relays the component's static events to the static events of IRemoteConfig. Both ends are
// static, so the handlers need only the liveness flag and not the service itself.
class RemoteConfigService : public IRemoteConfig {
public:
    // The component's events outlive this service when a second Install replaces it: each
    // forwarder checks that its service still lives, so the seam hears every event once.
    RemoteConfigService() {
        // The handlers must capture a weak pointer: a shared copy kept inside the static event
        // would hold the flag alive after the service is gone, and the expired check would never
        // stop the old forwarder.
        std::weak_ptr<bool> alive = alive_;
        FirebaseRemoteConfig::FirebaseRemoteConfigInitializedSuccessfulEvent.Add([alive] {
            if (!alive.expired())
                IRemoteConfig::FirebaseRemoteConfigInitializedSuccessfulEvent.Invoke();
        });
        FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Add([alive] {
            if (!alive.expired())
                IRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Invoke();
        });
        FirebaseRemoteConfig::FirebaseRemoteConfigFetchedFailEvent.Add([alive] {
            if (!alive.expired()) IRemoteConfig::FirebaseRemoteConfigFetchedFailEvent.Invoke();
        });
    }
    std::string GetValueForKey(const std::string& key) const override {
        return FirebaseRemoteConfig::GetValueForKey(key);
    }
    bool FirebaseConfigInitialized() const override {
        return FirebaseRemoteConfig::FirebaseConfigInitialized();
    }
    bool FirebaseConfigFetched() const override {
        return FirebaseRemoteConfig::FirebaseConfigFetched();
    }
    void Initialize() override { FirebaseRemoteConfig::Initialize(); }
    void FetchFirebaseRemoteConfig() override { FirebaseRemoteConfig::FetchFirebaseRemoteConfig(); }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AnalyticsService : public IAnalytics {
public:
    void LogEvent(const std::string& name) override { AnalyticsBridge::LogEvent(name); }
    void LogEvent(const std::string& name, const EventParams& params) override {
        AnalyticsBridge::LogEvent(name, params);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        AnalyticsBridge::SetUserProperty(name, value);
    }
    void SetAnalyticsConsent(bool consent) override {
        AnalyticsBridge::SetAnalyticsConsent(consent);
    }
    void RequestAppInstanceId() override { AnalyticsBridge::RequestAppInstanceId(); }
    void RegisterForNotifications() override { AnalyticsBridge::RegisterForNotifications(); }
};

// Looks the tracker up on each call, since it is a component that may not exist yet or may already
// be gone. Without one the call is dropped, not queued for later.
class AdAnalyticsService : public IAdAnalytics {
public:
    void TrackFill(AdType type) override {
        if (auto* t = AnalyticsTracker::Instance()) t->TrackFill(type);
    }
    void TrackDisplay(AdType type, const std::string& placement) override {
        if (auto* t = AnalyticsTracker::Instance()) t->TrackDisplay(type, placement);
    }
    void TrackAdFail(AdType type, const std::string& placement) override {
        if (auto* t = AnalyticsTracker::Instance()) t->TrackAdFail(type, placement);
    }
    void TrackNoTablet() override {
        if (auto* t = AnalyticsTracker::Instance()) t->TrackNoTablet();
    }
};

class ImpressionService : public IImpressionTracker {
public:
    void TrackImpression(const std::map<std::string, std::string>& impression,
                         const std::string& mediation, std::optional<double> revenue) override {
        // The tracker takes the map by pointer; the address of a reference is never null here.
        // Revenue stays optional, so an unknown amount remains distinct from zero.
        if (auto* t = AdImpressionTracker::Instance())
            t->TrackImpression(&impression, mediation, revenue);
    }
};

class AttributionService : public IAttribution {
public:
    void Initialize(const std::string& appId, const std::string& devKey, bool consent) override {
        AppsFlyerProvider* p = AppsFlyerProvider::Instance();
        // Without a provider nothing is stored or subscribed, so a later call has to pass the id,
        // key and consent again.
        if (!p) return;
        // Consent goes in before Initialize, so the provider already has the answer when it
        // starts.
        p->SetConsent(consent);
        // The provider may outlive this service (a second Install replaces it).
        std::weak_ptr<bool> alive = alive_;
        // Subscribed before the provider starts, so data reported during its Initialize is not
        // missed. The handler uses this, which the flag guards: alive_ is a member of the derived
        // class and is destroyed before the base's ReceivedConversionData.
        p->ReceivedConversionData.Add([this, alive] {
            if (!alive.expired()) ReceivedConversionData.Invoke();
        });
        p->Initialize(appId, devKey);
    }
    bool HasConversionData() const override {
        AppsFlyerProvider* p = AppsFlyerProvider::Instance();
        // A missing provider reads the same as one that has no conversion data yet.
        return p && p->HasConversionData();
    }
    void SetAdditionalData(const std::string& key, const std::string& value) override {
        if (AppsFlyerProvider* p = AppsFlyerProvider::Instance()) p->SetAdditionalData(key, value);
    }
    std::string DeviceId() const override {
        AppsFlyerProvider* p = AppsFlyerProvider::Instance();
        return p ? p->DeviceId() : std::string();
    }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class DeviceService : public IDeviceServices {
public:
    void SetCrashlyticsCollectionEnabled(bool on) override {
        CrashReportingService plugin;  // its calls work without initialisation
        plugin.SetCrashCollectionEnabled(on);
    }
    bool IsHuaweiAppGallery() const override {
        return AndroidNativeUtils::GetStore() == AppStore::HuaweiAppGallery;
    }
};

// Names are matched exactly, and an unknown name leaves the child empty without a report, so a
// child renamed elsewhere must be renamed here too. SdkServices::SetUpChild filters out a null
// child before calling. Every matching call adds a component, so a child should be handed over
// once.
void SetUpChild(const std::string& name, engine::GameObject* child) {
    if (name == "FirebaseManager") {
        child->AddComponent<FirebaseManager>();
    } else if (name == "AnalyticsTracker") {
        child->AddComponent<AnalyticsTracker>();
    } else if (name == "FirebaseRemoteConfig") {
        child->AddComponent<FirebaseRemoteConfig>();
    } else if (name == "TesterGUI") {
        child->AddComponent<TesterGUI>();
    } else if (name == "DeviceRegionMechanism") {
        child->AddComponent<DeviceRegionMechanism>();
    } else if (name == "WhitelistMechanism") {
        child->AddComponent<WhitelistMechanism>();
    } else if (name == "AppsFlyerProvider") {
        child->AddComponent<AppsFlyerProvider>();
    } else if (name == "AdImpressionTracker") {
        // The one component that is also initialised here; the others are only added.
        child->AddComponent<AdImpressionTracker>()->Initialize();
    }
}

}  // namespace

// Replaces whatever the seams held before. The old service is freed once its last shared pointer
// goes, which also expires its liveness flag and silences its forwarders.
void SdkServiceInstaller::Install() {
    SdkServices::SetRemoteConfig(std::make_shared<RemoteConfigService>());
    SdkServices::SetAnalytics(std::make_shared<AnalyticsService>());
    SdkServices::SetAdAnalytics(std::make_shared<AdAnalyticsService>());
    SdkServices::SetImpressions(std::make_shared<ImpressionService>());
    SdkServices::SetDevice(std::make_shared<DeviceService>());
    SdkServices::SetAttribution(std::make_shared<AttributionService>());
    SdkServices::SetChildSetup(&SetUpChild);
}

void SdkServiceInstaller::StartFramework(const FrameworkOptions& options) {
    using Vantrel::Privacy::ConsentService;
    using Vantrel::Privacy::ConsentStatus;
    using Vantrel::Privacy::ConsentType;
    using Vantrel::Privacy::IConsentService;
    // A second start (the game scene loaded again) keeps the running framework and services.
    if (Vantrel::Core::IsInitialized()) return;
    // Runs before the framework is initialised, so code that reacts to the initialisation finds
    // these services in the seams and not the recording defaults.
    Install();
    // A push service registered earlier is kept, and then it is not initialised again here. The
    // crash service below follows the same rule.
    if (!Vantrel::Core::GetService<IPushMessaging>()) {
        auto push = std::make_shared<PushMessagingService>();
        // The explicit template argument registers the object under the interface, the type the
        // check above looks up; deduction would give PushMessagingService instead.
        Vantrel::Core::RegisterService<IPushMessaging>(push);
        push->Initialize();
    }
    if (!Vantrel::Core::GetService<CrashReportingService>()) {
        auto crash = std::make_shared<CrashReportingService>();
        Vantrel::Core::RegisterService(crash);
        crash->Initialize();
    }
    // The consent service exists before the framework reports its initialisation, so the first
    // run's prompt is open when the SDK first reads the answers.
    if (!Vantrel::Core::GetService<IConsentService>())
        Vantrel::Core::RegisterService<IConsentService>(std::make_shared<ConsentService>());
    IConsentService* consent = Vantrel::Core::GetService<IConsentService>();
    // The registered consent service may be another implementation, so the script is passed on
    // only when the cast succeeds. It is set before the question below, so that it is in place
    // when the prompt opens.
    if (auto* ours = dynamic_cast<ConsentService*>(consent); ours && options.consentScript)
        ours->SetScript(options.consentScript);
    // One unknown answer is enough to ask for both: with PrivacyPolicy answered and Analytics
    // still Unknown, the prompt covers the two again. The request is not waited for, so the
    // framework is initialised even while the prompt is open.
    if (options.askForConsent &&
        (consent->GetConsentStatus(ConsentType::PrivacyPolicy) == ConsentStatus::Unknown ||
         consent->GetConsentStatus(ConsentType::Analytics) == ConsentStatus::Unknown)) {
        consent->AskForConsentAsync(ConsentType::PrivacyPolicy | ConsentType::Analytics);
    }
    Vantrel::Core::Initialize();
}

// Calls the resets of the concrete classes. The installed seams, the child setup and the handlers
// on IRemoteConfig's events are dropped by SdkServices::ResetForTests, which a test calls as well
// for a full reset.
void SdkServiceInstaller::ResetForTests() {
    AndroidNativeUtils::ResetForTests();
    FirebaseManager::ResetForTests();
    FirebaseRemoteConfig::ResetForTests();
    AnalyticsTracker::ResetForTests();
    AdImpressionTracker::ResetForTests();
    ConversionValueMechanism::ResetForTests();
    TesterGUI::ResetForTests();
}

}  // namespace qxsdk
