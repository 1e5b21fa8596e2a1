/*
 * Gives each test an SDK that starts from nothing and moves only when the test steps the engine.
 * Statics are cleared around every test, SetUp then supplies an empty store and the shipped
 * configuration, and a test may replace that configuration before it starts anything. Starting
 * goes in a fixed order: consent and cross promotion services are registered, known consent
 * answers are stored, the framework is initialized, and only then is the bridge object added.
 * After that, time passes solely through Frame and Seconds.
 */
#pragma once
// A fresh publisher SDK in a headless engine: every static of the SDK and of the framework
// reset, an in-memory store, the local configuration given as a map, the simulated network
// reached through the engine, and frames of a fixed real step.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/app/application.h"
#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "library/sound/sound_manager.h"
#include "library/sound/sound_manager_builder.h"
#include "platform/mediation/ad_network.h"
#include "platform/plist/property_list.h"
#include "platform/vantrel/consent_service.h"
#include "platform/vantrel/core.h"
#include "platform/vantrel/cross_promo_service.h"
#include "platform/vantrel/log.h"
#include "sdk/android/native_proxy_utility.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/facade/qxsdk_manager.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk::testing {

// The shipped configuration's keys with their dummy values.
inline std::map<std::string, std::string> ShippedConfiguration() {
    // Flags and numbers are texts here as well, because PlistBytes writes each value as a plist
    // string.
    return {{"QX_MidCore", "FALSE"},
            {"initialize_after_remote_config", "FALSE"},
            {"manual_interstitial_caching", "FALSE"},
            {"wait_for_deeplink", "FALSE"},
            {"deeplink_wait_time", "6"},
            {"delay_for_remote_config", "0"},
            {"AppsFlyer_appId", "sim-attribution-app"},
            {"AppsFlyer_devKey", "sim-attribution-key"},
            {"appId", "sim-app"},
            {"AppLovin_id", "sim-sdk-key"},
            {"applovin_interstitial_id", "sim-interstitial-1"},
            {"applovin_video_id", "sim-rewarded-1"},
            {"applovin_banner_id", "sim-banner-1"}};
}

// Builds a flat dictionary of strings and serializes it, so the SDK gets its configuration as
// plist bytes and has to parse them.
inline std::vector<uint8_t> PlistBytes(const std::map<std::string, std::string>& values,
                                       platform::PlistFormat format = platform::PlistFormat::Xml) {
    platform::PlistValue root = platform::PlistValue::MakeDictionary();
    for (const auto& [k, v] : values)
        root.Set(k, platform::PlistValue::String(v));
    return platform::PropertyList::Write(root, format);
}

inline void ResetStatics() {
    QXSDK::ResetForTests();
    QXSDKManager::ResetForTests();
    SdkServices::ResetForTests();
    NativeProxyUtility::ResetForTests();
    Vantrel::Core::ResetForTests();
    Vantrel::Log::ResetForTests();
}

class SdkTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.05f;

    // Cleared on both sides: before, against state left by tests without this fixture, and after,
    // for those that follow. The destructor's body runs before the members are destroyed, so the
    // engine still exists during the reset.
    SdkTest() { ResetStatics(); }
    ~SdkTest() override { ResetStatics(); }

    void SetUp() override {
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
        engine::Application::state().version = "1.0";
        network = platform::mediation::AdNetwork::Current();
        SetConfiguration(ShippedConfiguration());
    }

    // Replaces the whole configuration. To change one key, start from a copy of
    // ShippedConfiguration, or the other keys are gone.
    void SetConfiguration(const std::map<std::string, std::string>& values) {
        QXSDK::SetLocalConfigurationForTests(PlistBytes(values));
    }

    // The framework with its services; the consent answers already stored when given.
    void StartFramework(Vantrel::Privacy::ConsentStatus privacy,
                        Vantrel::Privacy::ConsentStatus analytics) {
        auto consent = std::make_shared<Vantrel::Privacy::ConsentService>();
        Vantrel::Core::RegisterService<Vantrel::Privacy::IConsentService>(consent);
        // A plain pointer without ownership; it is valid only as long as the registered service
        // lives.
        consentService = consent.get();
        crossPromo = std::make_shared<Vantrel::CrossPromo::CrossPromoService>();
        Vantrel::Core::RegisterService(crossPromo);
        // Unknown stands for a question not yet answered, so nothing is stored for it. The answers
        // go in before Initialize so that the framework finds them at its start.
        if (privacy != Vantrel::Privacy::ConsentStatus::Unknown)
            consent->SetConsentStatus(Vantrel::Privacy::ConsentType::PrivacyPolicy, privacy);
        if (analytics != Vantrel::Privacy::ConsentStatus::Unknown)
            consent->SetConsentStatus(Vantrel::Privacy::ConsentType::Analytics, analytics);
        Vantrel::Core::Initialize();
    }

    // A bridge in the scene, as the game scene has one.
    QXSDKManager* AddBridge() {
        return engine::GameObject::Create("QXSDKManager")->AddComponent<QXSDKManager>();
    }

    // The whole SDK up with granted consent, the ads started and both ads loaded.
    QXSDKManager* StartAll() {
        StartFramework(Vantrel::Privacy::ConsentStatus::Granted,
                       Vantrel::Privacy::ConsentStatus::Granted);
        QXSDKManager* bridge = AddBridge();
        // Fifty frames, enough for the start and the first ad loads to finish.
        Seconds(2.5f);
        return bridge;
    }

    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame. 2.5 / 0.05 may come out just under 50 in
        // floating point, and plain truncation would then run 49 frames.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine.Step(kStep);
    }
    void Frame() { engine.Step(kStep); }

    // This and the two accessors below cast without a check, so they hold only while the recording
    // default services are in place, not after SdkServicesTest has installed the real ones.
    RemoteValues& Remote() { return static_cast<RemoteValues&>(SdkServices::RemoteConfig()); }
    RecordedAdAnalytics& AdAnalytics() {
        return static_cast<RecordedAdAnalytics&>(SdkServices::AdAnalytics());
    }
    RecordedAnalytics& Analytics() {
        return static_cast<RecordedAnalytics&>(SdkServices::Analytics());
    }

    // Must stay declared before the backend, whose initializer uses it; members are initialized in
    // declaration order.
    engine::Engine engine;
    engine::HeadlessBackend& backend = engine::HeadlessBackend::Install(engine);
    platform::mediation::AdNetwork* network = nullptr;
    Vantrel::Privacy::ConsentService* consentService = nullptr;
    std::shared_ptr<Vantrel::CrossPromo::CrossPromoService> crossPromo;
};

}  // namespace qxsdk::testing
