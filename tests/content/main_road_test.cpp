// The main road of the game on the real scene: start-up, stage 1 ready, a pick and a short drag,
// Start with "level_start", the kill, the win screen, the reward credited and saved, the x3 ad
// paid once, the coin flight and stage 2 set up; the loss and draw variants; a restart on the
// same store resuming at the saved stage; offline earnings after a clock jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/scene/library_root.h"
#include "content/scene/main_scene_builder.h"
#include "content/scene/registry_builder.h"
#include "engine/app/application.h"
#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "game/flow/main_scene.h"
#include "game/popups/offline_popup.h"
#include "game/popups/reward_popup.h"
#include "game/screens/lose_screen.h"
#include "game/screens/play_screen.h"
#include "game/screens/title_contents.h"
#include "game/screens/win_screen.h"
#include "game/shop/upgrade_button.h"
#include "game/shop/wallet.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "library/data/access_manager.h"
#include "library/sound/sound_manager.h"
#include "platform/device/device_services.h"
#include "platform/outside/store_review.h"
#include "sdk/facade/qxsdk_manager.h"
#include "sdk/services/sdk_services.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using game::PlayerPrefsManager;

std::string ParamOf(const qxsdk::LoggedEvent& e, const std::string& key) {
    for (const auto& [k, v] : e.params)
        if (k == key) {
            if (auto* s = std::get_if<std::string>(&v)) return *s;
            if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
        }
    return "<none>";
}

void SetNetwork(bool on) {
    engine::Application::state().reachability =
        on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
           : engine::NetworkReachability::NotReachable;
}

class MainRoadTest : public qxsdk::testing::SdkTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SdkTest::SetUp();
        SetNetwork(true);
        platform::StoreReview::ResetForTests();
        engine.random().Seed(11);
        platform::Device::services().localeCountry = "US";
        content::BuildLibraryRoot();
        content::BuildResourceManager();
        content::BuildPlayerPrefsManager();
        StartFramework(Vantrel::Privacy::ConsentStatus::Granted,
                       Vantrel::Privacy::ConsentStatus::Granted);
        AddBridge();
    }
    void TearDown() override { SetNetwork(true); }

    void Build() {
        scene = content::BuildMainScene();
        ASSERT_TRUE(scene.controller);
        main = scene.controller.get();
    }
    void Frames(int n) { engine::Engine::Current()->Run(n, kDt); }
    void Secs(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Until `done` holds, at most `limit` seconds; true when it came.
    template <class F>
    bool Until(F done, float limit = 10) {
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            if (done()) return true;
            engine::Engine::Current()->Step(kDt);
        }
        return done();
    }
    game::PlayScreen* Play() const { return main->playScreen(); }
    game::WinScreen* Win() const { return main->winScreen(); }
    fight::World* World() const { return main->world(); }
    bool MenuShown() const {
        // Before the first setup every screen is still active: the menu counts from then on.
        return main->attempt() > 0 && Play() && Play()->titleContents() &&
               Play()->titleContents()->gameObject()->activeInHierarchy();
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : Analytics().events)
            n += e.name == name;
        return n;
    }
    const qxsdk::LoggedEvent* Last(const std::string& name) const {
        const qxsdk::LoggedEvent* last = nullptr;
        for (const auto& e : Analytics().events)
            if (e.name == name) last = &e;
        return last;
    }
    qxsdk::RecordedAnalytics& Analytics() const {
        return static_cast<qxsdk::RecordedAnalytics&>(qxsdk::SdkServices::Analytics());
    }

    // The menu of the stage, a pick of tile 0, a drag step and Start.
    void PickAndStart() {
        ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
        game::WeaponSelect* row = Play()->titleContents()->weaponSelect.get();
        ASSERT_TRUE(row && row->weaponPanels[0]);
        row->weaponPanels[0]->OnClick();
        Play()->ConsumeStamina(0.7f);
        ASSERT_TRUE(
            Until([&] { return Play()->startButton->gameObject()->activeInHierarchy(); }, 2));
        Play()->startButton->Press();
    }
    // The enemy killed once the dash has begun.
    void KillEnemy() {
        Secs(0.3f);
        fight::Actor* enemy = World()->remoteActor.get();
        ASSERT_TRUE(enemy);
        World()->KillActor(enemy, nullptr, enemy->transform()->position());
    }
    void KillPlayer() {
        Secs(0.3f);
        fight::Actor* player = World()->localActor.get();
        World()->KillActor(player, nullptr, player->transform()->position());
    }

    content::GameScene scene;
    game::MainScene* main = nullptr;
};

TEST_F(MainRoadTest, FromStartUpThroughTheFirstWinToStageTwo) {
    Build();
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(0), game::LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(1), game::LockState::Unlock);
    EXPECT_FLOAT_EQ(tarnwick::SoundManager::VolumeLoop(), 0.2f);
    Frames(2);
    EXPECT_FALSE(tarnwick::AccessManager::FirstAccess());
    EXPECT_EQ(main->attempt(), 1);
    EXPECT_EQ(Play()->stageText->text(), "STAGE 01");
    Frames(1);
    EXPECT_TRUE(Play()->gameObject()->activeSelf());
    EXPECT_EQ(Play()->GetLocalProfile()->userNameText->text(), "YOU");
    EXPECT_FALSE(Play()->GetRemoteProfile()->userNameText->text().empty());

    PickAndStart();
    ASSERT_EQ(Events("level_start"), 1);
    EXPECT_EQ(ParamOf(*Last("level_start"), "level_id"), "1");
    EXPECT_EQ(ParamOf(*Last("level_start"), "attempt"), "1");

    KillEnemy();
    ASSERT_TRUE(Until([&] { return Win()->gameObject()->activeSelf(); }, 6));
    EXPECT_EQ(Win()->nextNumText->text(), "+100");
    EXPECT_EQ(Win()->rewardNumText->text(), "+300");
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), 2);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 100);
    EXPECT_EQ(PlayerPrefsManager::GetResultSkinGauge(), 32);
    ASSERT_EQ(Events("level_end"), 1);
    EXPECT_EQ(ParamOf(*Last("level_end"), "result"), "win");
    EXPECT_EQ(main->attempt(), 0);
    // A late kill after the result is shown changes nothing.
    World()->onPlayerKilled.Invoke();
    World()->onFightStalled.Invoke();
    Secs(2);
    EXPECT_EQ(Events("level_end"), 1);
    EXPECT_FALSE(main->loseScreen()->gameObject()->activeSelf());

    ASSERT_TRUE(Until([&] { return Win()->nextButton->gameObject()->activeInHierarchy(); }, 3));
    Win()->nextButton->Press();
    Win()->nextButton->Press();
    EXPECT_TRUE(main->collecting());
    ASSERT_TRUE(
        Until([&] { return PlayerPrefsManager::GetStageNum() == 2 && !main->collecting(); }, 6));
    EXPECT_EQ(Play()->stageText->text(), "STAGE 02");
    EXPECT_EQ(main->attempt(), 1);
    EXPECT_EQ(platform::StoreReview::requests, 1);
    EXPECT_TRUE(PlayerPrefsManager::GetShowRateMe());
    // The name entry opens by itself on stage 2.
    ASSERT_TRUE(Until([&] { return MenuShown(); }));
    EXPECT_TRUE(Play()->titleContents()->nameFieldPopup->activeSelf());
    EXPECT_EQ(Play()->titleContents()->nameField()->text(), "YOU");
}

TEST_F(MainRoadTest, TheTripleRewardIsPaidOnceAndSkipsTheNextInterstitial) {
    Build();
    Secs(2.5f);  // the rewarded ad loads
    PickAndStart();
    KillEnemy();
    ASSERT_TRUE(Until([&] { return Win()->rewardButton->gameObject()->activeInHierarchy(); }, 8));
    // The pacing would show one after this first stage: only the watched ad holds it back.
    qxsdk::QXSDKManager* bridge = qxsdk::QXSDKManager::Instance();
    ASSERT_NE(bridge, nullptr);
    bridge->interstitialFirstShow = 1;
    const auto titles = [&] {
        return std::count(network->placements().begin(), network->placements().end(), "title");
    };
    const auto titlesBefore = titles();
    network->knobs.user = platform::mediation::NetworkKnobs::User::WatchToEnd;
    Win()->rewardButton->Press();
    ASSERT_TRUE(Until([&] { return PlayerPrefsManager::GetGold() == 300; }, 8));
    EXPECT_TRUE(Win()->adWatched());
    Secs(8);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 300);
    Win()->rewardButton->Press();
    Win()->nextButton->Press();
    Secs(4);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 300);
    EXPECT_EQ(Play()->stageText->text(), "STAGE 02");
    ASSERT_EQ(main->attempt(), 1);
    EXPECT_EQ(main->stagesSinceInterstitial(), 1) << "the set-up asked for an interstitial";
    EXPECT_TRUE(qxsdk::QXSDKManager::CanShowInterstitial(main->secondsSinceInterstitial(),
                                                         main->stagesSinceInterstitial()));
    EXPECT_EQ(titles(), titlesBefore);
    EXPECT_NE(network->fullScreen(), platform::mediation::AdNetwork::Screen::Interstitial);
}

TEST_F(MainRoadTest, ALossKeepsTheStageAndTheEnemyTag) {
    Build();
    PickAndStart();
    const std::string enemyName = Play()->GetRemoteProfile()->userNameText->text();
    KillPlayer();
    ASSERT_TRUE(Until([&] { return main->loseScreen()->gameObject()->activeSelf(); }, 4));
    EXPECT_EQ(main->loseScreen()->titleText->text(), "LOSE!");
    EXPECT_EQ(ParamOf(*Last("level_end"), "result"), "lost");
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 0);
    // A kill after the lose screen is ignored: no second result.
    World()->onEnemyKilled.Invoke();
    Secs(2);
    EXPECT_FALSE(Win()->gameObject()->activeSelf());
    EXPECT_EQ(Events("level_end"), 1);
    main->loseScreen()->nextButton->Press();
    Frames(2);
    EXPECT_EQ(main->attempt(), 2);
    EXPECT_TRUE(main->isRetry());
    EXPECT_EQ(Play()->GetRemoteProfile()->userNameText->text(), enemyName);
    PickAndStart();
    EXPECT_EQ(ParamOf(*Last("level_start"), "attempt"), "2");
}

TEST_F(MainRoadTest, AStallWithThePlayerAliveIsADrawThatAKillCanStillTurn) {
    Build();
    PickAndStart();
    World()->onFightStalled.Invoke();
    Frames(2);
    // Inside the 0.1 s wait a kill takes over and becomes a win.
    World()->onEnemyKilled.Invoke();
    ASSERT_TRUE(Until([&] { return Win()->gameObject()->activeSelf(); }, 4));
    EXPECT_EQ(Events("level_end"), 1);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 100);

    // A second stall once decided does nothing.
    World()->onFightStalled.Invoke();
    Secs(1);
    EXPECT_FALSE(main->loseScreen()->gameObject()->activeSelf());
}

TEST_F(MainRoadTest, AStallAloneShowsDrawAfterAFewFrames) {
    Build();
    PickAndStart();
    World()->onFightStalled.Invoke();
    ASSERT_TRUE(Until([&] { return main->loseScreen()->gameObject()->activeSelf(); }, 1));
    EXPECT_EQ(main->loseScreen()->titleText->text(), "DRAW");
    EXPECT_EQ(ParamOf(*Last("level_end"), "result"), "lost");
}

TEST_F(MainRoadTest, ARestartResumesTheSavedStageAndCreditsOfflineGold) {
    PlayerPrefsManager::SetStageNum(7);
    PlayerPrefsManager::SetGold(250);
    PlayerPrefsManager::SetWeaponState(0, game::LockState::Unlock);
    PlayerPrefsManager::SetSelectedSkin(3);
    tarnwick::AccessManager::FirstAccess(false);
    // The last use three days ago: capped at five hours, 550 gold.
    tarnwick::AccessManager::OfflineTime(std::chrono::hours(72));
    Build();
    Frames(2);
    EXPECT_EQ(Play()->stageText->text(), "STAGE 07");
    EXPECT_EQ(main->offlineReward(), 550);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 800);
    EXPECT_EQ(Play()->GetOfflinePopup()->valueText->text(), "+550");
    EXPECT_EQ(World()->localActor->costumeIndex, 3);
    ASSERT_TRUE(Until([&] { return MenuShown(); }));
    EXPECT_TRUE(Play()->GetOfflinePopup()->gameObject()->activeInHierarchy());
    Play()->GetOfflinePopup()->button->Press();
    Secs(4);
    EXPECT_FALSE(Play()->GetOfflinePopup()->gameObject()->activeInHierarchy());
}

// Saved progress already at the int limit (an old save, an edited store) stays at the limit: a
// win, the x3 reward and the next stage never wrap the gold or the stage to a negative number.
TEST_F(MainRoadTest, GoldAndStageAtTheIntLimitStayThereThroughTheWinAndTheTripleReward) {
    PlayerPrefsManager::SetGold(INT_MAX - 50);
    PlayerPrefsManager::SetStageNum(INT_MAX);  // the first place of a cycle: a normal stage
    Build();
    Secs(2.5f);  // the rewarded ad loads
    EXPECT_EQ(Play()->stageText->text(), "STAGE 2147483647");
    PickAndStart();
    KillEnemy();
    ASSERT_TRUE(Until([&] { return Win()->rewardButton->gameObject()->activeInHierarchy(); }, 8));
    EXPECT_EQ(Win()->nextNumText->text(), "+100");
    EXPECT_EQ(PlayerPrefsManager::GetGold(), INT_MAX);
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), INT_MAX);
    network->knobs.user = platform::mediation::NetworkKnobs::User::WatchToEnd;
    Win()->rewardButton->Press();
    Secs(8);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), INT_MAX);
    EXPECT_EQ(Play()->stageText->text(), "STAGE 2147483647");
    EXPECT_EQ(main->wallet()->goldTextAnim->Number(), INT_MAX);
}

// The stamina upgrade at the top level: its price stops at the int limit and so does the level.
TEST_F(MainRoadTest, AStaminaLevelAtTheIntLimitCostsTheMostAndStaysThere) {
    PlayerPrefsManager::SetStaminaLevel(INT_MAX);
    PlayerPrefsManager::SetGold(INT_MAX);
    Build();
    ASSERT_TRUE(Until([&] { return MenuShown(); }));
    game::UpgradeButton* upgrade = Play()->staminaButton.get();
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->cost, INT_MAX);
    EXPECT_EQ(upgrade->costText->text(), "2147483647");
    upgrade->OnClick();
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetStaminaLevel(), INT_MAX);
    EXPECT_EQ(upgrade->cost, INT_MAX);
    ASSERT_TRUE(Last("upgrade"));
    EXPECT_EQ(ParamOf(*Last("upgrade"), "upgrade_cost"), "2147483647");
}

// Offline gold for five hours from a saved "OfflineLevel" of any size: the earnings stop at the
// int limit and so does the balance they are added to; a negative level earns nothing.
struct OfflineLevelCase {
    int level;
    int reward;  // 0: none
    int gold;
};

void PrintTo(const OfflineLevelCase& c, std::ostream* os) {
    *os << "OfflineLevel " << c.level;
}

class MainRoadOfflineLevelTest : public MainRoadTest,
                                 public testing::WithParamInterface<OfflineLevelCase> {};

TEST_P(MainRoadOfflineLevelTest, EarningsAndBalanceStopAtTheIntLimit) {
    const OfflineLevelCase& c = GetParam();
    engine::PlayerPrefs::SetInt(PlayerPrefsManager::kOfflineLevel, c.level);
    PlayerPrefsManager::SetGold(250);
    tarnwick::AccessManager::FirstAccess(false);
    tarnwick::AccessManager::OfflineTime(std::chrono::hours(72));
    Build();
    Frames(2);
    EXPECT_EQ(main->offlineReward(), c.reward);
    EXPECT_EQ(main->offlineRewardPending(), false);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), c.gold);
    if (c.reward > 0) {
        EXPECT_EQ(Play()->GetOfflinePopup()->valueText->text(), "+" + std::to_string(c.reward));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MainRoadOfflineLevelTest,
                         testing::Values(OfflineLevelCase{1, 550, 800},
                                         // 10 x level + 100 fits; five hours of it do not.
                                         OfflineLevelCase{100000000, INT_MAX, INT_MAX},
                                         // 10 x level + 100 does not fit either.
                                         OfflineLevelCase{INT_MAX, INT_MAX, INT_MAX},
                                         OfflineLevelCase{INT_MIN, 0, 250}));

// The kill to the win screen in real seconds, with `slow` the stage's slow motion on at the kill.
// On the frame the win shows, the reward is already credited and saved; one frame before, not.
class MainRoadTimingTest : public MainRoadTest {
protected:
    double Now() const { return engine.time().unscaledTime; }
    void KillAndTimeTheWin(bool slow, double expected) {
        Build();
        PickAndStart();
        Secs(0.3f);
        if (slow)
            ASSERT_TRUE(Until([&] { return engine.time().timeScale < 0.2f; }, 6))
                << "the dash never slowed down";
        else
            ASSERT_FLOAT_EQ(engine.time().timeScale, 1.f);
        fight::Actor* enemy = World()->remoteActor.get();
        ASSERT_TRUE(enemy);
        const double killedAt = Now();
        World()->KillActor(enemy, nullptr, enemy->transform()->position());
        double shownAt = -1;
        for (int i = 0; i < static_cast<int>(6 / kDt) && shownAt < 0; ++i) {
            engine.Step(kDt);
            if (Win()->gameObject()->activeSelf()) {
                shownAt = Now();
            } else {
                EXPECT_EQ(PlayerPrefsManager::GetGold(), 0) << "paid before the win at " << Now();
                EXPECT_EQ(PlayerPrefsManager::GetStageNum(), 1);
            }
        }
        ASSERT_GE(shownAt, 0) << "no win screen";
        EXPECT_NEAR(shownAt - killedAt, expected, 2 * kDt);
        EXPECT_EQ(PlayerPrefsManager::GetGold(), 100);
        EXPECT_EQ(PlayerPrefsManager::GetStageNum(), 2);
        // Saved: the store itself holds it, not only the running game.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Gold"), 100);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("StageNum"), 2);
        EXPECT_EQ(Events("level_end"), 1);
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.f);
    }
};

TEST_F(MainRoadTimingTest, ASlowMotionKillShowsTheWinTwoPointEightFiveSecondsLater) {
    KillAndTimeTheWin(true, 2.85);
}

TEST_F(MainRoadTimingTest, AKillAtFullSpeedShowsTheWinOneAndAHalfSecondsLater) {
    KillAndTimeTheWin(false, 1.5);
}

// The game run twice on one store file, each time in an engine of its own that is torn down
// at the end, with a manual clock between the two runs.
class MainRoadRestartTest : public MainRoadTest {
protected:
    void SetUp() override {
        qxsdk::testing::SdkTest::SetUp();
        path = (std::filesystem::path(::testing::TempDir()) / "main_road_restart.db").string();
        std::filesystem::remove(path);
    }
    void TearDown() override {
        Shutdown();
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
        std::filesystem::remove(path);
        MainRoadTest::TearDown();
    }
    void Boot() {
        qxsdk::testing::ResetStatics();
        run = std::make_unique<engine::Engine>();
        engine::HeadlessBackend::Install(*run);
        run->SetClock(&clock);
        run->random().Seed(11);
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenFile(path));
        network = platform::mediation::AdNetwork::Current();
        SetConfiguration(qxsdk::testing::ShippedConfiguration());
        SetNetwork(true);
        platform::Device::services().localeCountry = "US";
        content::BuildLibraryRoot();
        content::BuildResourceManager();
        content::BuildPlayerPrefsManager();
        StartFramework(Vantrel::Privacy::ConsentStatus::Granted,
                       Vantrel::Privacy::ConsentStatus::Granted);
        AddBridge();
        Build();
    }
    void Shutdown() {
        if (!run) return;
        main = nullptr;
        scene = {};
        run.reset();
        qxsdk::testing::ResetStatics();
        // The file closes: the next run reads only what reached it.
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
    }

    std::string path;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> run;
};

TEST_F(MainRoadRestartTest, TheNextRunResumesTheSavedStageGoldWeaponAndSkinWithOfflineGold) {
    Boot();
    PickAndStart();
    KillEnemy();
    ASSERT_TRUE(Until([&] { return Win()->nextButton->gameObject()->activeInHierarchy(); }, 8));
    Win()->nextButton->Press();
    ASSERT_TRUE(Until([&] { return Play()->stageText->text() == "STAGE 02"; }, 6));
    PlayerPrefsManager::SetSelectedWeaponPreset(1);
    PlayerPrefsManager::SetSelectedSkin(3);
    Frames(2);
    ASSERT_EQ(PlayerPrefsManager::GetGold(), 100);
    Shutdown();

    // Three hours later; the offline gold of the saved stage for those hours.
    clock.Advance(std::chrono::hours(3));
    Boot();
    const int perHour = PlayerPrefsManager::GetOfflineGoldPerHour();
    const int offline = static_cast<int>(static_cast<float>(perHour) * 3.f);
    ASSERT_GE(offline, game::MainScene::kOfflineMinimum);
    Frames(2);
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), 2);
    EXPECT_EQ(Play()->stageText->text(), "STAGE 02");
    EXPECT_EQ(main->offlineReward(), offline);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 100 + offline);
    EXPECT_EQ(Play()->GetOfflinePopup()->valueText->text(), "+" + std::to_string(offline));
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(0), game::LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(1), game::LockState::Unlock);
    EXPECT_EQ(World()->localActor->costumeIndex, 3);
    ASSERT_TRUE(Until([&] { return MenuShown(); }));
    EXPECT_EQ(Play()->titleContents()->weaponSelect->weaponPanels[0]->presetIndex(), 1);
    EXPECT_TRUE(Play()->GetOfflinePopup()->gameObject()->activeInHierarchy());
    Shutdown();

    // A run a minute later earns nothing offline and keeps the gold.
    clock.Advance(std::chrono::minutes(1));
    Boot();
    Frames(2);
    EXPECT_EQ(main->offlineReward(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), 100 + offline);
    EXPECT_FALSE(main->offlineRewardPending());
}

// Stamina 3 (level 5), drags in world units at 1.5 per stamina: drags that land exactly on 0
// empty the gauge and offer the refill; a drag that stops short does not.
struct StaminaCase {
    std::vector<float> drags;
    bool empty;
};

class MainRoadStaminaTest : public MainRoadTest, public testing::WithParamInterface<StaminaCase> {};

TEST_P(MainRoadStaminaTest, LandingExactlyOnZeroIsEmptyAndOffersTheRefill) {
    const StaminaCase& c = GetParam();
    PlayerPrefsManager::SetStaminaLevel(5);
    Build();
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    Play()->titleContents()->weaponSelect->weaponPanels[0]->OnClick();
    Frames(1);
    ASSERT_FLOAT_EQ(Play()->maxStamina(), 3.f);
    ASSERT_FLOAT_EQ(Play()->currentStamina(), 3.f);
    EXPECT_FALSE(Play()->staminaRefillButton->gameObject()->activeSelf());
    for (float d : c.drags)
        Play()->ConsumeStamina(d);
    Frames(1);
    EXPECT_EQ(Play()->staminaRefillButton->gameObject()->activeSelf(), c.empty);
    EXPECT_EQ(Play()->outOfSpText->activeSelf(), c.empty);
    if (c.empty) {
        EXPECT_EQ(Play()->currentStamina(), 0.f);
        EXPECT_EQ(Play()->staminaGauge->fillAmount(), 0.f);
        EXPECT_EQ(Play()->colourSetShown(), &Play()->colors3);
        // An empty gauge takes no more drags.
        Play()->ConsumeStamina(1.f);
        EXPECT_EQ(Play()->currentStamina(), 0.f);
    } else {
        EXPECT_GT(Play()->currentStamina(), 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, MainRoadStaminaTest,
                         testing::Values(StaminaCase{{4.5f}, true}, StaminaCase{{1.5f, 3.f}, true},
                                         StaminaCase{{4.4f}, false}, StaminaCase{{6.f}, true}));

// After stage 3 the chain offers the bonus stage: a watched claim plays it (stage 4), "no thanks"
// skips it (stage 5). Either way the chain ends in exactly one next-stage setup.
class MainRoadBonusOfferTest : public MainRoadTest, public testing::WithParamInterface<bool> {};

TEST_P(MainRoadBonusOfferTest, TheBonusOfferAfterStageThreeIsPlayedWhenClaimedAndSkippedWhenNot) {
    const bool claim = GetParam();
    PlayerPrefsManager::SetStageNum(3);
    tarnwick::AccessManager::FirstAccess(false);
    Build();
    Secs(2.5f);                                      // the rewarded ads load
    const int gold = PlayerPrefsManager::GetGold();  // with the first run's offline gold
    PickAndStart();
    KillEnemy();
    ASSERT_TRUE(Until([&] { return Win()->nextButton->gameObject()->activeInHierarchy(); }, 8));
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), 4);
    Win()->nextButton->Press();
    game::RewardPopup* offer = Win()->bonusLevelPopup.get();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(Until([&] { return offer->gameObject()->activeInHierarchy(); }, 6))
        << "no bonus offer";
    EXPECT_EQ(main->attempt(), 0) << "the next stage came before the offer";
    if (claim) {
        network->knobs.user = platform::mediation::NetworkKnobs::User::WatchToEnd;
        offer->claimButton->OnClick();
    } else {
        offer->noThanksButton->Press();
    }
    const char* next = claim ? "STAGE 04" : "STAGE 05";
    ASSERT_TRUE(Until([&] { return main->attempt() == 1; }, 10)) << "the chain never ended";
    Secs(1);
    EXPECT_EQ(main->attempt(), 1) << "a second setup";
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), claim ? 4 : 5);
    EXPECT_EQ(Play()->stageText->text(), next);
    EXPECT_FALSE(offer->gameObject()->activeInHierarchy());
    EXPECT_EQ(PlayerPrefsManager::GetGold(), gold + 100);
}

INSTANTIATE_TEST_SUITE_P(ClaimOrDecline, MainRoadBonusOfferTest, testing::Bool());

}  // namespace
