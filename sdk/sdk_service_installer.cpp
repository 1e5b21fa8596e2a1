#include "sdk/sdk_service_installer.h"

#include "platform/vantrel/core.h"
#include "sdk/ad_impression_tracker.h"
#include "sdk/analytics_bridge.h"
#include "sdk/analytics_tracker.h"
#include "sdk/android_native_utils.h"
#include "sdk/conversion_value_mechanism.h"
#include "sdk/firebase_manager.h"
#include "sdk/firebase_remote_config.h"
#include "sdk/sdk_services.h"

namespace qxsdk {

namespace {

class RemoteConfigService : public IRemoteConfig {
public:
    RemoteConfigService() {
        FirebaseRemoteConfig::FirebaseRemoteConfigInitializedSuccessfulEvent.Add(
            [this] { FirebaseRemoteConfigInitializedSuccessfulEvent.Invoke(); });
        FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Add(
            [this] { FirebaseRemoteConfigFetchedSuccessfulEvent.Invoke(); });
        FirebaseRemoteConfig::FirebaseRemoteConfigFetchedFailEvent.Add(
            [this] { FirebaseRemoteConfigFetchedFailEvent.Invoke(); });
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
};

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
        if (auto* t = AdImpressionTracker::Instance())
            t->TrackImpression(&impression, mediation, revenue);
    }
};

class DeviceService : public IDeviceServices {
public:
    void SetCrashlyticsCollectionEnabled(bool on) override {
        if (auto* bridge = AndroidNativeUtils::Bridge()) {
            AndroidNativeUtils::Failed(bridge->CallStatic("com.velcaro.sdk.firebase.FCrashlytics",
                                                          "setCrashlyticsCollectionEnabled", {on}),
                                       "Crash collection");
        }
    }
    bool IsHuaweiAppGallery() const override {
        return AndroidNativeUtils::GetStore() == AppStore::HuaweiAppGallery;
    }
};

void SetUpChild(const std::string& name, engine::GameObject* child) {
    if (name == "FirebaseManager") {
        child->AddComponent<FirebaseManager>();
    } else if (name == "AnalyticsTracker") {
        child->AddComponent<AnalyticsTracker>();
    } else if (name == "FirebaseRemoteConfig") {
        child->AddComponent<FirebaseRemoteConfig>();
    } else if (name == "AdImpressionTracker") {
        child->AddComponent<AdImpressionTracker>()->Initialize();
    }
}

}  // namespace

void SdkServiceInstaller::Install() {
    SdkServices::SetRemoteConfig(std::make_shared<RemoteConfigService>());
    SdkServices::SetAnalytics(std::make_shared<AnalyticsService>());
    SdkServices::SetAdAnalytics(std::make_shared<AdAnalyticsService>());
    SdkServices::SetImpressions(std::make_shared<ImpressionService>());
    SdkServices::SetDevice(std::make_shared<DeviceService>());
    SdkServices::SetChildSetup(&SetUpChild);
}

void SdkServiceInstaller::StartFramework() {
    Install();
    Vantrel::Core::Initialize();
}

void SdkServiceInstaller::ResetForTests() {
    AndroidNativeUtils::ResetForTests();
    FirebaseManager::ResetForTests();
    FirebaseRemoteConfig::ResetForTests();
    AnalyticsTracker::ResetForTests();
    AdImpressionTracker::ResetForTests();
    ConversionValueMechanism::ResetForTests();
}

}  // namespace qxsdk
