// Loading stages by level number over the real content: the worked table of the level cycle,
// the intro's length and events, retries, boss rounds across reloads and loads that cut a fight.

#include <gtest/gtest.h>

#include <set>

#include "engine/app/player_prefs.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/level/stage.h"
#include "library/sound/sound_manager.h"
#include "tests/content/world_fixture.h"

namespace {

using content::WorldScene_;
using fight::StageType;
using game::PlayerPrefsManager;

class WorldLoadTest : public WorldScene_ {};

TEST_F(WorldLoadTest, TheLevelCycleTable) {
    struct Row {
        int level;
        StageType type;
        int position;
        int orderAfter;
        const char* stage;
        bool tower;
        bool ambience;
        const char* music;
    };
    // In this order, as a player meets them; "NormalStageOrder" is kept over bonus and VIP loads.
    const Row rows[] = {
        {1, StageType::Normal, 0, 1, "meadow_open", false, true, "musicloop"},
        {2, StageType::Normal, 1, 2, "meadow_crates", false, true, "musicloop"},
        {3, StageType::Normal, 2, 3, "meadow_bar", false, true, "musicloop"},
        {4, StageType::Bonus, 3, 3, "bonus_meadow", false, false, "musicloop"},
        {5, StageType::Normal, 4, 4, "meadow_mound", true, true, "musicloop"},
        {9, StageType::Vip, 8, 4, "vip_arena", false, false, "musicloop"},
        {10, StageType::Normal, 9, 8, "desert_dunes", true, false, "musicloop"},
        {11, StageType::Boss, 10, 8, "boss_arena", false, false, "BossMusic"},
        {12, StageType::Normal, 0, 9, "snow_bar", false, false, "musicloop"},
        {23, StageType::Normal, 0, 17, "desert_leap", false, false, "musicloop"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        Load(r.level);
        EXPECT_EQ(world_->stageType, r.type);
        EXPECT_EQ(world_->cyclePosition, r.position);
        EXPECT_EQ(PlayerPrefsManager::GetNormalizedStageIndex(), r.position);
        EXPECT_EQ(PlayerPrefsManager::GetNormalStageOrder(), r.orderAfter);
        ASSERT_TRUE(world_->currentStage);
        EXPECT_EQ(world_->currentStage->gameObject()->name(), std::string(r.stage) + "(Clone)");
        EXPECT_EQ(world_->isTowerStage, r.tower);
        EXPECT_EQ(world_->ambiencePlaying, r.ambience);
        EXPECT_EQ(world_->musicName, r.music);
        EXPECT_EQ(Count("ready"), 1);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST_F(WorldLoadTest, LevelOnePlacesTheFightersAndTakesTwoAndAHalfSeconds) {
    Load(1);
    fight::Actor* enemy = world_->remoteActor.get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->gameObject()->activeInHierarchy());
    EXPECT_EQ(enemy->transform()->position(), engine::Vector3(4, 0, 0));
    EXPECT_EQ(enemy->costumeIndex, -1);
    EXPECT_EQ(world_->currentEnemy.get(), enemy);
    EXPECT_EQ(world_->enemyCamera->transform()->localPosition(), engine::Vector3(3.85f, 1, -5));
    EXPECT_EQ(world_->enemyCamera->orthographicSize(), 1.f);
    EXPECT_EQ(player()->transform()->position(), world_->currentStage->GetLocalActorPosition());
    EXPECT_NEAR(SinceLoad("ready"), 2.5f, 3 * kDt);
    EXPECT_FALSE(world_->bossActor->gameObject()->activeInHierarchy());
    // The loop sounds: ambience, then the music, at the stage's loop volume.
    std::set<std::string> loops;
    for (const auto& s : backend_.sounds())
        if (s.loop) loops.insert(s.clip);
    EXPECT_TRUE(loops.count("ambience"));
    EXPECT_TRUE(loops.count("musicloop"));
    const tarnwick::AudioSourceSet* sources = tarnwick::SoundManager::audioSourceSet();
    ASSERT_NE(sources, nullptr);
    for (const auto& source : sources->LoopList)
        EXPECT_FLOAT_EQ(source->volume(), 0.2f);
    // The theme's sky and fog.
    EXPECT_EQ(engine::RenderSettings::skybox(), game::ResourceManager::GetSkyboxMaterials()[0]);
    EXPECT_EQ(engine::RenderSettings::fogColor(), game::ResourceManager::GetSkyboxFogColors()[0]);
}

TEST_F(WorldLoadTest, IntroLengthsByKind) {
    struct Row {
        int level;
        bool retry;
        float seconds;
    };
    const Row rows[] = {
        {4, false, 0.5f},  // bonus
        {9, false, 2.0f},  // three enemies: 0.5 each, then the player
        {9, true, 0.5f},   // any retry
        {2, false, 2.5f}, {2, true, 0.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + (r.retry ? " retry" : ""));
        Load(r.level, r.retry);
        EXPECT_NEAR(SinceLoad("ready"), r.seconds, 3 * kDt);
        EXPECT_EQ(Count("ready"), 1);
    }
}

TEST_F(WorldLoadTest, ARetryKeepsTheSkinSkipsThePresentationAndTheMusic) {
    registry_->characterImages.assign(4, nullptr);
    Load(6);
    const int skin = world_->remoteActor->costumeIndex;
    const size_t sounds = backend_.sounds().size();
    Load(6, true);
    EXPECT_EQ(world_->remoteActor->costumeIndex, skin);
    int loopStarts = 0;
    for (size_t i = sounds; i < backend_.sounds().size(); ++i)
        loopStarts += backend_.sounds()[i].loop;
    EXPECT_EQ(loopStarts, 0);
    // A retried tower stage is a tower stage still, its tower shown.
    Load(5);
    Load(5, true);
    EXPECT_TRUE(world_->isTowerStage);
    ASSERT_TRUE(world_->currentTower);
    EXPECT_TRUE(world_->currentTower->activeSelf());
}

TEST_F(WorldLoadTest, EnemySkinsCoverEveryValueFromMinusOne) {
    registry_->characterImages.assign(4, nullptr);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        world_->LoadStage(2, false);
        seen.insert(world_->remoteActor->costumeIndex);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2, 3}));
}

TEST_F(WorldLoadTest, BossRoundsSurviveReloadsAndSkipTheIntroduction) {
    Load(11);
    ASSERT_EQ(Count("bossIntro"), 1);
    // The boss introduction: its camera move's length, then the ready event and a full bar.
    ASSERT_TRUE(world_->bossInfo);
    const float total = world_->bossInfo->SequenceAt(0)->GetTotalTime();
    EXPECT_FLOAT_EQ(bossIntroTime_, total);
    EXPECT_NEAR(SinceLoad("ready"), total + 0.5f, 4 * kDt);
    ASSERT_EQ(health_.size(), 1u);
    EXPECT_FLOAT_EQ(health_[0].first, 1.f);
    // Raised in that order, in the same frame.
    EXPECT_EQ(events_[events_.size() - 2].name, "ready");
    EXPECT_EQ(events_.back().name, "health");

    // The game controller's reload for round 2, in one frame.
    world_->SaveBossRound();
    events_.clear();
    health_.clear();
    world_->LoadStage(11, false);
    world_->RestoreBossRound();
    world_->NextBossRound();
    Seconds(1);
    EXPECT_EQ(Count("bossIntro"), 0);
    EXPECT_EQ(Count("ready"), 1);
    ASSERT_EQ(health_.size(), 1u);
    EXPECT_NEAR(health_[0].first, 2.f / 3.f, 1e-6f);
    // The boss stands in the second round's pose.
    fight::PoseEditor* round2 = world_->bossInfo->PoseAt(1);
    ASSERT_NE(round2, nullptr);
    fight::Actor* boss = world_->bossActor.get();
    EXPECT_LT(engine::Distance(boss->bodyControl.Part->localPosition(), round2->positions[0]),
              1e-4f);
}

TEST_F(WorldLoadTest, ALoadOfTheSameLevelKeepsTheStageAndCountsItsBuiltIndexAsZero) {
    // Level 23 is built from template 4 (16 mod 12): no ambience with the music.
    Load(23);
    EXPECT_EQ(world_->builtIndex, 4);
    EXPECT_FALSE(world_->ambiencePlaying);
    const engine::GameObject* stage = world_->currentStage->gameObject();
    // Loaded again, not as a retry: the stage stays, its built index is 0, and with it the
    // music rule now asks for the ambience.
    Load(23);
    EXPECT_EQ(world_->currentStage->gameObject(), stage);
    EXPECT_EQ(world_->builtIndex, 0);
    EXPECT_TRUE(world_->ambiencePlaying);
    // A load that builds again takes the new template's index.
    Load(12);
    EXPECT_EQ(world_->builtIndex, 8);
}

TEST_F(WorldLoadTest, ALoadCutsAFightAndRestoresTime) {
    Load(1);
    Arm(game::WeaponType::ShortSword, "stand");
    world_->BeginFight();
    world_->SlowMotion(0.1f, 0);
    events_.clear();
    world_->LoadStage(2, false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(engine::Time::fixedDeltaTime(), world_->fixedDeltaTime);
    Seconds(5);
    EXPECT_EQ(Count("stalled"), 0);
    EXPECT_EQ(Count("enemyKilled"), 0);
    EXPECT_EQ(Count("playerKilled"), 0);
    EXPECT_EQ(Count("ready"), 1);
}

TEST_F(WorldLoadTest, EveryLoadReArmsTheVipBodyKillsAndTheSavedTower) {
    Load(9);
    EXPECT_EQ(player()->onBodyContact.Count(), 1);
    Load(9, true);  // a retry reloads the same level without rebuilding it
    EXPECT_EQ(player()->onBodyContact.Count(), 1);
    Load(8);
    EXPECT_EQ(player()->onBodyContact.Count(), 0);
    // A saved tower number beyond the towers wraps when it is read.
    engine::PlayerPrefs::SetInt(PlayerPrefsManager::kTowerNum, 7);
    Load(10);
    ASSERT_EQ(world_->towers.size(), 3u);
    EXPECT_EQ(world_->currentTower, world_->towers[1]);
}

TEST_F(WorldLoadTest, AnEmptyTemplateListStillEndsTheIntro) {
    engine::LogCapture log;
    world_->stagePrefabs.clear();
    Load(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no stage templates"));
    EXPECT_FALSE(world_->currentStage);
    EXPECT_EQ(Count("ready"), 1);
    EXPECT_EQ(player()->transform()->position(), fight::Stage::kDefaultActorPosition);
}

TEST_F(WorldLoadTest, ABonusStageWithoutItemsRunsToTheOriginAndEnds) {
    world_->bonusStagePrefabs = {engine::Prefab(
        "EmptyBonus", [](engine::GameObject& go) { go.AddComponent<fight::Stage>(); })};
    Load(4);
    world_->BeginFight();
    for (int i = 0; i < 64 * 8 && Count("stalled") == 0; ++i)
        Frames(1);
    EXPECT_EQ(Count("stalled"), 1);
    EXPECT_GE(player()->transform()->position().x, -0.5f);
    EXPECT_LT(player()->transform()->position().x, 2.f);
}

}  // namespace
