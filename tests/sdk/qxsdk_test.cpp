// The facade's start: consent gating, a framework without a consent service, one ads-start
// handler however often the consents change, the deep-link wait, the local configuration.
#include "sdk/facade/qxsdk.h"

#include "sdk/ads/banner_mechanism.h"
#include "sdk/analytics/conversion_value_mechanism.h"
#include "sdk/analytics/mid_core_conversion_value_mechanism.h"
#include "sdk/services/local_configuration.h"
#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;

// Checks the facade's child objects in two stages: those present while the answers are Unknown,
// and those that appear once the privacy policy is granted. Two seconds pass first, so that a
// child created late without consent would be caught as well.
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
    // A denied Analytics answer still counts as an answer. Attribution starts once the policy is
    // granted and is told that consent is false, instead of being left out altogether.
    consentService->SetConsentStatus(ConsentType::Analytics, ConsentStatus::Denied);
    consentService->SetConsentStatus(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    auto& attribution = static_cast<RecordedAttribution&>(SdkServices::Attribution());
    EXPECT_EQ(attribution.initializeCalls, 1);
    EXPECT_FALSE(attribution.consent);
    EXPECT_TRUE(attribution.appIdMatches("sim-attribution-app"));
    EXPECT_EQ(Analytics().consent, std::optional<bool>(false));
    EXPECT_NE(root->transform()->Find("FirebaseRemoteConfig"), nullptr);
    // Attribution and remote configuration are there as soon as the answer is set, while the ads
    // start is checked a frame later.
    Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_NE(root->transform()->Find("AppLovinProvider"), nullptr);
    // The ad network gets consent although Analytics was denied, so the two consents must not be
    // merged into one flag.
    EXPECT_TRUE(network->hasUserConsent());
    EXPECT_FALSE(network->doNotSell());
    EXPECT_TRUE(network->SdkKeyIs("sim-sdk-key"));
    EXPECT_EQ(attribution.additionalData["mediation"], "AL");
}

// With no consent service registered the facade object is still created, but initialisation stays
// incomplete. ShowConsent must return a task that has already failed, since callers dereference
// the result.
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
    // This switch holds the ads until the first fetch has ended, which leaves a window in which
    // consent updates can pile up.
    config["initialize_after_remote_config"] = "TRUE";
    SetConfiguration(config);
    StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
    AddBridge();
    int starts = 0;
    QXSDK::InitializationStartEvent.Add([&] { ++starts; });
    // Sets the same status three times while the fetch is pending. If each update added its own
    // handler, the end of the fetch would start the ads several times over.
    for (int i = 0; i < 3; ++i)
        consentService->SetConsentStatus(ConsentType::Profiling, ConsentStatus::Granted);
    Seconds(1);
    EXPECT_EQ(starts, 0);
    Remote().Fail();  // a failed first fetch still starts the ads
    Seconds(1);
    EXPECT_EQ(starts, 1);
    // Counts the routine itself as well as the event, so a second wait running unseen would also
    // fail the test.
    EXPECT_EQ(QXSDK::Live()->deeplinkRoutineStarts(), 1);
}

TEST_F(SdkTest, TheDeeplinkWaitTakesTheFirstKeyAndSixForBadTimes) {
    struct Case {
        const char* key;
        const char* value;
        float expected;
    };
    // Both spellings of the key are read. A finite, non-negative number is used as seconds, so
    // "2.5" waits 2.5; text, NaN, Infinity, a negative number or no key at all gives 6.
    const Case cases[] = {
        {"deeplink_wait_time", "2.5", 2.5f}, {nullptr, nullptr, 6},
        {"deepling_wait_time", "1", 1},      {"deeplink_wait_time", "abc", 6},
        {"deeplink_wait_time", "NaN", 6},    {"deeplink_wait_time", "Infinity", 6},
        {"deeplink_wait_time", "-3", 6}};
    for (const Case& c : cases) {
        // The cases share one test body, so statics and stored preferences must be renewed or one
        // case's finished start would carry into the next.
        ResetStatics();
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
        auto config = ShippedConfiguration();
        // Removed first so that the case alone decides: a value left under this key could hide the
        // other spelling or the missing-key default.
        config.erase("deeplink_wait_time");
        config["wait_for_deeplink"] = "TRUE";
        if (c.key) config[c.key] = c.value;
        SetConfiguration(config);
        StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
        const float begun = engine::Time::realtimeSinceStartup();
        AddBridge();
        // Conversion data arrives right at the start, yet the elapsed time must still match the
        // configured wait.
        static_cast<RecordedAttribution&>(SdkServices::Attribution()).DeliverConversionData();
        // The limit of 10 lies above the longest expected wait of 6, so a start that does not
        // complete ends the loop and then fails the comparison instead of hanging.
        while (!QXSDK::InitializationComplete() &&
               engine::Time::realtimeSinceStartup() - begun < 10)
            Frame();
        // The margin allows for waits that end on a frame boundary: an expected 1 passes from 0.89
        // to 1.11.
        EXPECT_NEAR(engine::Time::realtimeSinceStartup() - begun, c.expected, 0.11f)
            << (c.key ? c.key : "none") << " " << (c.value ? c.value : "");
        // Both scene objects have to go, or the next round would find the old facade still alive.
        engine::Object::DestroyImmediate(engine::GameObject::Find("QXSDK"));
        engine::Object::DestroyImmediate(engine::GameObject::Find("QXSDKManager"));
    }
}

TEST_F(SdkTest, LocalConfigurationReadsTheSameFromXmlAndBinaryAndNothingFromGarbage) {
    const auto values = ShippedConfiguration();
    const auto xml = LocalConfiguration::Parse(PlistBytes(values, platform::PlistFormat::Xml));
    const auto binary =
        LocalConfiguration::Parse(PlistBytes(values, platform::PlistFormat::Binary));
    // Asserted rather than expected, because the lines below dereference both results.
    ASSERT_TRUE(xml && binary);
    EXPECT_EQ(*xml, *binary);
    EXPECT_EQ(xml->at("AppLovin_id"), "sim-sdk-key");

    // Every value is turned into text on reading, since the configuration is a map of strings: 40
    // becomes "40" and 1.5 becomes "1.5". An array has no text form, so its key stays present with
    // an empty value and does not fail the whole parse.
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
    // Begins with the header of a binary property list, so a check of the first bytes alone would
    // accept it and the parser has to reject the rest.
    const std::string garbage = "bplist00\x01\x02 not a plist";
    EXPECT_FALSE(LocalConfiguration::Parse(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(garbage.data()), garbage.size())));
    // The same bytes now go through the facade: the start must carry on without a configuration,
    // and lookups read as empty instead of throwing.
    QXSDK::SetLocalConfigurationForTests(std::vector<uint8_t>(garbage.begin(), garbage.end()));
    StartFramework(ConsentStatus::Granted, ConsentStatus::Denied);
    AddBridge();
    EXPECT_EQ(QXSDK::GetLocalParameter("AppLovin_id"), "");
    EXPECT_TRUE(static_cast<RecordedAttribution&>(SdkServices::Attribution()).appIdMatches(""));
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("sim-"), std::string::npos);
}

TEST_F(SdkTest, ThePackagedConfigurationParsesAndNoValueIsLogged) {
    // Drops the override used by the other tests, so the facade reads the packaged configuration
    // instead.
    QXSDK::SetLocalConfigurationForTests(std::nullopt);
    engine::LogCapture log;
    StartAll();
    EXPECT_TRUE(QXSDK::Live()->hasLocalConfiguration());
    EXPECT_EQ(QXSDK::GetLocalParameter("wait_for_deeplink"), "FALSE");
    EXPECT_TRUE(network->SdkKeyIs("sim-sdk-key"));
    // The test values checked in this file share the prefix "sim-", so a single search covers the
    // sdk key and the app ids alike.
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("sim-"), std::string::npos);
}

TEST_F(SdkTest, GetParameterPrefersANonEmptyRemoteValue) {
    auto config = ShippedConfiguration();
    config["KromaRewardedInterval"] = "5";
    SetConfiguration(config);
    StartAll();
    // The key arrives with an empty value, which must not hide the local "5". The second delivery,
    // "7", then wins over it.
    Remote().Deliver({{"KromaRewardedInterval", ""}});
    EXPECT_EQ(QXSDK::GetParameter("KromaRewardedInterval"), "5");
    Remote().Deliver({{"KromaRewardedInterval", "7"}});
    EXPECT_EQ(QXSDK::GetParameter("KromaRewardedInterval"), "7");
}

TEST_F(SdkTest, DisableAdsStopsInterstitialsAndBannersButNotRewarded) {
    StartAll();
    // The argument decides whether the choice is stored. With false the interstitials stop but no
    // preference is written; with true the key is saved as 1.
    QXSDK::DisableAds(false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(QXSDK::kNoAdsKey));
    // Compared with a count taken here rather than with zero, so an interstitial shown during the
    // start would not disturb the check.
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

namespace qxsdk::testing {
namespace {

using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentTask;
using Vantrel::Privacy::ConsentType;

// Cases that each need a fresh SDK: the scene's SDK objects, the statics and the store go.
class FacadeCasesTest : public SdkTest {
protected:
    // Old objects go before the statics are reset, so nothing they do while being destroyed can
    // touch the new state. The configuration is set last, after the steps that could discard it.
    // The caller still has to start the framework and add the bridge. On the first round there may
    // be no objects, hence the null check.
    void Fresh(const std::map<std::string, std::string>& config) {
        for (const char* name : {"QXSDK", "QXSDKManager"}) {
            if (engine::GameObject* go = engine::GameObject::Find(name))
                engine::Object::DestroyImmediate(go);
        }
        ResetStatics();
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
        SetConfiguration(config);
    }
    // A null value returns the shipped configuration unchanged, which is how the cases express
    // "not overridden".
    static std::map<std::string, std::string> With(const char* key, const char* value) {
        auto config = ShippedConfiguration();
        if (value) config[key] = value;
        return config;
    }
    // Also false when the facade itself is absent, so a false result alone does not show that the
    // facade is running.
    bool HasChild(const char* name) const {
        engine::GameObject* root = engine::GameObject::Find("QXSDK");
        return root && root->transform()->Find(name);
    }
};

// A consent prompt that the user dismisses: its task fails.
class DismissedPrompts : public Vantrel::Privacy::ConsentService {
public:
    // The base class is called first so that the prompt is recorded and can be counted. The task
    // has already failed when the caller receives it, so the failure must be handled even if it
    // precedes any handler.
    std::shared_ptr<ConsentTask> AskForConsentAsync(ConsentType types) override {
        auto task = ConsentService::AskForConsentAsync(types);
        task->Fail("dismissed");
        return task;
    }
};

TEST_F(FacadeCasesTest, ReviewModeAsksForTheAdvertisingIdOnceUnlessSwitchedOffOrDenied) {
    struct Case {
        const char* local;   // "QXSDK_SHOW_IDFA_POPUP" in the local configuration
        const char* remote;  // and in the remote one
        ConsentStatus identifier;
        bool on;
        int prompts;
    };
    // The popup is on by default and is switched off by "false" in any letter case. A remote value
    // wins over the local one, so local "TRUE" with remote "fALSE" gives no prompt. A Granted
    // identifier still prompts, a Denied one does not.
    const Case cases[] = {
        {nullptr, nullptr, ConsentStatus::Unknown, true, 1},
        {"TRUE", nullptr, ConsentStatus::Unknown, true, 1},
        {nullptr, nullptr, ConsentStatus::Granted, true, 1},
        {"false", nullptr, ConsentStatus::Unknown, true, 0},
        {"False", nullptr, ConsentStatus::Unknown, true, 0},
        {"TRUE", "fALSE", ConsentStatus::Unknown, true, 0},
        {nullptr, nullptr, ConsentStatus::Denied, true, 0},
        {nullptr, nullptr, ConsentStatus::Unknown, false, 0},
    };
    for (const Case& c : cases) {
        Fresh(With("QXSDK_SHOW_IDFA_POPUP", c.local));
        StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
        if (c.identifier != ConsentStatus::Unknown)
            consentService->SetConsentStatus(ConsentType::AdvertisingIdentifier, c.identifier);
        AddBridge();
        if (c.remote) Remote().Deliver({{"QXSDK_SHOW_IDFA_POPUP", c.remote}});
        // Prompts recorded earlier in the start are left out by comparing sizes, so the difference
        // holds just what the two calls below caused.
        const size_t before = consentService->prompts().size();
        QXSDK::SetReviewMode(c.on);
        // The second call is the actual check for "once": without a remembered request the first
        // three cases would count 2.
        QXSDK::SetReviewMode(c.on);
        const auto& prompts = consentService->prompts();
        ASSERT_EQ(prompts.size() - before, static_cast<size_t>(c.prompts))
            << (c.local ? c.local : "-") << " " << (c.remote ? c.remote : "-");
        // Guarded because back() on an empty list is undefined, and cases without a prompt may
        // leave the list empty.
        if (c.prompts) {
            EXPECT_EQ(prompts.back(), ConsentType::AdvertisingIdentifier);
        }
    }

    // A prompt that ends in a failure is logged as an error and asked no more.
    Fresh(ShippedConfiguration());
    auto prompts = std::make_shared<DismissedPrompts>();
    // Registered before Initialize, so that the facade asks this service and not a default one.
    Vantrel::Core::RegisterService<Vantrel::Privacy::IConsentService>(prompts);
    Vantrel::Core::Initialize();
    AddBridge();
    engine::LogCapture log;
    QXSDK::SetReviewMode(true);
    QXSDK::SetReviewMode(true);
    EXPECT_TRUE(log.Contains("Error while showing popup"));
    // One prompt after two calls: a failed request counts as asked, just like an answered one.
    EXPECT_EQ(prompts->prompts().size(), 1u);
}

TEST_F(FacadeCasesTest, TheTesterOverlayComesOnlyWithAnExactTrueAtTheFirstSuccessfulFetch) {
    struct Case {
        const char* name;
        const char* local;  // "TESTER_GUI_ON" in the local configuration
        // The fetches in order: a remote value ("" for none), or nullptr for a failed fetch.
        std::vector<const char*> fetches;
        bool created;
    };
    // The match is exact, so "true" creates nothing. The first fetch settles the matter even when
    // it fails: a failure followed by "TRUE" leaves the overlay out, and so does "FALSE" followed
    // by "TRUE".
    const Case cases[] = {
        {"exact", nullptr, {"TRUE"}, true},
        {"lower case", nullptr, {"true"}, false},
        {"missing", nullptr, {""}, false},
        {"local fallback", "TRUE", {""}, true},
        {"failed first", nullptr, {nullptr, "TRUE"}, false},
        {"first fetch only", nullptr, {"FALSE", "TRUE"}, false},
    };
    for (const Case& c : cases) {
        Fresh(With("TESTER_GUI_ON", c.local));
        StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
        AddBridge();
        for (const char* value : c.fetches) {
            if (!value) {
                Remote().Fail();
            } else if (*value) {
                Remote().Deliver({{"TESTER_GUI_ON", value}});
            } else {
                // A successful fetch without the key. The lookup then falls back to the local
                // value, which is why the "local fallback" case creates the overlay.
                Remote().Deliver({});
            }
        }
        EXPECT_EQ(HasChild("TesterGUI"), c.created) << c.name;
    }
}

TEST_F(FacadeCasesTest, TheMidCoreConversionMechanismIsChosenByTheUpperCasedSwitch) {
    // The value is upper-cased and then compared whole, so "tRuE" matches while "TRUE " with its
    // trailing space does not.
    const std::pair<const char*, bool> cases[] = {
        {"true", true},   {"TRUE", true},   {"tRuE", true}, {"FALSE", false},
        {nullptr, false}, {"TRUE ", false}, {"yes", false}};
    for (const auto& [value, midCore] : cases) {
        Fresh(With("QX_MidCore", value));
        // Called directly, without framework or bridge: the mechanism has to be chosen by the time
        // this call returns, before any consent is known.
        QXSDK::StartQXSDK();
        ConversionValueMechanism* current = ConversionValueMechanism::current();
        ASSERT_NE(current, nullptr) << (value ? value : "missing");
        // The cast gives null for the plain mechanism, so the comparison also fails if the
        // mid-core one is picked when it should not be.
        EXPECT_EQ(dynamic_cast<MidCoreConversionValueMechanism*>(current) != nullptr, midCore)
            << (value ? value : "missing");
    }
}

TEST_F(FacadeCasesTest, RemoteConfigurationWaitsTheLocalDelayInRealTime) {
    // A negative, non-numeric, non-finite or missing delay means no wait at all, in contrast to
    // the deep-link wait, which falls back to 6.
    const std::pair<const char*, float> cases[] = {
        {"2.5", 2.5f}, {"0", 0}, {"-1", 0}, {"abc", 0}, {"NaN", 0}, {"Infinity", 0}, {nullptr, 0}};
    for (const auto& [value, delay] : cases) {
        Fresh(With("delay_for_remote_config", value));
        engine::Time::SetTimeScale(0);  // the wait is in real time: a paused game keeps it
        StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
        const float begun = engine::Time::realtimeSinceStartup();
        AddBridge();
        // Waits for the first initialise call. The limit of 5 is twice the longest delay, so a
        // call that does not come shows up as a wrong time and not as an endless loop.
        while (Remote().initializeCalls() == 0 && engine::Time::realtimeSinceStartup() - begun < 5)
            Frame();
        EXPECT_NEAR(engine::Time::realtimeSinceStartup() - begun, delay, 0.01f)
            << (value ? value : "missing");
        EXPECT_EQ(HasChild("FirebaseRemoteConfig"), true) << (value ? value : "missing");
    }
    // The time scale is global, so leaving it at 0 would freeze scaled time for the tests that
    // follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(SdkTest, ReturningFromThePauseRaisesBackFromBackgroundAndFetchesAgain) {
    StartAll();
    int returns = 0;
    QXSDK::BackFromBackgroundEvent.Add([&] { ++returns; });
    const int fetches = Remote().fetchRequests();
    ASSERT_EQ(fetches, 1);  // the fetch when remote configuration came up
    // Going into the pause must change nothing; the event and the fetch belong to the return.
    engine.SetApplicationPaused(true);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(Remote().fetchRequests(), fetches);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(Remote().fetchRequests(), fetches + 1);
    // Losing and regaining the focus is no return from the background.
    engine.SetApplicationFocused(false);
    engine.SetApplicationFocused(true);
    EXPECT_EQ(returns, 1);
    // A second pause shows that the event is raised on each return and not just once per run. The
    // total of two extra fetches also proves that the focus change above requested none.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(Remote().fetchRequests(), fetches + 2);
}

}  // namespace
}  // namespace qxsdk::testing
