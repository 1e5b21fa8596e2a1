// The advertisement facade: answers at once without an instance, waits for the subclass's flags
// with one, logs its flow only when asked, runs close before the reward and polls the banner in
// game time.
#include "library/ads/ad_manager.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace tarnwick {
namespace {

using engine::LogCapture;

// Stands in for a real advertisement subclass. The public fields are the answers the facade gets
// when it asks whether something has loaded, and the counters show which calls reached the
// subclass. Apart from closeInsideShow it raises no flag by itself: the tests set CloseRewardedAd,
// FinishRewardedAd and CloseInterstitialAd by hand, as the end of an advertisement would.
class TestAds : public AdManager {
public:
    bool interstitialLoaded = true;
    bool rewardedLoaded = true;
    bool bannerLoaded = false;
    bool closeInsideShow = false;
    int bannerShows = 0;
    int bannerHides = 0;
    int rewardedShows = 0;

protected:
    bool IsInterstitialAdLoaded() override { return interstitialLoaded; }
    void ShowInterstitialAd() override {}
    bool IsRewardedAdLoaded() override { return rewardedLoaded; }
    void ShowRewardedAd() override {
        ++rewardedShows;
        if (closeInsideShow) CloseRewardedAd = true;
    }
    bool LoadBannerAdDetail() override { return true; }
    bool IsBannerAdLoaded() override { return bannerLoaded; }
    void ShowBannerAdDetail() override { ++bannerShows; }
    void HideBannerAdDetail() override { ++bannerHides; }
};

class AdManagerTest : public ::testing::Test {
protected:
    // The object stays inactive while the component is added, so showFlow already has its value
    // when the object becomes active.
    TestAds* Make(bool showFlow = true) {
        auto* go = engine::GameObject::Create("AdManager");
        go->SetActive(false);
        auto* ads = go->AddComponent<TestAds>();
        ads->showFlow = showFlow;
        go->SetActive(true);
        return ads;
    }
    std::vector<std::string> Lines(const LogCapture& log) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            lines.push_back(entry.message);
        return lines;
    }
    void Frames(int n) { engine.Run(n, 0.1f); }

    engine::Engine engine;
    std::vector<std::string> order;
    Action finish = [this] { order.push_back("finish"); };
    Action close = [this] { order.push_back("close"); };
};

// Both show calls are answered by close alone, hence two entries and no "finish": a caller that
// waits for close goes on even though no advertisement can be shown.
TEST_F(AdManagerTest, WithoutAnInstanceTheCloseActionRunsAtOnceAndNothingElse) {
    LogCapture log;
    AdManager::ShowRewardedAd(finish, close);
    AdManager::ShowInterstitialAd(close);
    AdManager::ShowBannerAd();
    AdManager::HideBannerAd();
    AdManager::LoadBannerAd();
    EXPECT_EQ(order, (std::vector<std::string>{"close", "close"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AdManagerTest, ARewardedAdRunsCloseBeforeTheRewardWithTheFlowLogged) {
    Make();
    LogCapture log;
    AdManager::ShowRewardedAd(finish, close);
    Frames(2);
    EXPECT_TRUE(order.empty());
    // Both flags go up before the same frame, so the order checked below comes from the manager
    // and not from the order in which the flags were set.
    AdManager::CloseRewardedAd = true;
    AdManager::FinishRewardedAd = true;
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"close", "finish"}));
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"ShowRewardedAd A", "ShowRewardedAd B",
                                                    "CheckRewardedAdCloseRoutine A",
                                                    "CheckRewardedAdCloseRoutine B"}));
}

TEST_F(AdManagerTest, ClosedWithoutTheRewardOnlyCloseRunsAndWithoutShowFlowNothingIsLogged) {
    Make(false);
    LogCapture log;
    AdManager::ShowRewardedAd(finish, close);
    AdManager::CloseRewardedAd = true;
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AdManagerTest, FlagsAreClearedBeforeTheSubclassShowsSoAnAtOnceCloseIsHeard) {
    TestAds* ads = Make();
    ads->closeInsideShow = true;
    // With this flag left standing, "finish" would follow "close" below. Clearing the flags after
    // the show instead would wipe the close set inside ShowRewardedAd, and the order would stay
    // empty.
    AdManager::FinishRewardedAd = true;  // a stale reward from an earlier advertisement
    AdManager::ShowRewardedAd(finish, close);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"close"}));
}

TEST_F(AdManagerTest, ANewRewardedRequestReplacesTheRunningWait) {
    Make();
    AdManager::ShowRewardedAd([this] { order.push_back("finish 1"); },
                              [this] { order.push_back("close 1"); });
    // The first wait is still running here, as no frame has passed. Its two actions are dropped:
    // neither "close 1" nor "finish 1" may appear, even with both flags up and a second frame to
    // run in.
    AdManager::ShowRewardedAd(finish, close);
    AdManager::CloseRewardedAd = true;
    AdManager::FinishRewardedAd = true;
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"close", "finish"}));
}

TEST_F(AdManagerTest, AnUnloadedAdClosesAtOnceAndAnInterstitialWaitsForItsFlag) {
    TestAds* ads = Make();
    ads->rewardedLoaded = false;
    ads->interstitialLoaded = false;
    AdManager::ShowRewardedAd(finish, close);
    AdManager::ShowInterstitialAd(close);
    // Checked before any frame has run, so close must come from inside the two calls and not from
    // a wait.
    EXPECT_EQ(order, (std::vector<std::string>{"close", "close"}));
    EXPECT_EQ(ads->rewardedShows, 0);

    order.clear();
    ads->interstitialLoaded = true;
    LogCapture log;
    AdManager::ShowInterstitialAd(close);
    Frames(3);
    EXPECT_TRUE(order.empty());
    AdManager::CloseInterstitialAd = true;
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"close"}));
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"ShowInterstitialAd A", "ShowInterstitialAd B",
                                                    "CheckInterstitialAdFinishRoutine"}));
}

TEST_F(AdManagerTest, TheBannerIsAskedForEverySecondOfGameTimeUntilItHasLoaded) {
    TestAds* ads = Make();
    AdManager::ShowBannerAd();
    // Forty steps of 0.1 s make 4 s. The check at 2 s comes too early for the load at 2.5 s, step
    // 29 (2.9 s) still shows nothing, and the check at 3 s finds the banner. The count is still 1
    // at 4 s, so polling stops after the show.
    for (int step = 1; step <= 40; ++step) {
        engine.Step(0.1f);
        if (step == 25) ads->bannerLoaded = true;  // loads at 2.5 s
        if (step == 29) {
            EXPECT_EQ(ads->bannerShows, 0);
        }
    }
    EXPECT_EQ(ads->bannerShows, 1);  // at the check of 3.0 s

    ads->bannerLoaded = false;
    // At time scale 0 the 50 frames below add no game time, so the next check never comes due
    // although the banner has loaded by then.
    engine::Time::SetTimeScale(0);
    AdManager::ShowBannerAd();
    ads->bannerLoaded = true;
    Frames(50);
    EXPECT_EQ(ads->bannerShows, 1);  // paused: the wait never ends
    engine::Time::SetTimeScale(1);
    AdManager::HideBannerAd();
    EXPECT_EQ(ads->bannerHides, 1);
}

}  // namespace
}  // namespace tarnwick
