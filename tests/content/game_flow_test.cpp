// Main paths of the game flow on the game's own scene: the stamina upgrade with its "upgrade"
// event, paid with gold or by an ad, and a lost boss round rebuilt as the same round.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/level/boss_stage_info.h"
#include "fight/posing/pose_editor.h"
#include "game/screens/lose_screen.h"
#include "game/shop/upgrade_button.h"
#include "tests/content/game_scene_fixture.h"

namespace content {
namespace {

using game::PlayerPrefsManager;

// The stamina upgrade from level 2 (cost 200) to 3 on stage 3, where the upgrade button shows.
struct UpgradeCase {
    const char* name;
    int gold;
    const char* currency;
    int goldAfter;
};

void PrintTo(const UpgradeCase& c, std::ostream* out) {
    *out << c.name;
}

class StaminaUpgradeTest : public testing::GameSceneTest,
                           public ::testing::WithParamInterface<UpgradeCase> {
protected:
    int UpgradeEvents() const {
        return static_cast<int>(std::count_if(
            AnalyticsLines().begin(), AnalyticsLines().end(),
            [](const std::string& line) { return line.rfind(R"({"event":"upgrade")", 0) == 0; }));
    }
};

TEST_P(StaminaUpgradeTest, AnUpgradeRaisesTheLevelAndSendsTheUpgradeEvent) {
    const UpgradeCase& c = GetParam();
    Load(3, {{"StaminaLevel", 2}, {"Gold", c.gold}});
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    play->titleContents()->weaponSelect->weaponPanels[0]->OnClick();
    game::UpgradeButton* button = play->staminaButton.get();
    ASSERT_TRUE(Until([&] { return Up(play->staminaButton); }, 2)) << "no upgrade button";
    EXPECT_EQ(button->payByAd, c.gold < 200);
    EXPECT_EQ(UpgradeEvents(), 0);
    if (button->payByAd) {
        ASSERT_TRUE(Until([&] { return Up(button->adPanel); }, 10)) << "no ad to pay with";
        button->button->Press();
        WatchAd();
        ASSERT_FALSE(HasFatalFailure());
    } else {
        button->button->Press();
    }
    ASSERT_TRUE(Until([&] { return UpgradeEvents() > 0; }, 2)) << "no upgrade event";
    Frames(2);
    EXPECT_EQ(UpgradeEvents(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetStaminaLevel(), 3);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), c.goldAfter);
    // The cost of the next level, as a number.
    const auto line =
        std::find_if(AnalyticsLines().begin(), AnalyticsLines().end(),
                     [](const std::string& l) { return l.rfind(R"({"event":"upgrade")", 0) == 0; });
    EXPECT_EQ(*line, std::string(R"({"event":"upgrade","params":{"max_level_id":"20",)") +
                         R"("upgrade_name":"stamina","upgrade_currency":")" + c.currency +
                         R"(","upgrade_cost":300}})");
    // The button offers the next level at its new cost.
    EXPECT_EQ(button->cost, 300);
    EXPECT_EQ(button->levelText->text(), "LV.3");
}

INSTANTIATE_TEST_SUITE_P(PaidWith, StaminaUpgradeTest,
                         ::testing::Values(UpgradeCase{"Gold", 250, "coins", 50},
                                           UpgradeCase{"Ad", 150, "ad", 150}),
                         [](const ::testing::TestParamInfo<UpgradeCase>& row) {
                             return row.param.name;
                         });

class BossRoundTest : public testing::GameSceneTest {};

TEST_F(BossRoundTest, ALostRoundIsRebuiltAsTheSameRound) {
    Load(11);
    // Round 1 won: the stage is built again for round 2.
    PickAndStart();
    ASSERT_FALSE(HasFatalFailure());
    KillEnemy();
    ASSERT_TRUE(Until([&] { return main->attempt() == 2; }, 8)) << "round 1 never ended";
    ASSERT_EQ(world->bossRound, 2);
    EXPECT_FALSE(main->isRetry());

    // Round 2 lost.
    PickAndStart();
    ASSERT_FALSE(HasFatalFailure());
    KillPlayer();
    ASSERT_TRUE(Until([&] { return Up(main->loseScreen()->nextButton); }, 6)) << "no loss";
    EXPECT_EQ(main->loseScreen()->titleText->text(), "LOSE!");
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), 11);
    bool introShown = false;
    world->onBossIntro.Add([&](float) { introShown = true; });
    main->loseScreen()->nextButton->Press();

    // The same stage, the same round: no introduction, the round's pose and two thirds of the
    // boss's health.
    EXPECT_EQ(main->attempt(), 3);
    EXPECT_TRUE(main->isRetry());
    ASSERT_TRUE(Until([&] { return MenuShown(); }, 4)) << "the menu never showed";
    EXPECT_EQ(world->bossRound, 2);
    EXPECT_FALSE(introShown);
    EXPECT_EQ(play->stageText->text(), "STAGE 11");
    EXPECT_TRUE(Up(play->bossHp.get()));
    EXPECT_NEAR(play->bossHpGauge->fillAmount(), 2.f / 3.f, 1e-5f);
    const fight::PoseEditor* round2 = world->bossInfo->PoseAt(1);
    ASSERT_NE(round2, nullptr);
    EXPECT_LT(
        engine::Distance(world->bossActor->bodyControl.Part->localPosition(), round2->positions[0]),
        1e-4f);

    // Won now, it moves on to round 3.
    PickAndStart();
    ASSERT_FALSE(HasFatalFailure());
    KillEnemy();
    ASSERT_TRUE(Until([&] { return main->attempt() == 4; }, 8)) << "round 2 never ended";
    EXPECT_EQ(world->bossRound, 3);
}

}  // namespace
}  // namespace content
