// The analytics services over the plugin stand-in: revenue milestones across restarts, the
// ad events of a scripted session in the analytics file with their exact parameter types, the
// display milestones, the tablet test and the failure report's probe.
#include "engine/app/fake_web_transport.h"
#include "engine/app/web_service.h"
#include "platform/android/device_stand_in.h"
#include "sdk/ads/ad_impression_tracker.h"
#include "sdk/analytics/analytics_bridge.h"
#include "sdk/analytics/analytics_tracker.h"
#include "sdk/analytics/conversion_value_mechanism.h"
#include "sdk/android/android_native_utils.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

// Each test works with one live tracker at a time. Restart replaces the component while the saved
// preferences stay, so whatever the new tracker knows it has read back from the store.
class RevenueTest : public SdkServicesTest {
protected:
    void SetUp() override {
        SdkServicesTest::SetUp();
        QXSDK::StartQXSDK();  // the local configuration read by the HMS-only test
        Restart();
    }
    // A new run on the same store.
    void Restart() {
        if (holder) engine::Object::DestroyImmediate(holder);
        holder = engine::GameObject::Create("AdImpressionTracker");
        tracker = holder->AddComponent<AdImpressionTracker>();
        tracker->Initialize();
    }
    // Returns just the events this one impression caused, by remembering how many names were
    // logged before the call and cutting the list there.
    std::vector<std::string> Impression(std::optional<double> revenue) {
        const size_t before = EventNames().size();
        const std::map<std::string, std::string> data{{"adUnitId", "u1"}};
        // The data goes in by address, which lets another test pass null for an impression without
        // data. The map lives until this function returns.
        tracker->TrackImpression(&data, "AppLovinMAX", revenue);
        std::vector<std::string> names = EventNames();
        return {names.begin() + static_cast<long>(before), names.end()};
    }
    std::string Saved() const { return engine::PlayerPrefs::GetString("QX_LIFETIME_REVENUE"); }
    using Names = std::vector<std::string>;

    engine::GameObject* holder = nullptr;
    AdImpressionTracker* tracker = nullptr;
};

// A milestone goes out when the total is strictly above it, and a saved flag for each one stops a
// second sending in later runs.
TEST_F(RevenueTest, MilestonesOfTheWorkedExampleAreSentOncePerInstallAcrossRestarts) {
    EXPECT_EQ(Impression(0.05), Names{});
    EXPECT_EQ(Saved(), "0.05");
    EXPECT_EQ(Impression(0.05), Names{});  // 0.1 is not above 0.1
    EXPECT_EQ(Saved(), "0.1");
    // The total goes from 0.1 to 0.37 in one step, so three milestones are passed and sent in
    // rising order by a single call.
    EXPECT_EQ(Impression(0.27),
              (Names{"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"}));
    EXPECT_EQ(Saved(), "0.37");

    Restart();
    EXPECT_DOUBLE_EQ(tracker->lifetimeRevenue(), 0.37);
    // An impression without revenue leaves the total alone but still runs the milestone check. The
    // new tracker starts again at the first milestone and stops at index 3, which is 0.4, because
    // 0.37 is not above it.
    EXPECT_EQ(Impression(std::nullopt), Names{});  // walks 0..3 again, the guards hold
    EXPECT_EQ(tracker->nextThreshold(), 3);
    EXPECT_EQ(Impression(0.04), Names{"ad_revenue_over_0_4"});
    EXPECT_EQ(Saved(), "0.41");
    EXPECT_EQ(Impression(1.6),
              (Names{"ad_revenue_over_0_5", "ad_revenue_over_1", "ad_revenue_over_2"}));
    // 0.41 plus 1.6 is not exactly 2.01 in binary. The text keeps enough digits for the same
    // double to be read back, so no rounding builds up over restarts.
    EXPECT_EQ(Saved(), "2.0100000000000002");

    Restart();
    // The total is now about 7.01, above all of the milestones sent so far, yet the saved flags
    // keep every one of them silent.
    EXPECT_EQ(Impression(5.0), Names{});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("event_ad_revenue_over_2_tracked"), 1);
}

// Adding NaN or infinity would spoil the running total for good, as no later amount could bring it
// back to a finite number. A negative amount is turned away as well, so the total cannot shrink.
TEST_F(RevenueTest, RevenueThatIsNotAFiniteAmountIsIgnoredAndTheSavedTotalStaysValid) {
    EXPECT_EQ(Impression(0.2), Names{"ad_revenue_over_0_1"});
    for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY), -5.0}) {
        EXPECT_EQ(Impression(bad), Names{}) << bad;
        EXPECT_EQ(Saved(), "0.2") << bad;
    }
    Restart();
    EXPECT_DOUBLE_EQ(tracker->lifetimeRevenue(), 0.2);
}

TEST_F(RevenueTest, SavedTotalsThatAreNotFiniteNumbersReadZero) {
    // Exponents and surrounding spaces are accepted. A comma as decimal mark, or a number too
    // large for a double such as 1e400, makes the whole text count as zero. A saved -5 is kept as
    // it is, although an impression of -5 is ignored.
    const std::pair<const char*, double> cases[] = {
        {"abc", 0},   {"1e-3", 0.001}, {" 0.5 ", 0.5}, {"NaN", 0}, {"Infinity", 0},
        {"1e400", 0}, {"1,5", 0},      {"", 0},        {"-5", -5}, {"1.6199999999999999", 1.62}};
    for (const auto& [text, expected] : cases) {
        engine::PlayerPrefs::SetString("QX_LIFETIME_REVENUE", text);
        // The saved text is read while a tracker initialises, so a new one is needed for each
        // case.
        Restart();
        EXPECT_DOUBLE_EQ(tracker->lifetimeRevenue(), expected) << text;
    }
}

// Without impression data the revenue of 3.0 is dropped before anything is saved, so the key does
// not even exist.
TEST_F(RevenueTest, NoImpressionDataChangesNothingAndNothingReachesTheConversionHook) {
    tracker->TrackImpression(nullptr, "AppLovinMAX", 3.0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("QX_LIFETIME_REVENUE"));
    int raised = 0;
    ConversionValueMechanism::ConversionValueChanged.Add([&](int32_t) { ++raised; });
    ASSERT_NE(ConversionValueMechanism::current(), nullptr);
    // An amount of 5.0 passes every milestone in one go, which makes it the strongest case for
    // showing that neither a conversion value nor a user property follows.
    Impression(5.0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(bridge->CountCalls(AnalyticsBridge::kPluginClass, "setUserProperty"), 0);
}

class AdEventsTest : public SdkServicesTest {};

TEST_F(AdEventsTest, AScriptedSessionWritesTheAdEventsWithExactNamesAndTypes) {
    // Set before StartAll so that ads loaded during start-up already carry this revenue and
    // network name.
    network->knobs.rewardedRevenue = 0.0123;
    network->knobs.networkName = "netA";
    StartAll();
    bool rewarded = false;
    QXSDKManager::ShowRewarded(
        "reward_x3", [&] { rewarded = true; }, [] {});
    Seconds(7);
    ASSERT_TRUE(rewarded);

    const auto fills = Events("ad_fill");
    ASSERT_GE(fills.size(), 1u);
    EXPECT_EQ(fills[0]["params"], nlohmann::json::parse(R"({"ad_type":"rewarded"})"));

    const std::vector<std::string> names = EventNames();
    const auto ad = std::find(names.begin(), names.end(), "ad");
    ASSERT_NE(ad, names.end());
    // The general ad event comes first and ad_video directly after it, with no other event between
    // them.
    EXPECT_EQ(*(ad + 1), "ad_video");
    const auto& lines = standIns().analytics().lines();
    // Compares whole lines of raw text, so the order of the keys and the way a value is written
    // count as well as the content.
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(R"({"event":"ad","params":{"ad_type":"rewarded","ad_location":"reward_x3"}})"));
    EXPECT_TRUE(has(R"({"event":"ad_video","params":{"ad_location":"reward_x3"}})"));

    std::vector<nlohmann::json> impressions;
    for (const auto& j : Events("ad_impression")) {
        // Other formats may have paid during the session too, so the impressions are narrowed to
        // the placement shown here.
        if (j["params"]["ad_format"] == "reward_x3") impressions.push_back(j);
    }
    ASSERT_EQ(impressions.size(), 1u);
    const nlohmann::json& p = impressions[0]["params"];
    EXPECT_EQ(p["ad_platform"], "appLovinMAX");
    EXPECT_EQ(p["ad_source"], "netA");
    EXPECT_EQ(p["ad_format"], "reward_x3");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_TRUE(p["ad_unit_name"].is_string());
    // The revenue must reach the file as a floating-point number; the same digits sent as text
    // would fail here.
    ASSERT_TRUE(p["value"].is_number_float());
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0123);
    double total = 0;
    // The saved lifetime total must be the sum of every logged impression, whatever its format.
    // Values are added in file order from zero because the results are compared as text, where a
    // difference in the last digit would show.
    for (const auto& j : Events("ad_impression"))
        total += j["params"]["value"].get<double>();
    EXPECT_EQ(engine::PlayerPrefs::GetString("QX_LIFETIME_REVENUE"),
              AdImpressionTracker::RevenueText(total));
    // Consent and the no-tablet event of the start-up are in the file too.
    EXPECT_EQ(Events("no_tablet").size(), 1u);
    // Consent is the first line of the file, ahead of every event.
    EXPECT_EQ(AnalyticsLines()[0], nlohmann::json::parse(R"({"consent":true})"));
}

// The value's type picks the put method, so an int32 goes through putInt and an int64 through
// putLong. The last three entries have no matching put and are left out without disturbing the
// order of the rest.
TEST_F(AdEventsTest, BundleTypesKeepOrderAndDropKindsThePluginHasNoPutFor) {
    QXSDK::StartQXSDK();
    AnalyticsBridge::LogEvent("e", {{"s", std::string("x")},
                                    {"b", true},
                                    {"i", int32_t{3}},
                                    {"l", int64_t{4}},
                                    {"f", 1.5f},
                                    {"d", 2.5},
                                    {"h", OtherValue{"int16"}},
                                    {"v", OtherValue{"list"}},
                                    {"z", MissingValue{}}});
    const auto line = standIns().analytics().lines().back();
    EXPECT_EQ(line, R"({"event":"e","params":{"s":"x","b":true,"i":3,"l":4,"f":1.5,"d":2.5}})");
    std::vector<std::string> puts;
    for (const auto& c : bridge->CallsOf("android.os.Bundle"))
        puts.push_back(c.signature);
    // One constructor and six puts for nine parameters: the dropped kinds do not reach the Java
    // side at all.
    EXPECT_EQ(puts, (std::vector<std::string>{"<init>()", "putString(String,String)",
                                              "putBoolean(String,boolean)", "putInt(String,int)",
                                              "putLong(String,long)", "putFloat(String,float)",
                                              "putDouble(String,double)"}));
    AnalyticsBridge::LogEvent("ads_5");
    AnalyticsBridge::SetUserProperty("ad_network", "organic");
    AnalyticsBridge::SetAnalyticsConsent(false);
    const auto& lines = standIns().analytics().lines();
    // An event logged without parameters has no params member, rather than an empty one.
    EXPECT_EQ(lines[lines.size() - 3], R"({"event":"ads_5"})");
    EXPECT_EQ(lines[lines.size() - 2], R"({"user_property":"ad_network","value":"organic"})");
    EXPECT_EQ(lines.back(), R"({"consent":false})");
}

TEST_F(AdEventsTest, DisplaysCountAcrossRestartsWithMilestonesAndBannersAreIgnored) {
    QXSDK::StartQXSDK();
    auto* tracker =
        engine::GameObject::Create("AnalyticsTracker")->AddComponent<AnalyticsTracker>();
    for (int i = 0; i < 4; ++i)
        tracker->TrackDisplay(AdType::interstitial, "title");
    // Four displays are below the first milestone; the fifth one adds ads_5 after its own ad
    // event.
    EXPECT_EQ(Events("ad").size(), 4u);
    tracker->TrackDisplay(AdType::interstitial, "title");
    EXPECT_EQ(EventNames().back(), "ads_5");
    EXPECT_FALSE(Events("ads_5")[0].contains("params"));
    tracker->TrackDisplay(AdType::banner, "");
    tracker->TrackFill(AdType::banner);
    tracker->TrackAdFail(AdType::banner, "");
    // Gives anything the banner calls might have put off a chance to run before the count is
    // checked.
    Frame();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("qx_displayed_ads_count"), 5);
    // Written behind the tracker's back: it reads the count from the store at each display, so 9
    // becomes 10 and the milestone is sent by the same tracker.
    engine::PlayerPrefs::SetInt("qx_displayed_ads_count", 9);
    tracker->TrackDisplay(AdType::rewarded, "reward_x3");
    EXPECT_EQ(EventNames().back(), "ads_10");
    // The next display is number 201, which is no milestone, so ad_video stays the last event.
    engine::PlayerPrefs::SetInt("qx_displayed_ads_count", 200);
    tracker->TrackDisplay(AdType::rewarded, "reward_x3");
    EXPECT_EQ(EventNames().back(), "ad_video");
}

TEST_F(AdEventsTest, TabletTestByDiagonalAndEveryFailureMeansNotATablet) {
    QXSDK::StartQXSDK();
    // The diagonal is the root of 1000² + 2000², about 2236 pixels. At 320 dpi that is 6.99 inches
    // and at 319 dpi 7.01, so the first two cases sit on either side of the 7 inch limit.
    engine::Screen::SetResolution(1000, 2000);
    auto& device = standIns().device();
    struct Case {
        std::optional<float> dpi;
        bool fail;
        bool tablet;
    };
    // Dividing by a density of zero would give an endless diagonal and a false tablet, so zero,
    // negative and NaN densities have to be turned away before the comparison.
    const Case cases[] = {{320.f, false, false}, {319.f, false, true}, {0.f, false, false},
                          {-1.f, false, false},  {NAN, false, false},  {320.f, true, false}};
    for (const Case& c : cases) {
        device.xdpi = device.ydpi = c.dpi;
        bridge->ClearScriptedFailures();
        if (c.fail) bridge->ScriptFailure("android.view.Display", "getMetrics");
        const auto diagonal = AnalyticsTracker::DiagonalInches();
        EXPECT_EQ(diagonal && *diagonal >= 7.0, c.tablet) << c.dpi.value_or(-9);
    }
    auto* tracker =
        engine::GameObject::Create("AnalyticsTracker")->AddComponent<AnalyticsTracker>();
    bridge->ClearScriptedFailures();
    device.xdpi = device.ydpi = 320.f;
    bridge->ClearCalls();  // the record holds the arguments it saw
    const int objects = platform::android::JavaObject::live();
    for (int i = 0; i < 3; ++i)
        tracker->TrackNoTablet();
    // The calls just made are recorded too, so the record is emptied once more before live objects
    // are compared with the count taken above.
    bridge->ClearCalls();
    EXPECT_EQ(platform::android::JavaObject::live(), objects);  // every object released
    EXPECT_EQ(Events("no_tablet").size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("event_no_tablet_tracked"), 1);
}

// The report waits for a web request, so the event appears some frames after TrackAdFail, and not
// at all when the request does not succeed.
TEST_F(AdEventsTest, AFailedAdIsReportedOnlyWhenTheProbeAnswers) {
    QXSDK::StartQXSDK();
    auto transport = std::make_shared<engine::FakeWebTransport>();
    engine::WebService::Of(engine).SetTransport(transport);
    AnalyticsTracker::probeUrl = "http://127.0.0.1:9/probe";
    auto* tracker =
        engine::GameObject::Create("AnalyticsTracker")->AddComponent<AnalyticsTracker>();
    transport->Respond(AnalyticsTracker::probeUrl, engine::FakeWebTransport::Ok(""));
    tracker->TrackAdFail(AdType::rewarded, "bonus_level");
    Seconds(0.5f);
    ASSERT_EQ(Events("ad_fail").size(), 1u);
    EXPECT_EQ(standIns().analytics().lines().back(),
              R"({"event":"ad_fail","params":{"ad_type":"rewarded","ad_location":"bonus_level"}})");
    // The transport does answer here, but a 503 status counts the same as having no connection.
    transport->Respond(AnalyticsTracker::probeUrl, engine::FakeWebTransport::Status(503));
    engine::LogCapture log;
    tracker->TrackAdFail(AdType::rewarded, "bonus_level");
    Seconds(0.5f);
    EXPECT_EQ(Events("ad_fail").size(), 1u);
    EXPECT_TRUE(log.Contains("No internet connection"));
}

}  // namespace
}  // namespace qxsdk::testing
