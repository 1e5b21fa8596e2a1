// The bridge: the pacing rule and its timeline, the remote pacing values, rewarded ads routed to
// the caller's callbacks once, and the game's sound around full-screen ads.
#include "sdk/facade/qxsdk_manager.h"

#include "sdk/ads/banner_mechanism.h"

#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using engine::LogCapture;
using Vantrel::Privacy::ConsentStatus;

class BridgePacingTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        bridge = AddBridge();  // the framework is not up, so the facade does not start
    }
    void Pacing(int time, int frequency, int firstShow, bool dependency) {
        bridge->interstitialTime = time;
        bridge->interstitialFrequency = frequency;
        bridge->interstitialFirstShow = firstShow;
        bridge->useTimeWithFrequency = dependency;
    }
    QXSDKManager* bridge = nullptr;
};

TEST_F(BridgePacingTest, PacingRuleFollowsTheStagesThenTheTime) {
    struct Case {
        float seconds;
        int stages;
        bool dependency;
        bool expected;
    };
    const Case cases[] = {
        {100, 5, false, true}, {10, 5, true, false},    {0, 3, false, true},
        {1000, 3, true, true}, {1000, 2, false, false}, {39.9f, -1, false, false},
        {40, -1, true, true},  {39, 4, false, false},   {40, 4, false, true},
        {40, 4, true, false},  {40, 5, true, true},     {38, 5, true, false},
        {38, 5, false, true},
    };
    for (const Case& c : cases) {
        Pacing(40, 2, 3, c.dependency);
        EXPECT_EQ(QXSDKManager::CanShowInterstitial(c.seconds, c.stages), c.expected)
            << c.seconds << " s, " << c.stages << " stages, and=" << c.dependency;
    }
    QXSDKManager::reviewMode = true;
    for (const Case& c : cases)
        EXPECT_FALSE(QXSDKManager::CanShowInterstitial(c.seconds, c.stages));
}

// The worked timeline: every set-up passes before the fetch; after it one interstitial every
// third stage, and time counts only after a skipped gate.
TEST_F(BridgePacingTest, TimelineBeforeAndAfterTheFirstFetch) {
    float s = 0;
    int n = 0;
    auto gate = [&] {
        if (!QXSDKManager::CanShowInterstitial(s, n)) return false;
        s = 0;
        n = 0;
        return true;
    };
    auto stageEnds = [&](float seconds) {
        s += seconds;
        n += 1;
    };
    EXPECT_TRUE(gate());  // start-up, the values still 0
    stageEnds(12);
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(s, n));  // (12, 1) by the time step

    Remote().Deliver({});  // fetch ok with no pacing keys: 40 / 2 / 3, "or"
    EXPECT_EQ(bridge->interstitialTime, 40);
    s = 0;
    n = 0;
    stageEnds(25);
    EXPECT_FALSE(gate());  // (25, 1)
    stageEnds(30);
    EXPECT_FALSE(gate());  // (55, 2): 2 < 3 although 55 >= 40
    stageEnds(20);
    EXPECT_TRUE(gate());  // (75, 3)
    stageEnds(10);
    stageEnds(10);
    EXPECT_FALSE(gate());  // (20, 2)
    stageEnds(10);         // won, x3 watched: the game skips the gate and keeps its counters
    stageEnds(5);
    EXPECT_FALSE(gate());  // (35, 4)
    const float before = s;
    const int stages = n;
    stageEnds(8);
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(s, n));  // (43, 5)
    s = before + 3;
    n = stages + 1;
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(s, n));  // (38, 5) "or": 5 - 3 >= 2
    bridge->useTimeWithFrequency = true;
    EXPECT_FALSE(QXSDKManager::CanShowInterstitial(s, n));  // "and": 38 < 40
}

TEST_F(BridgePacingTest, FirstFetchSetsPacingOnceWithDefaultsAndLogsIt) {
    LogCapture log;
    Remote().Deliver({{"interstitial_ad_time_interval", "abc"},
                      {"interstitial_ad_frequency_interval", "5"},
                      {"interstitial_ad_interval_dependency", "AND"}});
    EXPECT_EQ(bridge->interstitialTime, 40);
    EXPECT_EQ(bridge->interstitialFrequency, 5);
    EXPECT_FALSE(bridge->useTimeWithFrequency);
    EXPECT_EQ(bridge->interstitialFirstShow, 3);
    EXPECT_FALSE(QXSDKManager::reviewMode);
    for (const char* line :
         {"interstitialTime:40", "interstitialFrequency:5", "useTimeWithFrequency:False",
          "interstitialFirstShow:3", "reviewModeVersion:/Application.version:1.0"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    Remote().Deliver({{"interstitial_ad_time_interval", "7"}, {"review_mode", "1.0"}});
    EXPECT_EQ(bridge->interstitialTime, 40);
    EXPECT_FALSE(QXSDKManager::reviewMode);
}

// Remote pacing values at the int limits keep their meaning: the stages since the first show
// are counted without wrapping.
TEST_F(BridgePacingTest, RemotePacingAtTheIntLimitsCountsStagesExactly) {
    struct Case {
        const char* firstShow;
        const char* frequency;
        int stages;
        bool expected;
    };
    const Case cases[] = {
        {"-2147483648", "2", 0, true},           {"-2147483648", "2", 1, true},
        {"-2147483648", "2147483647", 0, true},  // 0 - (-2^31) = 2^31 stages
        {"-2147483647", "2147483647", 0, true},  {"-2147483646", "2147483647", 0, false},
        {"2147483647", "2", 5, false},           {"2147483647", "2", 2147483647, true},
        {"0", "-2147483648", 1, true},           {"-1", "2147483647", 2147483646, true},
        {"-1", "2147483647", 2147483645, false},
    };
    for (const Case& c : cases) {
        Remote().Deliver({{"interstitial_first_show_at_placement", c.firstShow},
                          {"interstitial_ad_frequency_interval", c.frequency}});
        // Seconds below the time, so the stage count alone decides.
        EXPECT_EQ(QXSDKManager::CanShowInterstitial(10, c.stages), c.expected)
            << "first show " << c.firstShow << ", frequency " << c.frequency << ", " << c.stages
            << " stages";
        // The next delivery is read only by a fresh bridge.
        engine::Object::DestroyImmediate(bridge->gameObject());
        bridge = AddBridge();
    }
}

TEST_F(BridgePacingTest, RemoteReadersTakeDefaultsForMissingOrBadValues) {
    Remote().Deliver({{"i", "12"}, {"bad", "12x"}, {"b", "TRUE"}, {"f", "false"}, {"x", "yes"}});
    EXPECT_EQ(QXSDKManager::GetRemoteInt("i", 3), 12);
    EXPECT_EQ(QXSDKManager::GetRemoteInt("bad", 3), 3);
    EXPECT_EQ(QXSDKManager::GetRemoteInt("missing", 3), 3);
    EXPECT_TRUE(QXSDKManager::GetRemoteBool("b", false));
    EXPECT_FALSE(QXSDKManager::GetRemoteBool("f", true));
    EXPECT_TRUE(QXSDKManager::GetRemoteBool("x", true));
    EXPECT_EQ(QXSDKManager::GetRemoteString("missing"), "");
}

TEST_F(BridgePacingTest, ASecondBridgeDeactivatesItselfAndTheFacadeStartsOnce) {
    QXSDKManager* second = AddBridge();
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("QXSDK"), nullptr);  // the framework is not up yet
    LogCapture log;
    StartFramework(ConsentStatus::Unknown, ConsentStatus::Unknown);
    EXPECT_NE(engine::GameObject::Find("QXSDK"), nullptr);
    int lines = 0;
    for (const auto& e : log.Entries())
        lines += e.message == "Core initialization succedded. Started QXSDK." ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("No push messaging service"));
}

class BridgeRewardedTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        engine::PlayerPrefs::SetFloat(tarnwick::SoundManager::kVolumeLoopKey, 0.3f);
        engine::PlayerPrefs::SetFloat(tarnwick::SoundManager::kVolumeOneShotKey, 0.4f);
        root = engine::GameObject::Create("Library");
        tarnwick::BuildSoundManager(*root);
        bridge = StartAll();
        ASSERT_TRUE(QXSDK::InitializationComplete());
        ASSERT_TRUE(QXSDKManager::IsRewardedReady("reward_x3"));
        tarnwick::SoundManager::SetVolumeLoop(0.2f);
    }
    float LoopVolume() const {
        return tarnwick::SoundManager::audioSourceSet()->LoopList[0]->volume();
    }
    void Ask(const char* placement = "reward_x3") {
        QXSDKManager::ShowRewarded(
            placement, [this] { ++successes; }, [this] { ++cancels; });
    }
    engine::GameObject* root = nullptr;
    QXSDKManager* bridge = nullptr;
    int successes = 0;
    int cancels = 0;
};

TEST_F(BridgeRewardedTest, WatchedToTheEndPaysOnceWithTheSoundOffWhileShown) {
    Ask();
    Frame();
    Frame();
    EXPECT_EQ(network->fullScreen(), platform::mediation::AdNetwork::Screen::Rewarded);
    EXPECT_FLOAT_EQ(LoopVolume(), 0);
    EXPECT_TRUE(QXSDKManager::rewardedPending());
    Seconds(6);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FLOAT_EQ(LoopVolume(), 0.3f);  // the saved setting, not what played before
    EXPECT_FALSE(QXSDKManager::rewardedPending());
    // A stray success afterwards (the tester overlay, a provider raising twice) pays nothing.
    QXSDK::VideoSuccessEvent.Invoke();
    EXPECT_EQ(successes, 1);
    int rewardedDisplays = 0;
    for (const auto& c : AdAnalytics().calls)
        rewardedDisplays += c.what == "display" && c.type == AdType::rewarded ? 1 : 0;
    EXPECT_EQ(rewardedDisplays, 1);
}

TEST_F(BridgeRewardedTest, ClosedEarlyRunsOnlyTheCancel) {
    network->knobs.user = platform::mediation::NetworkKnobs::User::CloseAt;
    network->knobs.closeAt = 2;
    Ask();
    Seconds(4);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_FLOAT_EQ(LoopVolume(), 0.3f);
}

TEST_F(BridgeRewardedTest, NoFillShowsTheCautionAndLeavesTheCallbacks) {
    // The loaded ad is used up, and the next load finds no fill.
    network->knobs.rewardedLoads = {platform::mediation::LoadOutcome::NoFill,
                                    platform::mediation::LoadOutcome::NoFill};
    Ask();
    Seconds(6);
    ASSERT_EQ(successes, 1);
    ASSERT_FALSE(QXSDKManager::IsRewardedReady("reward_x3"));
    LogCapture log;
    QXSDKManager::ShowRewarded("refill_stamina", [this] { successes += 10; }, {});
    EXPECT_TRUE(log.Contains("CommonUI.ShowCautionScreen"));
    EXPECT_FALSE(QXSDKManager::rewardedPending());
    Seconds(1);
    EXPECT_EQ(successes, 1);

    engine::Application::state().reachability = engine::NetworkReachability::NotReachable;
    log.Clear();
    Ask();
    EXPECT_TRUE(log.Contains("CommonUI.ShowInternetCautionScreen"));
}

TEST_F(BridgeRewardedTest, TwoRapidRequestsPayOnce) {
    Ask();
    Ask();  // the ad is already on its way: the network ignores the second show
    Seconds(7);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(network->showCount("sim-rewarded-1"), 1);
}

TEST_F(BridgeRewardedTest, AnInterstitialDoesNotWipeARewardStillDue) {
    Ask();
    Seconds(5.2f);  // the ad has closed; the reward comes half a second later
    ASSERT_TRUE(QXSDKManager::rewardedPending());
    EXPECT_FALSE(QXSDKManager::CanShowInterstitial(1000, 3));
    QXSDKManager::ShowInterstitial("title");
    Seconds(1);
    EXPECT_EQ(successes, 1);
}

TEST_F(BridgeRewardedTest, AnInterstitialBetweenTwoRequestsClearsTheCallbacks) {
    QXSDKManager::onRewardedSuccess = [this] { ++successes; };
    QXSDKManager::ShowInterstitial("title");
    EXPECT_FALSE(static_cast<bool>(QXSDKManager::onRewardedSuccess));
    Seconds(4);
    EXPECT_FLOAT_EQ(LoopVolume(), 0.3f);  // the interstitial's close gave the sound back
}

TEST_F(BridgeRewardedTest, ADisplayFailureAfterTheDisplayGivesTheSoundBack) {
    QXSDK::VideoDisplayEvent.Invoke();
    EXPECT_FLOAT_EQ(LoopVolume(), 0);
    QXSDK::VideoFailEvent.Invoke();
    EXPECT_FLOAT_EQ(LoopVolume(), 0.3f);
    EXPECT_EQ(successes + cancels, 0);
}

using BridgeBannerTest = SdkTest;

TEST_F(BridgeBannerTest, ReviewModeHidesTheBannerAndKeepsItAway) {
    StartAll();
    ASSERT_TRUE(network->bannerVisible());
    Remote().Deliver({{"review_mode", "1.0"}});
    EXPECT_TRUE(QXSDKManager::reviewMode);
    EXPECT_FALSE(QXSDKManager::CanShowInterstitial(1000, 3));
    Seconds(1);
    EXPECT_FALSE(network->bannerVisible());
    QXSDKManager::ShowBanner();
    Seconds(1);
    EXPECT_FALSE(network->bannerVisible());
}

}  // namespace
}  // namespace qxsdk::testing

namespace qxsdk::testing {
namespace {

// The game scene loaded again: the SDK survives it, and the scene's new bridge wakes after the
// ads have started, so it asks for the banner itself, a tenth of a second of game time later.
TEST_F(BridgeBannerTest, ABridgeWakingAfterTheAdsStartedShowsTheBannerAfterATenthOfGameTime) {
    StartAll();
    engine.RegisterScene("Game", [this] { AddBridge(); });
    QXSDKManager::HideBanner();
    Frame();
    ASSERT_FALSE(network->bannerVisible());
    engine::Time::SetTimeScale(0.5f);  // 0.1 s of game time is 0.2 s of real time
    LogCapture log;
    engine.LoadSceneNow("Game");
    ASSERT_NE(engine::GameObject::Find("QXSDK"), nullptr);
    ASSERT_NE(QXSDKManager::Instance(), nullptr);
    Seconds(0.15f);
    EXPECT_FALSE(log.Contains("showbanner"));
    EXPECT_FALSE(BannerMechanism::Instance()->wanted());
    Seconds(0.1f);
    EXPECT_TRUE(log.Contains("showbanner"));
    EXPECT_TRUE(BannerMechanism::Instance()->wanted());
    Seconds(1);
    EXPECT_TRUE(network->bannerVisible());
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace qxsdk::testing
