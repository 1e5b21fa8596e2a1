// The facade's start: consent gating, a framework without a consent service, one ads-start
// handler however often the consents change, the deep-link wait, the local configuration.
#include "sdk/qxsdk.h"

#include "sdk/banner_mechanism.h"
#include "sdk/local_configuration.h"
#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;

TEST_F(SdkTest, ConsentGatesAttributionRemoteConfigAndTheAds) {
    StartFramework(ConsentStatus::Unknown, ConsentStatus::Unknown);
    AddBridge();
    Seconds(2);
    engine::GameObject* root = engine::GameObject::Find("QXSDK");
    ASSERT_NE(root, nullptr);
    for (const char* child :
         {"InterstitialMechanism", "RewardedMechanism", "FirebaseManager", "WhitelistMechanism",
          "DeviceRegionMechanism", "AnalyticsTracker", "BannerMechanism"}) {
        EXPECT_NE(root->transform()->Find(child), nullptr) << child;
    }
    for (const char* absent : {"AppsFlyerProvider", "FirebaseRemoteConfig", "AppLovinProvider"})
        EXPECT_EQ(root->transform()->Find(absent), nullptr) << absent;
    EXPECT_FALSE(QXSDK::InitializationComplete());

    int starts = 0;
    QXSDK::InitializationStartEvent.Add([&] { ++starts; });
    consentService->SetConsentStatus(ConsentType::Analytics, ConsentStatus::Denied);
    consentService->SetConsentStatus(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    auto& attribution = static_cast<RecordedAttribution&>(SdkServices::Attribution());
    EXPECT_EQ(attribution.initializeCalls, 1);
    EXPECT_FALSE(attribution.consent);
    EXPECT_TRUE(attribution.appIdMatches("sim-attribution-app"));
    EXPECT_EQ(Analytics().consent, std::optional<bool>(false));
    EXPECT_NE(root->transform()->Find("FirebaseRemoteConfig"), nullptr);
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_NE(root->transform()->Find("AppLovinProvider"), nullptr);
    EXPECT_TRUE(network->hasUserConsent());
    EXPECT_FALSE(network->doNotSell());
    EXPECT_TRUE(network->SdkKeyIs("sim-sdk-key"));
    EXPECT_EQ(attribution.additionalData["mediation"], "AL");
}

TEST_F(SdkTest, WithoutAConsentServiceEverythingReadsUnknownAndNoAdsStart) {
    Vantrel::Core::Initialize(/*withDefaultServices=*/false);
    AddBridge();
    Seconds(2);
    EXPECT_NE(engine::GameObject::Find("QXSDK"), nullptr);
    EXPECT_FALSE(QXSDK::InitializationComplete());
    EXPECT_FALSE(QXSDK::IsRewardedReady("reward_x3"));
    EXPECT_EQ(QXSDK::ShowConsent()->failed(), true);
}

TEST_F(SdkTest, RepeatedConsentUpdatesBeforeTheFetchStartTheAdsOnce) {
    auto config = ShippedConfiguration();
    config["initialize_after_remote_config"] = "TRUE";
    SetConfiguration(config);
    StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
    AddBridge();
    int starts = 0;
    QXSDK::InitializationStartEvent.Add([&] { ++starts; });
    for (int i = 0; i < 3; ++i)
        consentService->SetConsentStatus(ConsentType::Profiling, ConsentStatus::Granted);
    Seconds(1);
    EXPECT_EQ(starts, 0);
    Remote().Fail();  // a failed first fetch still starts the ads
    Seconds(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(QXSDK::Live()->deeplinkRoutineStarts(), 1);
}

TEST_F(SdkTest, TheDeeplinkWaitTakesTheFirstKeyAndSixForBadTimes) {
    struct Case {
        const char* key;
        const char* value;
        float expected;
    };
    const Case cases[] = {
        {"deeplink_wait_time", "2.5", 2.5f}, {nullptr, nullptr, 6},
        {"deepling_wait_time", "1", 1},      {"deeplink_wait_time", "abc", 6},
        {"deeplink_wait_time", "NaN", 6},    {"deeplink_wait_time", "Infinity", 6},
        {"deeplink_wait_time", "-3", 6}};
    for (const Case& c : cases) {
        ResetStatics();
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
        auto config = ShippedConfiguration();
        config.erase("deeplink_wait_time");
        config["wait_for_deeplink"] = "TRUE";
        if (c.key) config[c.key] = c.value;
        SetConfiguration(config);
        StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
        const float begun = engine::Time::realtimeSinceStartup();
        AddBridge();
        static_cast<RecordedAttribution&>(SdkServices::Attribution()).DeliverConversionData();
        while (!QXSDK::InitializationComplete() &&
               engine::Time::realtimeSinceStartup() - begun < 10)
            Frame();
        EXPECT_NEAR(engine::Time::realtimeSinceStartup() - begun, c.expected, 0.11f)
            << (c.key ? c.key : "none") << " " << (c.value ? c.value : "");
        engine::Object::DestroyImmediate(engine::GameObject::Find("QXSDK"));
        engine::Object::DestroyImmediate(engine::GameObject::Find("QXSDKManager"));
    }
}

TEST_F(SdkTest, LocalConfigurationReadsTheSameFromXmlAndBinaryAndNothingFromGarbage) {
    const auto values = ShippedConfiguration();
    const auto xml = LocalConfiguration::Parse(PlistBytes(values, platform::PlistFormat::Xml));
    const auto binary =
        LocalConfiguration::Parse(PlistBytes(values, platform::PlistFormat::Binary));
    ASSERT_TRUE(xml && binary);
    EXPECT_EQ(*xml, *binary);
    EXPECT_EQ(xml->at("AppLovin_id"), "sim-sdk-key");

    platform::PlistValue typed = platform::PlistValue::MakeDictionary();
    typed.Set("i", platform::PlistValue::Integer(40));
    typed.Set("r", platform::PlistValue::Real(1.5));
    typed.Set("b", platform::PlistValue::Bool(true));
    typed.Set("d", platform::PlistValue::MakeArray());
    const auto read = LocalConfiguration::Parse(
        platform::PropertyList::Write(typed, platform::PlistFormat::Binary));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("i"), "40");
    EXPECT_EQ(read->at("r"), "1.5");
    EXPECT_EQ(read->at("b"), "True");  // a plist bool fails the exact "TRUE" switches
    EXPECT_EQ(read->at("d"), "");

    engine::LogCapture log;
    const std::string garbage = "bplist00\x01\x02 not a plist";
    EXPECT_FALSE(LocalConfiguration::Parse(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size())));
    QXSDK::SetLocalConfigurationForTests(std::vector<uint8_t>(garbage.begin(), garbage.end()));
    StartFramework(ConsentStatus::Granted, ConsentStatus::Denied);
    AddBridge();
    EXPECT_EQ(QXSDK::GetLocalParameter("AppLovin_id"), "");
    EXPECT_TRUE(static_cast<RecordedAttribution&>(SdkServices::Attribution()).appIdMatches(""));
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("sim-"), std::string::npos);
}

TEST_F(SdkTest, ThePackagedConfigurationParsesAndNoValueIsLogged) {
    QXSDK::SetLocalConfigurationForTests(std::nullopt);
    engine::LogCapture log;
    StartAll();
    EXPECT_TRUE(QXSDK::Live()->hasLocalConfiguration());
    EXPECT_EQ(QXSDK::GetLocalParameter("wait_for_deeplink"), "FALSE");
    EXPECT_TRUE(network->SdkKeyIs("sim-sdk-key"));
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("sim-"), std::string::npos);
}

TEST_F(SdkTest, GetParameterPrefersANonEmptyRemoteValue) {
    auto config = ShippedConfiguration();
    config["KromaRewardedInterval"] = "5";
    SetConfiguration(config);
    StartAll();
    Remote().Deliver({{"KromaRewardedInterval", ""}});
    EXPECT_EQ(QXSDK::GetParameter("KromaRewardedInterval"), "5");
    Remote().Deliver({{"KromaRewardedInterval", "7"}});
    EXPECT_EQ(QXSDK::GetParameter("KromaRewardedInterval"), "7");
}

TEST_F(SdkTest, DisableAdsStopsInterstitialsAndBannersButNotRewarded) {
    StartAll();
    QXSDK::DisableAds(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(QXSDK::kNoAdsKey));
    const int before = network->showCount("sim-interstitial-1");
    QXSDK::ShowInterstitial("title");
    EXPECT_EQ(network->showCount("sim-interstitial-1"), before);
    QXSDK::ShowRewarded("reward_x3");
    EXPECT_EQ(network->showCount("sim-rewarded-1"), 1);
    QXSDK::DisableAds(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(QXSDK::kNoAdsKey), 1);
}

}  // namespace
}  // namespace qxsdk::testing
