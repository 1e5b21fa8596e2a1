// The SDK's Android services over the bridge's stand-ins: the HMS-only answer and its cache,
// the store, the analytics bridge's once-only guard and HMS gate, the identifiers, the push
// messaging and crash reporting services, and the attribution provider.
#include "platform/android/android_contract.h"
#include "platform/android/attribution_stand_in.h"
#include "platform/android/crash_stand_in.h"
#include "platform/android/device_stand_in.h"
#include "platform/android/push_stand_in.h"
#include "sdk/ads/app_lovin_provider.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/analytics/apps_flyer_provider.h"
#include "sdk/analytics/firebase_manager.h"
#include "sdk/android/android_native_utils.h"
#include "sdk/services/crash_reporting_service.h"
#include "sdk/services/device_region_mechanism.h"
#include "sdk/services/push_messaging_service.h"
#include "sdk/services/whitelist_mechanism.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

using platform::android::JavaError;

class AndroidServicesTest : public SdkServicesTest {
protected:
    // Starts from the shipped configuration and changes one setting, so the rest of the SDK sees
    // its usual values.
    void Force(const std::string& value) {
        auto config = ShippedConfiguration();
        config["FORCE_HMS"] = value;
        SetConfiguration(config);
    }
    // With no method name it counts every call on the analytics plugin, which is how a test shows
    // that nothing else was sent.
    int AnalyticsCalls(const std::string& method = {}) const {
        return bridge->CountCalls(AnalyticsBridge::kPluginClass, method);
    }
};

TEST_F(AndroidServicesTest, HmsOnlyIsThePluginOrTheForcedSettingAndIsAskedOnce) {
    struct Case {
        bool plugin;
        const char* force;
        bool expected;
    };
    // Either source is enough: the forced setting wins over a plugin that says no, and a forced
    // "false" does not override a plugin that says yes.
    for (const Case& c :
         {Case{false, "True", true}, Case{false, "", false}, Case{true, "false", true}}) {
        // Both the SDK state and the remembered answer have to go, or the second case would repeat
        // the answer of the first.
        QXSDK::ResetForTests();
        AndroidNativeUtils::ResetForTests();
        Force(c.force);
        standIns().device().hmsOnly = c.plugin;
        bridge->ClearCalls();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(AndroidNativeUtils::IsHmsOnly(), c.expected) << c.force;
        // Three questions but one plugin call, so the answer is kept after the first. The plugin
        // is asked even in the case where the setting alone decides.
        EXPECT_EQ(bridge->CountCalls(platform::android::contract::kNativeUtilsClass, "IsHmsOnly"),
                  1);
        // Asking may have brought an SDK object to life, so it is removed before the next case
        // sets its own configuration.
        if (auto* sdk = QXSDK::Live()) engine::Object::DestroyImmediate(sdk->gameObject());
    }
}

TEST_F(AndroidServicesTest, AFailingHmsPluginMeansFalseLoggedOnceAndAskedAgain) {
    QXSDK::StartQXSDK();
    AndroidNativeUtils::ResetForTests();
    bridge->ClearCalls();
    // The final 2 limits the failure to the first two calls; the third one reaches the device and
    // reads its new answer.
    bridge->ScriptFailure(platform::android::contract::kNativeUtilsClass, "IsHmsOnly",
                          JavaError::Threw, 2);
    engine::LogCapture log;
    EXPECT_FALSE(AndroidNativeUtils::IsHmsOnly());
    EXPECT_FALSE(AndroidNativeUtils::IsHmsOnly());
    standIns().device().hmsOnly = true;
    EXPECT_TRUE(AndroidNativeUtils::IsHmsOnly());
    // All three questions reach the plugin because a failed answer is not remembered. Were the
    // false kept, one early failure would hide a Huawei-only device for the rest of the run.
    EXPECT_EQ(bridge->CountCalls(platform::android::contract::kNativeUtilsClass, "IsHmsOnly"), 3);
    int warnings = 0;
    for (const auto& e : log.Entries())
        warnings += e.message.find("IsHmsOnly is unknown") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// The suffix must end the identifier and match in case, so a segment in the middle, capitals or
// one trailing space all give the other store. The identifier is looked at on each call, since the
// loop changes it and sees a new answer.
TEST_F(AndroidServicesTest, StoreIsHuaweiOnlyForTheExactSuffix) {
    const std::pair<const char*, AppStore> cases[] = {
        {"com.s.game.huawei", AppStore::HuaweiAppGallery},
        {"com.s.huawei.game", AppStore::GooglePlayStore},
        {"com.s.game.HUAWEI", AppStore::GooglePlayStore},
        {"com.s.game.huawei ", AppStore::GooglePlayStore}};
    for (const auto& [id, store] : cases) {
        engine::Application::state().identifier = id;
        EXPECT_EQ(AndroidNativeUtils::GetStore(), store) << id;
    }
}

TEST_F(AndroidServicesTest, LogEventOnceGuardsAndHmsOnlyKeepsTheGuardButSendsNothing) {
    QXSDK::StartQXSDK();
    AnalyticsBridge::LogEventOnce("no_tablet");
    AnalyticsBridge::LogEventOnce("no_tablet");
    EXPECT_EQ(AnalyticsCalls("logEvent"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("event_no_tablet_tracked"), 1);

    // The first half has already settled the answer as not HMS-only, so it must be forgotten
    // before the device's new value can count.
    AndroidNativeUtils::ResetForTests();
    standIns().device().hmsOnly = true;
    bridge->ClearCalls();
    AnalyticsBridge::LogEventOnce("x");
    AnalyticsBridge::LogEvent("y");
    AnalyticsBridge::SetUserProperty("a", "b");
    AnalyticsBridge::SetAnalyticsConsent(true);
    AnalyticsBridge::RequestAppInstanceId();
    // The guard is saved although the event was held back, so a later LogEventOnce for the same
    // name will skip it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("event_x_tracked"), 1);
    // Of the five requests only the one for the instance id passes the gate. The two logs, the
    // user property and the consent are stopped before the plugin.
    EXPECT_EQ(AnalyticsCalls(), 1);
    EXPECT_EQ(AnalyticsCalls("getAppInstanceId"), 1);
}

// Both the call with parameters and the one without must come back normally when the plugin class
// cannot be found.
TEST_F(AndroidServicesTest, AMissingAnalyticsPluginIsLoggedAndNothingThrows) {
    QXSDK::StartQXSDK();
    bridge->RemoveClass(AnalyticsBridge::kPluginClass);
    engine::LogCapture log;
    AnalyticsBridge::LogEvent("e", {{"k", std::string("v")}});
    AnalyticsBridge::RequestAppInstanceId();
    EXPECT_TRUE(log.Contains("Analytics logEvent call failed"));
}

TEST_F(AndroidServicesTest, IdentifiersArriveByMessageAndTheTokenIsNeverLogged) {
    SdkServiceInstaller::StartFramework();
    // Opened before AddBridge so that whatever the start-up writes is searched for secrets as
    // well.
    engine::LogCapture log;
    AddBridge();
    // The id is requested during start-up, but the answer comes as a message on a later frame, so
    // readers must cope with an empty value until then.
    EXPECT_FALSE(FirebaseManager::AppInstanceId());
    EXPECT_FALSE(AnalyticsBridge::GetUserId());
    Frame();
    EXPECT_EQ(AnalyticsBridge::GetUserId(), standIns().analytics().appInstanceId);
    std::vector<std::string> tokens;
    FirebaseManager::FirebaseAuthTokenReceived.Add([&](std::string t) { tokens.push_back(t); });
    // Messages find their target by object name and method name, so both are part of the contract
    // with the Java side. A repeated token is raised again and replaces the earlier one.
    SendMessageNow("FirebaseManager", "FirebaseInstallationAuthTokenReceived", "t1");
    SendMessageNow("FirebaseManager", "FirebaseInstallationAuthTokenReceived", "t2");
    EXPECT_EQ(FirebaseManager::FirebaseInstallationAuthToken(), "t2");
    EXPECT_EQ(tokens, (std::vector<std::string>{"t1", "t2"}));
    FirebaseManager::RequestFirebaseAuthToken();
    Frame();
    EXPECT_EQ(FirebaseManager::FirebaseInstallationAuthToken(), "sim-installation-token");
    for (const char* secret :
         {"t1", "t2", "sim-installation-token", "sim-push-token", "sim-attribution-key"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
}

// The handlers are in place before a test initialises the service, because InitializationSucceeded
// is raised inside Initialize and would otherwise be missed.
class PushTest : public AndroidServicesTest {
protected:
    void SetUp() override {
        AndroidServicesTest::SetUp();
        QXSDK::StartQXSDK();
        push.MessageReceived.Add([this] { ++messages; });
        push.InitializationSucceeded.Add([this] { ++succeeded; });
        push.Deinitialized.Add([this] { ++deinitialized; });
    }
    PushMessagingService push;
    int messages = 0, succeeded = 0, deinitialized = 0;
};

TEST_F(PushTest, InitializeFetchesTheTokenOnceThroughTheNamedProxy) {
    push.Initialize();
    // A second Initialize neither fetches again nor raises the event again.
    push.Initialize();
    EXPECT_EQ(standIns().push().fetchTokenCalls, 1);
    // Success is raised before the token is there; it arrives a frame later through the proxy and
    // has its own event.
    EXPECT_EQ(succeeded, 1);
    EXPECT_NE(NativeProxyUtility::GetNativeProxy<AndroidFirebaseMessagingComponent>(
                  platform::android::contract::kPushProxyName),
              nullptr);
    std::vector<std::string> tokens;
    push.TokenReceived.Add([&](std::string t) { tokens.push_back(t); });
    Frame();
    EXPECT_EQ(push.Token(), "sim-push-token");
    EXPECT_EQ(tokens.size(), 1u);
    push.Deinitialize();
    // Deinitialize has no such guard: its event is raised on every call, so two calls count 2.
    push.Deinitialize();
    EXPECT_EQ(deinitialized, 2);
    EXPECT_FALSE(push.IsInitialized);
}

// Push being absent is not treated as a start-up failure. Callers see an initialised service whose
// token stays empty, so they must check the token and not the initialised flag.
TEST_F(PushTest, WithoutThePluginOrOnHmsOnlyTheServiceStillInitialises) {
    bridge->RemoveClass(PushMessagingService::pluginClass);
    push.Initialize();
    EXPECT_TRUE(push.IsInitialized);
    EXPECT_EQ(succeeded, 1);
    EXPECT_FALSE(push.Token());
}

TEST_F(PushTest, MessagesKeepTheirDataMembersAndAnythingElseEmptiesThem) {
    push.Initialize();
    // The number 2 is turned into the text "2", since the data map holds strings only.
    standIns().push().DeliverMessage(R"({"data":{"a":"1","n":2}})");
    Frame();
    EXPECT_EQ(push.GetData(), (std::map<std::string, std::string>{{"a", "1"}, {"n", "2"}}));
    EXPECT_EQ(messages, 1);
    // Each message replaces the data of the one before; only a "data" object announces one.
    const std::pair<const char*, bool> cases[] = {{R"({"notification":{"t":"x"}})", false},
                                                  {R"({"data":"s"})", false},
                                                  {"garbage", false},
                                                  {"", false},
                                                  {R"({"data":{}})", true}};
    for (const auto& [text, announced] : cases) {
        // Old data is put in first, so an empty map afterwards proves that the message cleared it
        // and did not merely leave it empty.
        push.OnMessageReceived(R"({"data":{"old":"1"}})");
        // Reset after the seeding message, which was announced and counted too.
        messages = 0;
        push.OnMessageReceived(text);
        EXPECT_TRUE(push.GetData().empty()) << text;
        EXPECT_EQ(messages, announced ? 1 : 0) << text;
    }
}

// The message id decides whether the extras hold a message and whether it is new. Keys with our
// prefix become the data, and the id itself does not.
TEST_F(PushTest, IntentExtrasKeepOurKeysAndSendEachMessageOnce) {
    auto& stand = standIns().push();
    engine::LogCapture log;
    // Without extras there is nothing to read, which is logged and not treated as an error.
    push.ProcessIntentExtras();
    EXPECT_TRUE(log.Contains("Vantrel.Messaging.PushMessagingService::ProcessIntentExtras"));
    EXPECT_TRUE(log.Contains("Intent extras null"));
    stand.extras = {{"google.message_id", "m1"}, {"velcaro.x", "1"}, {"other", "2"}};
    push.ProcessIntentExtras();
    EXPECT_EQ(push.GetData(), (std::map<std::string, std::string>{{"velcaro.x", "1"}}));
    EXPECT_EQ(messages, 1);
    // The id m1 has been seen, so going through the same intent again announces nothing.
    push.ProcessIntentExtras();
    EXPECT_EQ(messages, 1);
    // A value whose toString fails reads as empty text, and the walk goes on.
    stand.extras = {{"velcaro.a", "A"}, {"google.message_id", "m2"}, {"velcaro.b", "B"}};
    // Claims 7 entries where there are 3. The reported size is no promise, so the walk must cope
    // with running out of keys early.
    stand.extrasSizeOverride = 7;
    // Fails one toString call, which hits velcaro.a because it is the first extra. Its key stays
    // with empty text and velcaro.b is still read.
    bridge->ScriptFailure(platform::android::contract::kStringClass, "toString", JavaError::Threw,
                          1);
    push.ProcessIntentExtras();
    EXPECT_EQ(push.GetData(),
              (std::map<std::string, std::string>{{"velcaro.a", ""}, {"velcaro.b", "B"}}));
    EXPECT_EQ(messages, 2);

    // Extras that carry no message leave no data behind, not even the last message's.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> extras;
        std::optional<int32_t> size;
    };
    const Case cases[] = {
        {"no message id", {{"velcaro.y", "2"}}, std::nullopt},
        {"size 0", {{"google.message_id", "m3"}, {"velcaro.z", "3"}}, 0},
    };
    for (const Case& c : cases) {
        // Fills the data with m1 again so there is something to clear. As m1 was announced
        // earlier, this leaves messages at 2 even though m2 came in between: older ids are
        // remembered, not just the latest.
        stand.extras = {{"google.message_id", "m1"}, {"velcaro.x", "1"}};
        stand.extrasSizeOverride.reset();
        push.ProcessIntentExtras();
        ASSERT_FALSE(push.GetData().empty());
        stand.extras = c.extras;
        stand.extrasSizeOverride = c.size;
        // Drops what the seeding call logged, so the checks below speak only of the call under
        // test. After the loop the log therefore holds the last case, size 0.
        log.Clear();
        push.ProcessIntentExtras();
        EXPECT_TRUE(push.GetData().empty()) << c.name;
        EXPECT_EQ(messages, 2) << c.name;
        EXPECT_FALSE(log.Contains("Intent extras contain message")) << c.name;
    }
    EXPECT_TRUE(log.Contains("Intent extras size: 0"));
    EXPECT_FALSE(log.Contains("Intent extras velcaro.z = 3"));  // the walk stopped at the size

    // A size that cannot be read leaves the keys to decide.
    stand.extras = {{"google.message_id", "m4"}, {"velcaro.w", "4"}};
    // The loop ended with a size of 0 forced on the extras, which would stop the walk, so it is
    // lifted before the failing size call is scripted.
    stand.extrasSizeOverride.reset();
    bridge->ScriptFailure(platform::android::contract::kBundleClass, "size", JavaError::Threw, 1);
    push.ProcessIntentExtras();
    EXPECT_EQ(push.GetData(), (std::map<std::string, std::string>{{"velcaro.w", "4"}}));
    // An unreadable size is not the same as a size of 0: the walk goes on, finds the new id m4 and
    // announces it.
    EXPECT_EQ(messages, 3);
    EXPECT_TRUE(log.Contains("Intent extras size could not be read"));
}

TEST_F(PushTest, ClearNotificationsIsLoggedAndReachesThePlugin) {
    engine::LogCapture log;
    // Works on a service that has not been initialised.
    push.ClearNotifications();
    EXPECT_TRUE(log.Contains("Vantrel.Messaging.PushMessagingService::ClearNotifications"));
    EXPECT_EQ(standIns().push().clearNotificationsCalls, 1);
}

TEST_F(AndroidServicesTest, CrashServiceSetsItsKeysOnceAndEveryOverloadReachesThePlugin) {
    // Set before Initialize, which copies the identifier into the last of the custom keys.
    engine::Application::state().productName = "Stick Fight";
    engine::Application::state().identifier = "com.velcaro.stick";
    CrashReportingService crash;
    auto& stand = standIns().crash();
    crash.SetCustomKey("k", std::string("v"));
    crash.SetCustomKey("k", int32_t{3});
    crash.SetCustomKey("k", 1.5f);
    crash.SetCustomKey("k", true);
    std::vector<std::string> kinds;
    // The signatures show that text, int, float and boolean reach four different Java overloads
    // and are not all turned into strings.
    for (const auto& c : bridge->CallsOf(CrashReportingService::kPluginClass, "setCustomKey"))
        kinds.push_back(c.signature);
    EXPECT_EQ(kinds, (std::vector<std::string>{
                         "setCustomKey(String,String)", "setCustomKey(String,int)",
                         "setCustomKey(String,float)", "setCustomKey(String,boolean)"}));
    // Removes the four keys set by hand, so the 26 below come from Initialize alone.
    stand.keys.clear();
    crash.Initialize();
    ASSERT_EQ(stand.keys.size(), 26u);
    EXPECT_EQ(stand.keys[0].name, "QXSDK Version");
    EXPECT_EQ(std::get<std::string>(stand.keys[0].value), "1.29.1 - ZADAZ");
    EXPECT_EQ(stand.keys[23].name, "Bundle Version");
    EXPECT_EQ(std::get<std::string>(stand.keys[23].value), "1.0");
    EXPECT_EQ(std::get<std::string>(stand.keys[25].value), "com.velcaro.stick");
    // Running it again adds no keys, so the count stays at 26.
    crash.Initialize();
    EXPECT_EQ(stand.keys.size(), 26u);
    crash.SetCrashCollectionEnabled(false);
    EXPECT_EQ(stand.collectionEnabled, false);
    crash.LogException("InvalidOperation", "");
    // Name and message are joined with a colon and a space, and an empty message leaves that
    // separator at the end.
    EXPECT_EQ(stand.exceptions.back(), "java.lang.Exception: InvalidOperation: ");
    crash.CrashTest();
    EXPECT_EQ(stand.crashes.size(), 1u);

    // Done last, since the checks above need the plugin. A missing plugin turns the call into a
    // log line.
    bridge->RemoveClass(CrashReportingService::kPluginClass);
    engine::LogCapture log;
    crash.LogMessage("m");
    EXPECT_TRUE(log.Contains("Crash reporting logMessage call failed"));
}

class AttributionTest : public AndroidServicesTest {
protected:
    AppsFlyerProvider* Start() {
        QXSDK::StartQXSDK();
        provider =
            engine::GameObject::Create("AppsFlyerProvider")->AddComponent<AppsFlyerProvider>();
        // Added before Initialize so that an answer arriving early is counted.
        provider->ReceivedConversionData.Add([this] { ++received; });
        provider->Initialize("sim-attribution-app", "sim-attribution-key");
        return provider;
    }
    // Turns each recorded setUserProperty call into name=value text, in call order, so one
    // comparison covers names, values and order.
    std::vector<std::string> Properties() const {
        std::vector<std::string> out;
        for (const auto& c : bridge->CallsOf(AnalyticsBridge::kPluginClass, "setUserProperty"))
            out.push_back(std::get<std::string>(c.args[0]) + "=" +
                          std::get<std::string>(c.args[1]));
        return out;
    }
    AppsFlyerProvider* provider = nullptr;
    int received = 0;
};

TEST_F(AttributionTest, ConversionAnswersSetTheNetworkTheSourceAndTheCampaign) {
    struct Case {
        const char* data;
        std::vector<std::string> properties;
        const char* saved;
    };
    // The status must read exactly Non-organic and come with a media source to name a network;
    // otherwise the source is organic. With no status at all neither the property nor the saved
    // source is written, while the campaign is still passed on.
    const Case cases[] = {
        {R"({"af_status":"Non-organic","media_source":"netX","campaign":"c1"})",
         {"ad_network=netX", "campaign=c1"},
         "netX"},
        {R"({"af_status":"Non-organic"})", {"ad_network=organic"}, "organic"},
        {R"({"af_status":"non-organic","media_source":"netX"})", {"ad_network=organic"}, "organic"},
        {R"({"campaign":"c2"})", {"campaign=c2"}, nullptr},
        {"not json", {}, nullptr},
    };
    standIns().attribution().conversionOutcome =
        platform::android::AttributionStandIn::Outcome::Silent;
    Start();
    for (const Case& c : cases) {
        // The saved source and the recorded calls would carry over from the case before, so both
        // are cleared along with the counter.
        engine::PlayerPrefs::DeleteKey(AppsFlyerProvider::kAdSourceKey);
        bridge->ClearCalls();
        received = 0;
        provider->onConversionDataSuccess(c.data);
        EXPECT_EQ(Properties(), c.properties) << c.data;
        EXPECT_EQ(engine::PlayerPrefs::HasKey(AppsFlyerProvider::kAdSourceKey), c.saved != nullptr);
        if (c.saved) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(AppsFlyerProvider::kAdSourceKey), c.saved);
        }
        // Even text that is not JSON ends the wait: the event is raised once for every answer, so
        // listeners are not left hanging.
        EXPECT_TRUE(provider->HasConversionData());
        EXPECT_EQ(received, 1);
    }
}

TEST_F(AttributionTest, ANonTextStatusWaitsForTheTimeoutWhichReportsUnknown) {
    // The status is a number, so the answer that arrives after 1 s is logged and not accepted, and
    // its campaign does not end the wait either.
    standIns().attribution().conversionData = R"({"af_status":5,"campaign":"c"})";
    standIns().attribution().conversionDelay = 1;
    engine::LogCapture log;
    Start();
    Seconds(2);
    EXPECT_FALSE(provider->HasConversionData());
    EXPECT_TRUE(log.Contains("af_status is not text"));
    // The waits add up to 9.8 s with no result and 10.1 s with one, which places the timeout at 10
    // s.
    Seconds(7.8f);
    EXPECT_FALSE(provider->HasConversionData());
    Seconds(0.3f);
    EXPECT_TRUE(provider->HasConversionData());
    EXPECT_EQ(Properties().back(), "ad_network=unknown");
    // The timeout sets the user property to unknown but saves no source, so a guess is not stored
    // as if it were an answer.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AppsFlyerProvider::kAdSourceKey));
    EXPECT_FALSE(log.Contains("sim-attribution-key"));
    EXPECT_TRUE(log.Contains("START APPS FLYER INITIALIZE "));
}

TEST_F(AttributionTest, OpeningTheStoreHandsOverTheParametersAndTheLinkComesBackToUs) {
    standIns().attribution().conversionOutcome =
        platform::android::AttributionStandIn::Outcome::Silent;
    Start();
    auto& stand = standIns().attribution();
    engine::LogCapture log;
    provider->AttributeAndOpenStore("com.other.game", "house_ads",
                                    {{"af_sub1", "title"}, {"pid", "house"}});
    ASSERT_TRUE(stand.lastOpenStore);
    EXPECT_EQ(stand.lastOpenStore->appId, "com.other.game");
    EXPECT_EQ(stand.lastOpenStore->campaign, "house_ads");
    EXPECT_EQ(stand.lastOpenStore->parameters,
              (std::map<std::string, std::string>{{"af_sub1", "title"}, {"pid", "house"}}));
    // The Java side answers by sending a message to this object name, so the name handed over has
    // to be the provider's own.
    EXPECT_EQ(stand.lastOpenStore->receiver, provider->gameObject()->name());
    Frame();
    EXPECT_TRUE(log.Contains("onOpenStoreLinkGenerated: " + stand.openStoreLink));

    // Without a map the store still opens, untagged.
    bridge->RemoveClass(platform::android::contract::kHashMapClass);
    provider->AttributeAndOpenStore("com.other.game", "house_ads", {{"pid", "house"}});
    EXPECT_EQ(stand.openStoreCalls, 2);
    EXPECT_FALSE(stand.lastOpenStore->hasParameters);
    EXPECT_TRUE(log.Contains("Attribution parameters call failed"));
}

TEST_F(AttributionTest, ThePushTokenIsRegisteredNowOrWhenItArrivesAndNoPushServiceIsSkipped) {
    engine::LogCapture log;
    Start();  // no push service in the framework
    EXPECT_TRUE(log.Contains("No push messaging service"));
    EXPECT_EQ(standIns().attribution().uninstallTokenCalls, 0);

    auto push = std::make_shared<PushMessagingService>();
    Vantrel::Core::RegisterService<IPushMessaging>(push);
    // The fetch gets no answer, so the service is registered and initialised but has no token yet
    // when the provider starts.
    standIns().push().silent = true;
    push->Initialize();
    // The first provider is removed so that Start leaves a single one, created while the push
    // service can be found.
    engine::Object::DestroyImmediate(provider->gameObject());
    Start();
    // The token arrives after the provider has started, so the provider must have subscribed to it
    // to be able to register it.
    push->OnTokenFetchSucceeded("tok2");
    EXPECT_TRUE(standIns().attribution().uninstallTokenMatches("tok2"));
    EXPECT_TRUE(standIns().attribution().devKeyMatches("sim-attribution-key"));
    EXPECT_FALSE(log.Contains("tok2"));
}

}  // namespace
}  // namespace qxsdk::testing

namespace qxsdk::testing {
namespace {

TEST_F(AndroidServicesTest, CountryCodesFromTheTableAndUsForAnythingElse) {
    // Letters are matched in either case, and the table has its own spellings: TAJ is known where
    // TJK is not. The entry starting with a dotless i must not be upper-cased into ITA, and a code
    // of four letters is not cut to three.
    const std::pair<const char*, const char*> cases[] = {
        {"pol", "PL"},  {"Pol", "PL"}, {"TJK", "US"}, {"XYZ", "US"}, {"", "US"},
        {"TAJ", "TJ"},  {"SCG", "CS"}, {"ita", "IT"}, {"irl", "IE"}, {"\xc4\xb1ta", "US"},
        {"USAA", "US"}, {"ZWE", "ZW"}, {"AFG", "AF"}};
    for (const auto& [alpha3, alpha2] : cases)
        EXPECT_EQ(DeviceRegionMechanism::CountryCodeFromAlpha3(alpha3), alpha2) << alpha3;

    auto* region =
        engine::GameObject::Create("DeviceRegionMechanism")->AddComponent<DeviceRegionMechanism>();
    standIns().device().isoCountry = "deu";
    EXPECT_EQ(region->GetDeviceLocalization(), "DE");
    // A null answer and, further down, a missing plugin class both end in US, so callers always
    // get a usable code.
    standIns().device().isoCountryAnswersNull = true;
    EXPECT_EQ(region->GetDeviceLocalization(), "US");
    bridge->RemoveClass(platform::android::contract::kNativeUtilsClass);
    EXPECT_EQ(region->GetDeviceLocalization(), "US");
}

TEST_F(AndroidServicesTest, InstalledAppChecksAskInOrderAndFailuresMeanNotInstalled) {
    auto& device = standIns().device();
    auto queries = [&] {
        return bridge->CountCalls("android.content.pm.PackageManager", "getLaunchIntentForPackage");
    };
    // This package is the fourth one asked about, so four queries are made. The next case finds
    // its package on the first query and stops there.
    device.installedPackages = {"com.facebook.katana"};
    EXPECT_TRUE(WhitelistMechanism::IsFbInstalled());
    EXPECT_EQ(queries(), 4);
    bridge->ClearCalls();
    device.installedPackages = {"com.facebook.orca"};
    EXPECT_TRUE(WhitelistMechanism::IsFbInstalled());
    EXPECT_EQ(queries(), 1);
    bridge->ClearCalls();
    device.installedPackages.clear();
    // Only the first query fails. It counts as not installed and the remaining three are still
    // made, so one error cannot hide a package further down the list.
    bridge->ScriptFailure("android.content.pm.PackageManager", "getLaunchIntentForPackage",
                          JavaError::Threw, 1);
    EXPECT_FALSE(WhitelistMechanism::IsFbInstalled());
    EXPECT_EQ(queries(), 4);
}

}  // namespace
}  // namespace qxsdk::testing

namespace qxsdk::testing {
namespace {

TEST_F(AndroidServicesTest, ConsentClearsTheDataProcessingOptionsAndAFailureStopsNothing) {
    QXSDK::StartQXSDK();
    auto* provider =
        engine::GameObject::Create("AppLovinProvider")->AddComponent<AppLovinProvider>();
    provider->ChangeConsent(true);
    const auto calls = bridge->calls();
    ASSERT_GE(calls.size(), 2u);
    // The last two calls are the Java array being created and then handed over with the options,
    // so the array must exist first.
    EXPECT_EQ(calls[calls.size() - 2].signature, "newInstance(Class,int)");
    EXPECT_EQ(calls.back().signature, "setDataProcessingOptions([Ljava.lang.String;,int,int)");
    EXPECT_TRUE(network->hasUserConsent());
    bridge->ClearCalls();
    provider->ChangeConsent(false);
    // Refusing consent does not touch the ad settings class; the do-not-sell flag on the network
    // is set instead.
    EXPECT_EQ(bridge->CountCalls(platform::android::contract::kAdSettingsClass), 0);
    EXPECT_TRUE(network->doNotSell());

    bridge->RemoveClass(platform::android::contract::kAdSettingsClass);
    engine::LogCapture log;
    // The settings call fails inside SetConsent and is logged. Consent must still reach the
    // network, and the do-not-sell flag left by the refusal above must be taken back before
    // Initialize goes on.
    provider->SetConsent(true);
    provider->Initialize(true);
    EXPECT_TRUE(log.Contains("Data processing options call failed"));
    EXPECT_TRUE(network->hasUserConsent());
    EXPECT_FALSE(network->doNotSell());
    EXPECT_TRUE(network->SdkKeyIs("sim-sdk-key"));  // the start-up went on
}

}  // namespace
}  // namespace qxsdk::testing
