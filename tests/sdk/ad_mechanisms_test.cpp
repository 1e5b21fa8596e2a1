// The interstitial, rewarded and banner mechanisms over the simulated network and the
// cross-promotion service, driven through the facade as the bridge drives them.
#include "sdk/ads_provider.h"
#include "sdk/banner_mechanism.h"
#include "sdk/interstitial_mechanism.h"
#include "sdk/rewarded_mechanism.h"
#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::CrossPromo::AdScript;
using Vantrel::CrossPromo::AdUnit;
using Screen = platform::mediation::AdNetwork::Screen;

// Starts the whole SDK before the test body, so these tests begin with initialization complete.
// Tests that need an earlier state derive from SdkTest directly.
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

// With an interval of 3 cross-promotion takes shows 3 and 6 and the provider takes the rest, which
// gives PPXPPX. Both kinds must raise the same facade close event, hence six closes.
TEST_F(MechanismTest, InterstitialsRotateProviderAndCrossPromotionByTheInterval) {
    crossPromo->SetAvailable(AdUnit::Interstitial, true, AdScript{AdScript::End::WatchToEnd, 1});
    Remote().Deliver({{"KromaInterstitialInterval", "3"}});
    EXPECT_EQ(sdk->interstitialMechanism()->crossPromoInterval(), 3);
    std::string sources;
    int closes = 0;
    QXSDK::InterstitialCloseEvent.Add([&] { ++closes; });
    for (int show = 0; show < 6; ++show) {
        // The provider's own counter tells who served the show: if it did not move, the show is
        // put down to cross-promotion.
        const int before = network->showCount("sim-interstitial-1");
        QXSDK::ShowInterstitial("title");
        sources += network->showCount("sim-interstitial-1") > before ? 'P' : 'X';
        Seconds(4);  // shown, closed, and the next interstitial loaded
    }
    EXPECT_EQ(sources, "PPXPPX");
    EXPECT_EQ(closes, 6);
}

TEST_F(MechanismTest, AnInterstitialWithNothingAnywhereFailsAtTheEndOfTheFrame) {
    // The first interstitial was already loaded during the start, so this outcome applies to the
    // reload that follows its close.
    network->knobs.interstitialLoads = {platform::mediation::LoadOutcome::NoFill};
    QXSDK::ShowInterstitial("title");  // uses the loaded one
    Seconds(4);                        // closed; the reload finds no fill
    ASSERT_FALSE(QXSDK::IsInterstitialReady("title"));
    int fails = 0;
    QXSDK::InterstitialFailEvent.Add([&] { ++fails; });
    QXSDK::ShowInterstitial("title");
    // The failure is not raised inside the ShowInterstitial call but on the next frame, so a
    // caller can still finish its own work before the event arrives.
    EXPECT_EQ(fails, 0);
    Frame();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(crossPromo->getAdCount(AdUnit::Interstitial), 0);  // interval -1: never asked
}

// An interval of 2 gives cross-promotion shows 2 and 4. All four shows must pay, and because the
// last one was a cross-promotion ad, holding one at the end means a replacement was obtained after
// it closed.
TEST_F(MechanismTest, RewardedCrossPromotionPaysWhenWatchedAndIsAskedForAgain) {
    crossPromo->SetAvailable(AdUnit::Rewarded, true, AdScript{AdScript::End::WatchToEnd, 2});
    Remote().Deliver({{"KromaRewardedInterval", "2"}});
    int successes = 0;
    QXSDK::VideoSuccessEvent.Add([&] { ++successes; });
    std::string sources;
    for (int show = 0; show < 4; ++show) {
        const int before = network->showCount("sim-rewarded-1");
        QXSDK::ShowRewarded("reward_x3");
        sources += network->showCount("sim-rewarded-1") > before ? 'P' : 'X';
        Seconds(7);
    }
    EXPECT_EQ(sources, "PXPX");
    EXPECT_EQ(successes, 4);
    EXPECT_TRUE(sdk->rewardedMechanism()->holdsCrossPromo());  // the next one is ready
}

TEST_F(MechanismTest, RewardedWithoutAnythingFailsWithThePlacementAskedFor) {
    // Two NoFill outcomes are queued for the loads after the first video, which was loaded during
    // the start and is used up by the show below.
    network->knobs.rewardedLoads = {platform::mediation::LoadOutcome::NoFill,
                                    platform::mediation::LoadOutcome::NoFill};
    QXSDK::ShowRewarded("reward_x3");
    Seconds(7);
    ASSERT_FALSE(QXSDK::IsRewardedReady("refill_stamina"));
    // Goes straight to the mechanism with a placement other than the one shown before, so a
    // remembered "reward_x3" in the failure report would be caught.
    sdk->rewardedMechanism()->ShowRewarded("refill_stamina");
    Frame();
    ASSERT_FALSE(AdAnalytics().calls.empty());
    EXPECT_EQ(AdAnalytics().calls.back().what, "fail");
    EXPECT_EQ(AdAnalytics().calls.back().placement, "refill_stamina");
}

TEST_F(MechanismTest, BannerRefreshesOnItsTimerInTheRotation) {
    crossPromo->SetAvailable(AdUnit::Banner, true);
    Remote().Deliver({{"KromaBannerInterval", "3"}, {"BannerRefreshTime", "20"}});
    // Hiding and showing starts a fresh turn after the new values arrive, so the 20 s timer and
    // the rotation are measured from here.
    QXSDK::HideBanner();
    QXSDK::ShowBanner();
    BannerMechanism* banner = BannerMechanism::Instance();
    ASSERT_NE(banner, nullptr);
    // The first turn is noted before the loop, so three refreshes give four letters. With an
    // interval of 3, cross-promotion takes turns 1 and 4.
    std::string turns(1, banner->crossPromoShowing() ? 'X' : 'P');
    for (int i = 0; i < 3; ++i) {
        const int shows = banner->shows();
        // Steps frame by frame until the show count moves, so the clock check at the end sees the
        // exact frame of the last refresh.
        while (banner->shows() == shows)
            Frame();
        turns += banner->crossPromoShowing() ? 'X' : 'P';
        if (!banner->crossPromoShowing()) {
            // A provider banner is checked one frame after its turn begins, not in the frame of
            // the switch.
            Frame();
            EXPECT_TRUE(network->bannerVisible());
        }
    }
    EXPECT_EQ(turns, "XPPX");
    // Each turn ends on the first frame more than 20 s after it began.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.5f + 3 * 20.05f, 0.01f);
}

TEST_F(MechanismTest, BannerGoesAwayForAFullScreenAdAndComesBack) {
    Seconds(1);
    ASSERT_TRUE(network->bannerVisible());
    ASSERT_TRUE(BannerMechanism::BannerOnScreen());  // the first banner marks itself on screen
    QXSDK::ShowInterstitial("title");
    EXPECT_FALSE(network->bannerVisible());
    // The request must not bring the banner over the ad; the banner returns by itself after the
    // close.
    QXSDK::ShowBanner();  // ignored while the ad is up
    Frame();
    EXPECT_FALSE(network->bannerVisible());
    Seconds(3);
    EXPECT_TRUE(network->bannerVisible());

    // Hidden by the game during a rewarded ad: it stays away afterwards.
    QXSDK::ShowRewarded("reward_x3");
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
    // The order matters, since the banner carries its values from one case to the next. Zero and
    // negative times give 20, whereas "abc" expects 7.5 because the case before it set that. An
    // unreadable interval does not keep the last value: "x" follows 1 and gives 0.
    const Case cases[] = {{"", "", 20, 0},     {"0", "2", 20, 2},     {"-5", "2", 20, 2},
                          {"NaN", "1", 20, 1}, {"7.5", "x", 7.5f, 0}, {"abc", "1", 7.5f, 1}};
    engine::LogCapture log;
    for (const Case& c : cases) {
        std::map<std::string, std::string> values;
        // An empty string in the table means the key is left out of the delivery, not that an
        // empty value is sent.
        if (*c.refresh) values["BannerRefreshTime"] = c.refresh;
        if (*c.interval) values["KromaBannerInterval"] = c.interval;
        Remote().Deliver(values);
        banner->HideBanner(true);
        banner->ShowBanner();
        EXPECT_FLOAT_EQ(banner->refreshTime(), c.refreshTime) << c.refresh;
        EXPECT_EQ(banner->interval(), c.intervalValue) << c.interval;
    }
    EXPECT_TRUE(log.Contains("kroma banner time refresh parse error: "));
    EXPECT_TRUE(log.Contains("jes banner config parse error: "));
}

// Built on SdkTest because the state under test, a banner request still waiting for the provider,
// is over once the full start has finished. Hiding must cancel that request as well as a visible
// banner.
TEST_F(SdkTest, ABannerHiddenWhileItWaitsForTheProviderStaysHidden) {
    StartFramework(Vantrel::Privacy::ConsentStatus::Granted,
                   Vantrel::Privacy::ConsentStatus::Granted);
    AddBridge();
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
    // Interstitials and videos share one counter, and no event is raised here; a test ends the ad
    // itself by invoking EndOfAdEvent.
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
    // An interval of 1 gives cross-promotion the very next show, so the provider's loaded
    // interstitial is passed over.
    Remote().Deliver({{"KromaInterstitialInterval", "1"}});
    // Straight to the mechanism, as the tester overlay does: the banner was not told first.
    sdk->interstitialMechanism()->ShowInterstitial("title");
    Frame();
    EXPECT_FALSE(network->bannerVisible());
    Seconds(2);
    EXPECT_TRUE(network->bannerVisible());
    // The closed ad is let go and destroyed exactly once.
    EXPECT_FALSE(sdk->interstitialMechanism()->holdsCrossPromo());
    EXPECT_EQ(crossPromo->lastAd(AdUnit::Interstitial)->destroyCount(), 1);
}

TEST_F(SdkTest, TheFirstProviderStaysAndItsEventsBecomeTheMechanismsOwn) {
    engine::GameObject* go = engine::GameObject::Create("InterstitialMechanism");
    auto* mechanism = go->AddComponent<InterstitialMechanism>();
    mechanism->Initialize();
    FakeProvider first, second;
    mechanism->AdsProvider(&first);
    // The second call must leave the first provider in place, and must not subscribe to the second
    // one's events either; the Invoke below checks that part.
    mechanism->AdsProvider(&second);
    EXPECT_EQ(mechanism->adsProvider(), &first);
    int closes = 0;
    std::string displayed;
    mechanism->InterstitialCloseEvent.Add([&] { ++closes; });
    mechanism->InterstitialDisplayEvent.Add([&](std::string p) { displayed = p; });
    second.EndOfAdEvent.Invoke();
    EXPECT_EQ(closes, 0);
    mechanism->ShowInterstitial("title");
    EXPECT_EQ(first.shows, 1);
    // The fake raises nothing by itself, so the test plays the provider's part: display with its
    // placement, then the end of the ad, each of which must come out as the mechanism's own event.
    first.InterstitialDisplayEvent.Invoke("title");
    first.EndOfAdEvent.Invoke();
    EXPECT_EQ(displayed, "title");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace qxsdk::testing
