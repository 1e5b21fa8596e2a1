// The interstitial, rewarded and banner mechanisms over the simulated network and the
// cross-promotion service, driven through the facade as the bridge drives them.
#include <functional>

#include "sdk/ads/ads_provider.h"
#include "sdk/ads/banner_mechanism.h"
#include "sdk/ads/interstitial_mechanism.h"
#include "sdk/ads/rewarded_mechanism.h"
#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::CrossPromo::AdScript;
using Vantrel::CrossPromo::AdUnit;
using Screen = platform::mediation::AdNetwork::Screen;

// Holds the live SDK for the tests that start from a finished initialization. The parameterized
// rotation test does without it, because it has to set the fill rate before the start.
class MechanismTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        StartAll();
        sdk = QXSDK::Live();
        ASSERT_NE(sdk, nullptr);
        ASSERT_TRUE(QXSDK::InitializationComplete());
    }
    QXSDK* sdk = nullptr;
};

// One row of the rotation table. The interval stays text because it is delivered as a remote
// value, and the test converts it with std::stoi, so it must be a whole number here.
struct RotationCase {
    const char* name;
    const char* interval;  // "KromaInterstitialInterval"
    bool providerFills;
    bool crossPromoAvailable;
    // Six letters, one for each show in the loop.
    const char* sources;  // per show: P provider, X cross-promotion, F failed
};
// Lets GoogleTest print a case by its name rather than as raw bytes; it finds the function by
// argument-dependent lookup, so it must stay in the namespace of RotationCase.
void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialRotationTest : public SdkTest,
                                 public ::testing::WithParamInterface<RotationCase> {};

// Runs six shows per case and turns the counters into a string of outcomes. Comparing the whole
// string checks the order of the sources as well as their number.
TEST_P(InterstitialRotationTest, InterstitialsRotateProviderAndCrossPromotionByTheInterval) {
    const RotationCase& c = GetParam();
    // Must come before StartAll, because the provider loads its first interstitial during the
    // start; set later, that ad would still be there for the first show.
    if (!c.providerFills) network->knobs.fillRate = 0;
    StartAll();
    // Availability is set before the interval arrives, since the interval can make the mechanism
    // ask for an ad at once.
    crossPromo->SetAvailable(AdUnit::Interstitial, c.crossPromoAvailable,
                             AdScript{AdScript::End::WatchToEnd, 1});
    Remote().Deliver({{"KromaInterstitialInterval", c.interval}});
    EXPECT_EQ(QXSDK::Live()->interstitialMechanism()->crossPromoInterval(), std::stoi(c.interval));
    std::string sources;
    int closes = 0, fails = 0;
    QXSDK::InterstitialCloseEvent.Add([&] { ++closes; });
    QXSDK::InterstitialFailEvent.Add([&] { ++fails; });
    // Each cross-promotion ad counts its own shows and a shown ad gives way to a new one, so the
    // total has to be summed over the whole list.
    auto crossShows = [&] {
        int n = 0;
        for (const auto& ad : crossPromo->ads())
            n += ad->showCount();
        return n;
    };
    for (int show = 0; show < 6; ++show) {
        const int provider = network->showCount("sim-interstitial-1");
        const int cross = crossShows();
        const int failed = fails;
        QXSDK::ShowInterstitial("title");
        Seconds(4);  // shown, closed, and the next interstitial loaded
        // Separate tests rather than an else chain: a show that wrongly reached two sources would
        // add two letters, one that reached none would add nothing, and either breaks the
        // comparison.
        if (network->showCount("sim-interstitial-1") > provider) sources += 'P';
        if (crossShows() > cross) sources += 'X';
        if (fails > failed) sources += 'F';
    }
    EXPECT_EQ(sources, c.sources);
    // A close is expected for each ad shown and none for a failure: PPXPPX needs six closes,
    // FFFFFF needs none.
    EXPECT_EQ(closes, static_cast<int>(std::count(sources.begin(), sources.end(), 'P') +
                                       std::count(sources.begin(), sources.end(), 'X')));
    if (std::stoi(c.interval) < 0) {
        EXPECT_EQ(crossPromo->getAdCount(AdUnit::Interstitial), 0);  // never asked
    }
}

// A positive interval n gives cross-promotion every nth show, with the provider standing in when
// there is no cross-promotion ad. Zero keeps cross-promotion as the fallback for a show without a
// provider ad. A negative one turns it off, so the last case fails six times although an ad was
// available.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRotationTest,
    ::testing::Values(RotationCase{"EveryThird", "3", true, true, "PPXPPX"},
                      RotationCase{"EveryOne", "1", true, true, "XXXXXX"},
                      RotationCase{"EveryOneWithoutCrossPromotion", "1", true, false, "PPPPPP"},
                      RotationCase{"FallbackOnlyWithAProviderAd", "0", true, true, "PPPPPP"},
                      RotationCase{"FallbackWithoutAProviderAd", "0", false, true, "XXXXXX"},
                      RotationCase{"FallbackWithNothing", "0", false, false, "FFFFFF"},
                      RotationCase{"Off", "-1", false, true, "FFFFFF"}),
    [](const ::testing::TestParamInfo<RotationCase>& p) { return std::string(p.param.name); });

TEST_F(MechanismTest, AnInterstitialWithNothingAnywhereFailsAtTheEndOfTheFrame) {
    // Queued after the start, so it meets the reload and not the interstitial that is already
    // loaded.
    network->knobs.interstitialLoads = {platform::mediation::LoadOutcome::NoFill};
    QXSDK::ShowInterstitial("title");  // uses the loaded one
    Seconds(4);                        // closed; the reload finds no fill
    ASSERT_FALSE(QXSDK::IsInterstitialReady("title"));
    int fails = 0;
    QXSDK::InterstitialFailEvent.Add([&] { ++fails; });
    QXSDK::ShowInterstitial("title");
    // Checked before any frame runs: the failure must be deferred, not raised from within the
    // call.
    EXPECT_EQ(fails, 0);
    Frame();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(crossPromo->getAdCount(AdUnit::Interstitial), 0);  // interval -1: never asked
}

TEST_F(MechanismTest, RewardedCrossPromotionPaysWhenWatchedAndIsAskedForAgain) {
    crossPromo->SetAvailable(AdUnit::Rewarded, true, AdScript{AdScript::End::WatchToEnd, 2});
    Remote().Deliver({{"KromaRewardedInterval", "2"}});
    int successes = 0;
    QXSDK::VideoSuccessEvent.Add([&] { ++successes; });
    std::string sources;
    for (int show = 0; show < 4; ++show) {
        const int before = network->showCount("sim-rewarded-1");
        QXSDK::ShowRewarded("reward_x3");
        // A show that leaves the provider's count unchanged is read as cross-promotion; the
        // success count below confirms that something really played.
        sources += network->showCount("sim-rewarded-1") > before ? 'P' : 'X';
        Seconds(7);
    }
    EXPECT_EQ(sources, "PXPX");
    EXPECT_EQ(successes, 4);
    // Show 4 used up a cross-promotion ad, so one held here can only be its successor.
    EXPECT_TRUE(sdk->rewardedMechanism()->holdsCrossPromo());  // the next one is ready
}

TEST_F(MechanismTest, RewardedWithoutAnythingFailsWithThePlacementAskedFor) {
    // The video loaded at the start is spent on the first show; these outcomes leave nothing for
    // the loads that follow.
    network->knobs.rewardedLoads = {platform::mediation::LoadOutcome::NoFill,
                                    platform::mediation::LoadOutcome::NoFill};
    QXSDK::ShowRewarded("reward_x3");
    Seconds(7);
    ASSERT_FALSE(QXSDK::IsRewardedReady("refill_stamina"));
    // The mechanism is called directly, and the placement differs from the earlier show so that a
    // stale one would be noticed in the analytics call.
    sdk->rewardedMechanism()->ShowRewarded("refill_stamina");
    Frame();
    ASSERT_FALSE(AdAnalytics().calls.empty());
    EXPECT_EQ(AdAnalytics().calls.back().what, "fail");
    EXPECT_EQ(AdAnalytics().calls.back().placement, "refill_stamina");
}

// Runs the same checks on the interstitial and rewarded mechanisms, which read their intervals
// from different keys. The table feeds one value after another into the same mechanism, so each
// expectation may depend on the row before.
TEST_F(MechanismTest, CrossPromotionIntervalsAreWholeNumbersAndAnEmptyValueKeepsTheLast) {
    struct Mechanism {
        const char* key;
        AdUnit unit;
        std::function<int()> interval;
    };
    const Mechanism mechanisms[] = {
        {"KromaInterstitialInterval", AdUnit::Interstitial,
         [this] { return sdk->interstitialMechanism()->crossPromoInterval(); }},
        {"KromaRewardedInterval", AdUnit::Rewarded,
         [this] { return sdk->rewardedMechanism()->crossPromoInterval(); }}};
    crossPromo->SetAvailable(AdUnit::Interstitial, true);
    crossPromo->SetAvailable(AdUnit::Rewarded, true);
    for (const Mechanism& m : mechanisms) {
        Remote().Deliver({{m.key, "2"}});
        EXPECT_EQ(m.interval(), 2) << m.key;
        EXPECT_EQ(crossPromo->getAdCount(m.unit), 1) << m.key;  // asked for at once
        // The empty text expects 2 because that was delivered just before. Text that is not a
        // whole number gives -1, the off value: "2.5" is rejected, not cut down to 2.
        const std::pair<const char*, int> values[] = {
            {"", 2}, {"abc", -1}, {"3", 3}, {"2.5", -1}, {"4", 4}};
        for (const auto& [text, expected] : values) {
            Remote().Deliver({{m.key, text}});
            EXPECT_EQ(m.interval(), expected) << m.key << " \"" << text << "\"";
        }
        // The interval went to -1 twice and came back, yet the count is still 1: the ad already
        // held survives being switched off and is not asked for again.
        EXPECT_EQ(crossPromo->getAdCount(m.unit), 1) << m.key;  // one held all along
    }
}

// Two entry points behave differently here. QXSDKManager checks readiness first and refuses with a
// caution screen, while QXSDK passes the show on to the mechanism, which may fall back to
// cross-promotion.
TEST_F(SdkTest, WithoutAProviderVideoRewardedIsNotReadyYetAShowFallsBackToCrossPromotion) {
    // Set before the start, so that not even the first video load succeeds.
    network->knobs.fillRate = 0;  // the provider never has a video
    StartAll();
    crossPromo->SetAvailable(AdUnit::Rewarded, true, AdScript{AdScript::End::WatchToEnd, 2});
    Remote().Deliver({{"KromaRewardedInterval", "0"}});
    int successes = 0;
    QXSDK::VideoSuccessEvent.Add([&] { ++successes; });
    EXPECT_FALSE(QXSDK::IsRewardedReady("reward_x3"));
    engine::LogCapture log;
    QXSDKManager::ShowRewarded(
        "reward_x3", [] {}, [] {});
    EXPECT_TRUE(log.Contains("CommonUI.ShowCautionScreen"));  // "Ads are not available"
    // The refused show must not have requested an ad, which also proves that an interval of 0 asks
    // for nothing in advance.
    EXPECT_EQ(crossPromo->getAdCount(AdUnit::Rewarded), 0);
    // A direct request (the tester overlay's) takes cross-promotion as the fallback.
    QXSDK::ShowRewarded("reward_x3");
    Seconds(3);
    ASSERT_NE(crossPromo->lastAd(AdUnit::Rewarded), nullptr);
    // The front of the list is the ad that was shown; the last one may already be a replacement
    // requested at the close.
    EXPECT_EQ(crossPromo->ads().front()->showCount(), 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(network->showCount("sim-rewarded-1"), 0);
}

class RewardedCrossPromoCloseTest : public MechanismTest,
                                    public ::testing::WithParamInterface<bool> {};

// Plays one cross-promotion video either to its end or closed early. Only the first may pay, but
// both must use up the ad and request the next.
TEST_P(RewardedCrossPromoCloseTest, ARewardOnlyWhenWatchedAndANewAdAskedForInTheSameFrame) {
    const bool watched = GetParam();
    crossPromo->SetAvailable(AdUnit::Rewarded, true,
                             watched ? AdScript{AdScript::End::WatchToEnd, 2}
                                     : AdScript{AdScript::End::CloseEarly, 2, 1});
    Remote().Deliver({{"KromaRewardedInterval", "1"}});  // cross-promotion takes every show
    // Taken before the show, because after the close lastAd returns the replacement and the
    // destroy count of the played ad could not be read through it.
    const auto ad = crossPromo->lastAd(AdUnit::Rewarded);
    ASSERT_NE(ad, nullptr);
    // Baseline for the request count: one ad is already held at this point, so the outcome should
    // add exactly one.
    const int asked = crossPromo->getAdCount(AdUnit::Rewarded);
    int successes = 0, cancels = 0;
    QXSDK::VideoSuccessEvent.Add([&] { ++successes; });
    QXSDK::VideoCancelEvent.Add([&] { ++cancels; });
    const int fills = AdAnalytics().Count("fill");
    QXSDK::ShowRewarded("reward_x3");
    // Stops on the frame that delivers the outcome, so the checks below see the state of that very
    // frame. The limit of 100 ends the loop if no outcome comes.
    for (int frame = 0; frame < 100 && successes + cancels == 0; ++frame)
        Frame();
    EXPECT_EQ(successes, watched ? 1 : 0);
    EXPECT_EQ(cancels, watched ? 0 : 1);
    EXPECT_EQ(AdAnalytics().Count("fill"), fills + (watched ? 0 : 1));  // a cancel is a fill
    EXPECT_EQ(ad->destroyCount(), 1);
    EXPECT_EQ(crossPromo->getAdCount(AdUnit::Rewarded), asked + 1);  // the frame of the outcome
    EXPECT_TRUE(sdk->rewardedMechanism()->holdsCrossPromo());
    // Lets more time pass to catch a second outcome for the same ad, such as a cancel after a
    // success.
    Seconds(3);
    EXPECT_EQ(successes + cancels, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedCrossPromoCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(p.param ? "Watched" : "ClosedEarly");
                         });

TEST_F(MechanismTest, BannerRefreshesOnItsTimerInTheRotation) {
    crossPromo->SetAvailable(AdUnit::Banner, true);
    Remote().Deliver({{"KromaBannerInterval", "3"}, {"BannerRefreshTime", "20"}});
    // The banner shown since the start is dropped first, so the first recorded turn already runs
    // under the delivered interval and refresh time.
    QXSDK::HideBanner();
    QXSDK::ShowBanner();
    BannerMechanism* banner = BannerMechanism::Instance();
    ASSERT_NE(banner, nullptr);
    std::string turns(1, banner->crossPromoShowing() ? 'X' : 'P');
    for (int i = 0; i < 3; ++i) {
        const int shows = banner->shows();
        // Waits for the count to change rather than for a fixed time, which makes the final clock
        // reading a check of the timer itself.
        while (banner->shows() == shows)
            Frame();
        turns += banner->crossPromoShowing() ? 'X' : 'P';
        if (!banner->crossPromoShowing()) {
            Frame();
            EXPECT_TRUE(network->bannerVisible());
        }
    }
    // Turns 1 and 4 belong to cross-promotion: two provider turns lie between them, as an interval
    // of 3 demands.
    EXPECT_EQ(turns, "XPPX");
    // Each turn ends on the first frame more than 20 s after it began.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.5f + 3 * 20.05f, 0.01f);
}

TEST_F(MechanismTest, BannerGoesAwayForAFullScreenAdAndComesBack) {
    Seconds(1);
    ASSERT_TRUE(network->bannerVisible());
    ASSERT_TRUE(BannerMechanism::BannerOnScreen());  // the first banner marks itself on screen
    QXSDK::ShowInterstitial("title");
    // No frame has run since the show, so the banner must disappear within the call itself.
    EXPECT_FALSE(network->bannerVisible());
    QXSDK::ShowBanner();  // ignored while the ad is up
    Frame();
    EXPECT_FALSE(network->bannerVisible());
    Seconds(3);
    EXPECT_TRUE(network->bannerVisible());

    // Hidden by the game during a rewarded ad: it stays away afterwards.
    QXSDK::ShowRewarded("reward_x3");
    // Hiding during the ad has to cancel the return that the close would otherwise bring, as it
    // did after the interstitial above.
    QXSDK::HideBanner();
    Seconds(7);
    EXPECT_FALSE(network->bannerVisible());
}

TEST_F(MechanismTest, BannerTimesAreParsedSafely) {
    BannerMechanism* banner = BannerMechanism::Instance();
    struct Case {
        const char* refresh;
        const char* interval;
        float refreshTime;
        int intervalValue;
    };
    // Rows build on each other: "abc" cannot be read and keeps the 7.5 of the row before, so
    // moving a row can change what is expected. A readable time that is zero or negative falls
    // back to 20, while a bad interval becomes 0.
    const Case cases[] = {{"", "", 20, 0},     {"0", "2", 20, 2},     {"-5", "2", 20, 2},
                          {"NaN", "1", 20, 1}, {"7.5", "x", 7.5f, 0}, {"abc", "1", 7.5f, 1}};
    engine::LogCapture log;
    for (const Case& c : cases) {
        std::map<std::string, std::string> values;
        if (*c.refresh) values["BannerRefreshTime"] = c.refresh;
        if (*c.interval) values["KromaBannerInterval"] = c.interval;
        Remote().Deliver(values);
        // Each delivery is followed by a hide and a new show, so the values are checked as a
        // freshly shown banner has them.
        banner->HideBanner(true);
        banner->ShowBanner();
        EXPECT_FLOAT_EQ(banner->refreshTime(), c.refreshTime) << c.refresh;
        EXPECT_EQ(banner->interval(), c.intervalValue) << c.interval;
    }
    EXPECT_TRUE(log.Contains("kroma banner time refresh parse error: "));
    EXPECT_TRUE(log.Contains("jes banner config parse error: "));
}

TEST_F(SdkTest, ABannerHiddenWhileItWaitsForTheProviderStaysHidden) {
    StartFramework(Vantrel::Privacy::ConsentStatus::Granted,
                   Vantrel::Privacy::ConsentStatus::Granted);
    AddBridge();
    // One frame is enough to start the ads but not to finish the provider, which leaves the
    // request pending for the check below.
    Frame();  // the ads start: the bridge's banner request waits for the provider
    BannerMechanism* banner = BannerMechanism::Instance();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->waitingForProvider());
    QXSDK::HideBanner();
    Seconds(3);
    EXPECT_FALSE(network->bannerVisible());
}

}  // namespace
}  // namespace qxsdk::testing

namespace qxsdk::testing {
namespace {

// A provider that is always ready and closes only when told.
class FakeProvider : public IAdsProvider {
public:
    void Initialize(bool) override {}
    void SetConsent(bool) override {}
    void StartCachingInterstitial() override {}
    bool IsInterstitialReady(const std::string&) override { return ready; }
    // Counts the request and does nothing more, so the ad stays open as far as the mechanism knows
    // until a test invokes EndOfAdEvent.
    void ShowAdWithLocation(const std::string&) override { ++shows; }
    bool IsVideoAvailable(const std::string&) override { return ready; }
    bool IsVideoShowed() override { return false; }
    void ShowVideo(const std::string&) override { ++shows; }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool ready = true;
    int shows = 0;
};

TEST_F(MechanismTest, ACrossPromotionInterstitialHidesAVisibleBannerAndBringsItBackOnClose) {
    Seconds(1);
    ASSERT_TRUE(network->bannerVisible());
    crossPromo->SetAvailable(AdUnit::Interstitial, true, AdScript{AdScript::End::WatchToEnd, 1});
    // With an interval of 1 the show goes to cross-promotion although the provider has an
    // interstitial loaded.
    Remote().Deliver({{"KromaInterstitialInterval", "1"}});
    // Straight to the mechanism, as the tester overlay does: the banner was not told first.
    sdk->interstitialMechanism()->ShowInterstitial("title");
    Frame();
    EXPECT_FALSE(network->bannerVisible());
    Seconds(2);
    EXPECT_TRUE(network->bannerVisible());
    // Nothing is held after the close, and the count of 1 below rules out both a leaked ad and a
    // second destruction.
    EXPECT_FALSE(sdk->interstitialMechanism()->holdsCrossPromo());
    EXPECT_EQ(crossPromo->lastAd(AdUnit::Interstitial)->destroyCount(), 1);
}

// Uses a bare mechanism with no SDK started, so the events seen here can come only from the two
// fakes.
TEST_F(SdkTest, TheFirstProviderStaysAndItsEventsBecomeTheMechanismsOwn) {
    engine::GameObject* go = engine::GameObject::Create("InterstitialMechanism");
    auto* mechanism = go->AddComponent<InterstitialMechanism>();
    mechanism->Initialize();
    FakeProvider first, second;
    mechanism->AdsProvider(&first);
    mechanism->AdsProvider(&second);
    EXPECT_EQ(mechanism->adsProvider(), &first);
    int closes = 0;
    std::string displayed;
    mechanism->InterstitialCloseEvent.Add([&] { ++closes; });
    mechanism->InterstitialDisplayEvent.Add([&](std::string p) { displayed = p; });
    // The rejected provider must stay unconnected: its end of ad may not count as a close.
    second.EndOfAdEvent.Invoke();
    EXPECT_EQ(closes, 0);
    mechanism->ShowInterstitial("title");
    // Confirms that the show went to the first provider, the one whose events are raised next.
    EXPECT_EQ(first.shows, 1);
    first.InterstitialDisplayEvent.Invoke("title");
    first.EndOfAdEvent.Invoke();
    EXPECT_EQ(displayed, "title");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace qxsdk::testing
