// Remote configuration over the plugin stand-in: the data folder's answer file tunes the
// bridge's pacing, a malformed answer keeps the last good table and counts as a failed fetch,
// the list path, the HMS-only gate and a missing plugin class.
#include "engine/app/resources.h"
#include "platform/android/device_stand_in.h"
#include "platform/android/remote_config_stand_in.h"
#include "sdk/services/firebase_remote_config.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

class RemoteConfigTest : public SdkServicesTest {
protected:
    void SetUp() override {
        SdkServicesTest::SetUp();
        // The events are static but the handlers capture this fixture, so they are valid only
        // while the test object lives.
        FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Add([this] { ++fetched; });
        FirebaseRemoteConfig::FirebaseRemoteConfigFetchedFailEvent.Add([this] { ++failed; });
    }
    // The component alone, started as the facade starts it.
    FirebaseRemoteConfig* StartAlone() {
        // The SDK starts first, and the static Initialize comes after AddComponent, because static
        // operations need an existing instance to act on.
        QXSDK::StartQXSDK();
        auto* rc = engine::GameObject::Create("FirebaseRemoteConfig")
                       ->AddComponent<FirebaseRemoteConfig>();
        FirebaseRemoteConfig::Initialize();
        Frame();
        return rc;
    }
    // The answer is not there when the call returns; twenty frames of 0.05 s give it time to
    // arrive and raise its event.
    void Fetch() {
        FirebaseRemoteConfig::FetchFirebaseRemoteConfig();
        Seconds(1);
    }
    int fetched = 0, failed = 0;
};

TEST_F(RemoteConfigTest, TheAnswerFileTunesThePacingAndAMalformedOneKeepsThePreviousTable) {
    // Written before the SDK starts, so the first fetch already finds it. Numbers appear both bare
    // (25) and quoted ("4"), and both must end up as integers in the bridge.
    WriteRemoteConfigFile(
        R"({"interstitial_ad_time_interval":25,"interstitial_ad_frequency_interval":"4",
                              "interstitial_ad_interval_dependency":"and",
                              "interstitial_first_show_at_placement":1,"KromaBannerInterval":"2"})");
    QXSDKManager* bridgeObject = StartAll();
    Seconds(2);
    ASSERT_EQ(fetched, 1);
    EXPECT_EQ(bridgeObject->interstitialTime, 25);
    EXPECT_EQ(bridgeObject->interstitialFrequency, 4);
    EXPECT_TRUE(bridgeObject->useTimeWithFrequency);
    EXPECT_EQ(bridgeObject->interstitialFirstShow, 1);
    // This call is short of both limits and the next one reaches both; the "and" setting itself is
    // checked through useTimeWithFrequency above.
    EXPECT_FALSE(QXSDKManager::CanShowInterstitial(10, 3));  // D: 10 < 25
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(30, 5));   // 30 >= 25 and 4 >= 4
    // Comparing the whole list also proves that initialization happened exactly once.
    EXPECT_EQ(standIns().remoteConfig().initializeArguments, std::vector<int>{3600});

    WriteRemoteConfigFile("{\"interstitial_ad_time_interval\": 99,");  // cut short
    QXSDK::BackFromBackgroundEvent.Invoke();                           // fetches again
    Seconds(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(fetched, 1);
    // Still 25 and not 99: nothing is taken over from the part of the broken text that could be
    // read.
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("interstitial_ad_time_interval"), "25");
    EXPECT_EQ(QXSDK::GetParameter("KromaBannerInterval"), "2");
    // A later failure does not withdraw readiness, since the table of the first fetch is still in
    // use.
    EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigReady());
}

TEST_F(RemoteConfigTest, JsonValuesReadAsTheirTextForms) {
    const auto table = FirebaseRemoteConfig::ParseConfigJson(
        R"({"interstitial_ad_time_interval":40,"s":"t","f":1.5,"b":true,"n":null,"o":{"k":1}})");
    // Must be an ASSERT, because the optional is dereferenced below.
    ASSERT_TRUE(table);
    // A null keeps its key with an empty text, and a nested object is kept as compact JSON instead
    // of being flattened.
    const std::map<std::string, std::string> expected{{"interstitial_ad_time_interval", "40"},
                                                      {"s", "t"},
                                                      {"f", "1.5"},
                                                      {"b", "true"},
                                                      {"n", ""},
                                                      {"o", R"({"k":1})"}};
    EXPECT_EQ(*table, expected);
    // The array and the quoted text are valid JSON but not objects, so they are refused too; the
    // last case is a complete object followed by a stray brace.
    for (const char* bad : {"[1,2]", "{bad", "\"text\"", "garbage", "{\"a\":1}}"})
        EXPECT_FALSE(FirebaseRemoteConfig::ParseConfigJson(bad)) << bad;
}

TEST_F(RemoteConfigTest, ListAnswersReplaceTheTableAndBadListsKeepIt) {
    // Held by reference, so each later assignment to defaults changes what the next fetch answers.
    auto& stand = standIns().remoteConfig();
    stand.defaults = {{"a", "1"}, {"b", "x"}};
    StartAlone();
    Fetch();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("a"), "1");
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("b"), "x");
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("zz"), "");
    // Leaving out "b" shows that a new list replaces the table and is not merged into it: "b"
    // reads empty afterwards, not "x".
    stand.defaults = {{"a", "2"}};
    Fetch();
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("a"), "2");
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("b"), "");

    // A repeated key fails the whole answer; neither 3 nor 4 wins.
    stand.defaults = {{"a", "3"}, {"a", "4"}};  // duplicate
    Fetch();
    stand.defaults = {{"a", "5"}, {"c", "6"}};
    // The list is well formed this time, but reading it throws on the Java side. "a" staying at 2
    // and "c" staying empty show that no half-read list is taken over.
    bridge->ScriptFailure("java.util.ArrayList", "get", platform::android::JavaError::Threw, 1);
    Fetch();
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("a"), "2");
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("c"), "");

    // An empty JSON answer is a success that keeps the table.
    SendMessageNow("FirebaseRemoteConfig", "ConfigJsonReceiver", "");
    EXPECT_EQ(fetched, 3);
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("a"), "2");
}

TEST_F(RemoteConfigTest, AFailedFirstFetchLeavesEveryKeyEmpty) {
    standIns().remoteConfig().fetchOutcome = platform::android::RemoteConfigStandIn::Outcome::Fail;
    StartAlone();
    Fetch();
    EXPECT_EQ(failed, 1);
    // Fetched means that a fetch has ended, whatever its result, while Ready also needs a table to
    // have arrived; a failed first fetch is where the two differ.
    EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigFetched());
    EXPECT_FALSE(FirebaseRemoteConfig::FirebaseConfigReady());
}

TEST_F(RemoteConfigTest, HmsOnlyDevicesNeverCallThePlugin) {
    auto config = ShippedConfiguration();
    // Has to be in the configuration before the SDK starts. Initialization still reports done
    // below, although the plugin receives no call.
    config["FORCE_HMS"] = "true";
    SetConfiguration(config);
    StartAlone();
    Fetch();
    Seconds(5);
    EXPECT_TRUE(FirebaseRemoteConfig::FirebaseConfigInitialized());
    EXPECT_EQ(bridge->CountCalls(FirebaseRemoteConfig::kPluginClass), 0);
    // Neither counter can go below zero, so a zero sum means that neither event was raised.
    EXPECT_EQ(fetched + failed, 0);
}

TEST_F(RemoteConfigTest, AMissingPluginClassIsLoggedAndCountsAsAFailedFetch) {
    bridge->RemoveClass(FirebaseRemoteConfig::kPluginClass);
    engine::LogCapture log;
    StartAlone();
    EXPECT_TRUE(
        log.Contains("Firebase Remote Config failed to load "
                     "com.velcaro.sdk.firebaseremoteconfig.NativeFirebaseRemoteConfig class"));
    // No Fetch was made here: the failure is already reported during the start.
    EXPECT_EQ(failed, 1);
}

TEST_F(RemoteConfigTest, AdsThatWaitForTheFirstFetchStillStartWithoutThePlugin) {
    auto config = ShippedConfiguration();
    config["initialize_after_remote_config"] = "TRUE";
    SetConfiguration(config);
    bridge->RemoveClass(FirebaseRemoteConfig::kPluginClass);
    StartAll();
    // The failed fetch still counts as the first one being over, which releases the waiting ads;
    // the provider object found below is the evidence.
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(QXSDK::InitializationComplete());
    EXPECT_NE(engine::GameObject::Find("AppLovinProvider"), nullptr);
}

TEST_F(RemoteConfigTest, StaticOperationsWithoutAnInstanceDoNothing) {
    engine::LogCapture log;
    // StartAlone is left out on purpose for this case, so no component exists.
    FirebaseRemoteConfig::FetchFirebaseRemoteConfig();
    FirebaseRemoteConfig::TestMode();
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("a"), "");
    EXPECT_TRUE(log.Contains("no remote configuration object"));
}

}  // namespace
}  // namespace qxsdk::testing

namespace qxsdk::testing {
namespace {

TEST_F(RemoteConfigTest, WithoutAnAnswerFileThePackagedDefaultsAreAnswered) {
    // Checked first so that a missing asset is reported as such and not as wrong values further
    // down.
    ASSERT_TRUE(engine::Resources::Exists(platform::android::RemoteConfigStandIn::kDefaultsAsset));
    StartAlone();
    Fetch();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("interstitial_ad_time_interval"), "40");
    EXPECT_EQ(FirebaseRemoteConfig::GetValueForKey("TESTER_GUI_ON"), "FALSE");
}

}  // namespace
}  // namespace qxsdk::testing
