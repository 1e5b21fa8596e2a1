// The win screen past stage 1 on the game's own scene: the chain of offers after the coin flight
// (the theme offer with its jump of five or six stages and its skip past the last picture, the
// VIP offer, the weapon offer paid by an ad with its unlock popup, the won skin) in its order and
// ending in one next-stage setup; the tower moved on through the win screen; every skin owned.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "content/screens/ui_kit.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fight/data/player_prefs_manager.h"
#include "game/popups/reward_popup.h"
#include "game/popups/skin_result_popup.h"
#include "game/progress/tower_progress_bar.h"
#include "tests/content/game_scene_fixture.h"

namespace content {
namespace {

using game::LockState;
using game::PlayerPrefsManager;

enum class Answer { Decline, WatchAd, None };

struct ChainStep {
    const char* popup;
    Answer answer;
};

struct ChainCase {
    const char* name;
    int stage;
    std::vector<std::pair<const char*, int>> keys;
    std::vector<ChainStep> steps;  // every popup of the chain, in order
    int stageAfter;
    int themePicture;  // the picture the theme offer shows, -1 without one
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardChainTest : public testing::GameSceneTest {
protected:
    // The chain's popups up now, by name.
    std::vector<std::string> Popups() const {
        const std::pair<const char*, engine::GameObject*> popups[] = {
            {"bonus offer", win->bonusLevelPopup->gameObject()},
            {"VIP offer", win->vipLevelPopup->gameObject()},
            {"theme offer", win->newStagePopup->gameObject()},
            {"weapon offer", win->weaponPopup->gameObject()},
            {"unlocked weapon", win->unlockWeaponPopup.get()},
            {"won skin", win->GetSkinResultPopup()->gameObject()}};
        std::vector<std::string> up;
        for (const auto& [name, go] : popups)
            if (Up(go)) up.push_back(name);
        return up;
    }
    // Every frame: a popup that has just come up joins the order seen, with the time it came.
    void Step() override {
        GameSceneTest::Step();
        if (!watching_) return;
        const std::vector<std::string> up = Popups();
        for (const std::string& name : up) {
            if (!open_.count(name)) {
                seen_.push_back(name);
                cameAt_[name] = Now();
            }
        }
        open_.clear();
        for (const std::string& name : up)
            open_[name] = true;
        if (main->attempt() > 0 && setupAt_ < 0) setupAt_ = Now();
    }
    // From the press on the result's next button.
    void PressNext() {
        ASSERT_EQ(main->attempt(), 0);
        watching_ = true;
        win->nextButton->Press();
    }
    game::RewardPopup* OfferNamed(const std::string& name) const {
        if (name == "bonus offer") return win->bonusLevelPopup.get();
        if (name == "VIP offer") return win->vipLevelPopup.get();
        if (name == "theme offer") return win->newStagePopup.get();
        if (name == "weapon offer") return win->weaponPopup.get();
        return nullptr;
    }
    void Reply(const std::string& name, Answer answer) {
        if (answer == Answer::None) return;
        if (name == "won skin") {
            game::SkinResultPopup* skin = win->GetSkinResultPopup();
            if (answer == Answer::Decline) {
                ASSERT_TRUE(Until([&] { return Up(skin->noThanksButton); }, 2));
                skin->noThanksButton->Press();
            } else {
                ASSERT_TRUE(Until([&] { return Up(skin->useItButton); }, 10));
                skin->useItButton->Press();
                WatchAd();
            }
            return;
        }
        game::RewardPopup* offer = OfferNamed(name);
        ASSERT_TRUE(offer) << name;
        if (answer == Answer::Decline) {
            offer->noThanksButton->Press();
        } else {
            ASSERT_TRUE(AdReady(offer->claimButton->placement)) << name;
            offer->claimButton->OnClick();
            WatchAd();
        }
    }

    std::vector<std::string> seen_;
    std::map<std::string, bool> open_;
    std::map<std::string, double> cameAt_;
    double setupAt_ = -1;
    bool watching_ = false;
};

class RewardChainCaseTest : public RewardChainTest,
                            public ::testing::WithParamInterface<ChainCase> {};

TEST_P(RewardChainCaseTest, TheOffersComeInOrderAndTheChainEndsInOneSetup) {
    const ChainCase& c = GetParam();
    Load(c.stage, c.keys);
    if (c.stage % 11 == 0)
        WinBossStage();
    else
        WinStage();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(PlayerPrefsManager::GetStageNum(), c.stage + 1);
    PressNext();

    std::vector<std::string> expected;
    for (const auto& step : c.steps) {
        expected.push_back(step.popup);
        ASSERT_TRUE(Until([&] { return open_.count(step.popup) > 0; }, 12))
            << step.popup << " never came; came: " << ::testing::PrintToString(seen_);
        EXPECT_LT(setupAt_, 0) << "the next stage came before " << step.popup;
        if (std::string(step.popup) == "theme offer") {
            ASSERT_GE(c.themePicture, 0);
            EXPECT_EQ(win->newStagePopup->rewardImage->sprite(),
                      win->newStageImages[static_cast<size_t>(c.themePicture)]);
        }
        Reply(step.popup, step.answer);
        ASSERT_FALSE(HasFatalFailure()) << step.popup;
    }
    ASSERT_TRUE(Until([&] { return setupAt_ >= 0; }, 12)) << "the chain never ended";
    Secs(1);
    EXPECT_EQ(seen_, expected);
    EXPECT_EQ(main->attempt(), 1) << "a second setup";
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(PlayerPrefsManager::GetStageNum(), c.stageAfter);
    const std::string label = std::to_string(c.stageAfter);
    EXPECT_EQ(play->stageText->text(), "STAGE " + std::string(label.size() < 2 ? "0" : "") + label);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, RewardChainCaseTest,
    ::testing::Values(
        // After a tower stage the theme is the second (order 4): declined, the stage number
        // jumps by 6 to the first stage of the next cycle; claimed, the next stage is played.
        ChainCase{"TowerStageThemeDeclined", 5, {}, {{"theme offer", Answer::Decline}}, 12, 1},
        ChainCase{"TowerStageThemeClaimed", 5, {}, {{"theme offer", Answer::WatchAd}}, 6, 1},
        // After the boss (order 8) the theme is the third: declined, a jump by 5.
        ChainCase{"BossThemeDeclined", 11, {}, {{"theme offer", Answer::Decline}}, 17, 2},
        // The tower stage of the fourth cycle has no picture left (theme 7 of 6): no offer.
        ChainCase{"NoThemePastTheLastPicture", 38, {}, {}, 39, -1},
        ChainCase{"VipClaimed", 8, {}, {{"VIP offer", Answer::WatchAd}}, 9, -1},
        ChainCase{"VipDeclined", 8, {}, {{"VIP offer", Answer::Decline}}, 10, -1},
        // The weapon offer of the second cycle, paid by an ad, with the skin gauge filling: the
        // unlocked weapon, then the won skin.
        ChainCase{"WeaponAdThenTheWonSkin",
                  13,
                  {{"ResultSkinGauge", 80}},
                  {{"weapon offer", Answer::WatchAd},
                   {"unlocked weapon", Answer::None},
                   {"won skin", Answer::WatchAd}},
                  14,
                  -1}),
    [](const ::testing::TestParamInfo<ChainCase>& row) { return row.param.name; });

TEST_F(RewardChainTest, AWeaponPaidByAnAdUnlocksItAndTheChainGoesOnOnePointEightFiveSecondsLater) {
    Load(13, {{"ResultSkinGauge", 80}});
    WinStage();
    ASSERT_FALSE(HasFatalFailure());
    const int wonSkin = win->GetSkinResultPopup()->skinIndex;
    PressNext();
    ASSERT_TRUE(Until([&] { return open_.count("weapon offer") > 0; }, 8));
    EXPECT_FALSE(win->weaponPopup->IsFree());
    Reply("weapon offer", Answer::WatchAd);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Until([&] { return open_.count("unlocked weapon") > 0; }, 4));
    const double claimedAt = cameAt_["unlocked weapon"];
    EXPECT_EQ(PlayerPrefsManager::GetWeaponState(29), LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedWeaponPreset(), 29);
    EXPECT_TRUE(win->adWatched());

    // 1.5 s later the result's own parts go; 0.35 s after that the won skin comes.
    ASSERT_TRUE(Until([&] { return !Up(win->blind.get()); }, 3));
    EXPECT_NEAR(Now() - claimedAt, 1.5, 2 * kDt);
    EXPECT_FALSE(Up(win->nextButton));
    EXPECT_FALSE(Up(win->finishText.get()));
    ASSERT_TRUE(Until([&] { return open_.count("won skin") > 0; }, 2));
    EXPECT_NEAR(cameAt_["won skin"] - claimedAt, 1.85, 2 * kDt);
    EXPECT_FALSE(Up(win->unlockWeaponPopup.get()));

    Reply("won skin", Answer::WatchAd);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Until([&] { return setupAt_ >= 0; }, 4));
    EXPECT_EQ(PlayerPrefsManager::GetSkinState(wonSkin), LockState::Unlock);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedSkin(), wonSkin);
    EXPECT_EQ(world->localActor->costumeIndex, wonSkin);
}

// A tower stage won through the win screen moves the tower on once: the marks of the parts
// broken before and now, two parts for a perfect shot, and a finished tower pays 500 with the
// chest.
struct TowerCase {
    int brokenBefore;
    bool perfect;
    const char* marks;  // checks | nows
    int brokenAfter;
    int towerAfter;
    int reward;
};

void PrintTo(const TowerCase& c, std::ostream* out) {
    *out << c.brokenBefore << " broken before, " << (c.perfect ? "perfect" : "normal") << " shot";
}

class TowerThroughTheWinScreenTest : public testing::GameSceneTest,
                                     public ::testing::WithParamInterface<TowerCase> {
protected:
    std::string Marks() const {
        std::string out;
        for (const auto& m : win->towerProgressBar->checks)
            out += m->activeSelf() ? 'c' : '.';
        out += '|';
        for (const auto& m : win->towerProgressBar->nows)
            out += m->activeSelf() ? 'n' : '.';
        return out;
    }
};

TEST_P(TowerThroughTheWinScreenTest, TheWinScreenMovesTheTowerOnOnce) {
    const TowerCase& c = GetParam();
    Load(5, {{"TowerBreakNum", c.brokenBefore}});
    const int gold = PlayerPrefsManager::GetGold();
    WinStage(c.perfect);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Up(win->towerProgressBar));
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(PlayerPrefsManager::GetTowerBreakNum(), c.brokenAfter);
    EXPECT_EQ(PlayerPrefsManager::GetTowerNum(), c.towerAfter);
    EXPECT_EQ(win->reward(), c.reward);
    EXPECT_EQ(main->reward(), c.reward);
    EXPECT_EQ(PlayerPrefsManager::GetGold(), gold + c.reward);
    if (c.reward == game::WinScreen::kTowerReward) {
        ASSERT_TRUE(Until([&] { return !win->buttonsLocked(); }, 12)) << "the chest never ended";
        EXPECT_EQ(win->nextNumText->text(), "+500");
        EXPECT_EQ(win->rewardNumText->text(), "+1500");
    }
    // Nothing moves it on again before the next tower stage.
    win->nextButton->Press();
    ASSERT_TRUE(Until([&] { return Up(win->newStagePopup); }, 8)) << "no theme offer";
    win->newStagePopup->noThanksButton->Press();
    ASSERT_TRUE(Until([&] { return main->attempt() == 1; }, 8)) << "no next stage";
    EXPECT_EQ(PlayerPrefsManager::GetTowerBreakNum(), c.brokenAfter);
    EXPECT_EQ(PlayerPrefsManager::GetTowerNum(), c.towerAfter);
}

INSTANTIATE_TEST_SUITE_P(Shots, TowerThroughTheWinScreenTest,
                         ::testing::Values(TowerCase{0, false, ".....|n....", 1, 0, 100},
                                           TowerCase{2, true, "cc...|..nn.", 4, 0, 100},
                                           TowerCase{3, true, "ccc..|...nn", 0, 1, 500},
                                           TowerCase{4, false, "cccc.|....n", 0, 1, 500}));

TEST_F(RewardChainTest, WithEverySkinOwnedTheGoldPanelShowsAndTheMarkReadsBackQuietly) {
    std::vector<std::pair<const char*, int>> keys;
    static const std::vector<std::string> skinKeys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < ui::kSkinCount; ++i)
            k.push_back(PlayerPrefsManager::SkinKey(i));
        return k;
    }();
    for (const std::string& key : skinKeys)
        keys.emplace_back(key.c_str(), 1);
    engine::LogCapture log;
    Load(1, keys);
    WinStage();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ResultSkin"), PlayerPrefsManager::kNoResultSkin);
    EXPECT_FALSE(Up(win->skinContent.get()));
    EXPECT_TRUE(Up(win->goldContent.get()));
    win->nextButton->Press();
    ASSERT_TRUE(Until([&] { return main->attempt() == 1; }, 8)) << "no next stage";
    WinStage();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Up(win->goldContent.get()));
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "ResultSkin"));
}

}  // namespace
}  // namespace content
