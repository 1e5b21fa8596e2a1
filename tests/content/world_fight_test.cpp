// Headless fights on the shipped stages with scripted poses: a posed strike wins, an obstacle
// loses, a standstill stalls, the boss falls in three rounds, a VIP stage's body kills; and the
// order of the events against a listener that stops the fight inside them.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "fight/level/stage.h"
#include "fight/level/vip_stage_info.h"
#include "tests/content/world_fixture.h"

namespace {

using content::WorldScene_;
using engine::Time;
using game::WeaponType;

class WorldFightTest : public WorldScene_ {
protected:
    // Runs until `name` arrives or `seconds` of real time pass.
    bool RunUntil(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && Count(name) == 0; ++i)
            Frames(1);
        return Count(name) > 0;
    }
    // Starts the fight as the game controller does, with a listener that ends the stage inside
    // the outcome events (its first step stops the fight).
    void Fight() {
        auto end = [this] { world_->StopFight(false); };
        world_->onEnemyKilled.Add(end);
        world_->onPlayerKilled.Add(end);
        events_.clear();
        world_->BeginFight();
    }
};

TEST_F(WorldFightTest, APosedStrikeKillsTheEnemyAndThePlayerCelebrates) {
    Load(1);
    Arm(WeaponType::LongSword, "strike");
    Fight();
    EXPECT_EQ(Count("start"), 1);
    ASSERT_TRUE(RunUntil("enemyKilled", 10));
    EXPECT_EQ(Count("playerKilled"), 0);
    EXPECT_FALSE(world_->remoteActor->isAlive());
    EXPECT_TRUE(player()->isAlive());
    // Slow motion since the player passed x = 0; it lasts until 1.5 s of real time after the
    // kill, even though the listener stopped the fight.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    const float killedAt = At("enemyKilled");
    while (Time::unscaledTime() - killedAt < 1.5f - 1.5f * kDt)
        Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(player()->isCelebrating);
    EXPECT_EQ(world_->cameraUnit->Target(), player()->bodyControl.Part.get());
    EXPECT_EQ(Count("stalled"), 0);
}

TEST_F(WorldFightTest, TwoContactsInOneStepKillOnce) {
    Load(1);
    fight::Actor* enemy = world_->remoteActor.get();
    world_->KillActor(enemy, nullptr, {4, 1, 0});
    world_->KillActor(enemy, nullptr, {4, 1, 0});
    world_->KillActor(player(), nullptr, {0, 1, 0});
    EXPECT_EQ(Count("enemyKilled"), 1);
    EXPECT_EQ(Count("playerKilled"), 0);
}

TEST_F(WorldFightTest, AStandingPlayerRunsIntoTheBarAndLoses) {
    Load(3);
    ASSERT_NE(world_->currentStage->GetObstacle(), nullptr);
    Arm(WeaponType::ShortSword, "stand");
    Fight();
    ASSERT_TRUE(RunUntil("playerKilled", 10));
    EXPECT_EQ(Count("enemyKilled"), 0);
    EXPECT_FALSE(player()->isAlive());
    // The enemy wins and celebrates once the follow-up runs.
    Seconds(1.6f);
    EXPECT_TRUE(world_->remoteActor->isCelebrating);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(WorldFightTest, AStandstillInSlowMotionStallsAfterOneSecondOfRealTime) {
    Load(1);
    Arm(WeaponType::ShortSword, "stand");
    world_->BeginFight();
    Frames(1);
    // Held in place near the enemy in slow motion: x no longer moves.
    world_->SlowMotion(0.1f, 0);
    player()->transform()->SetPosition({3, 0, 0});
    player()->Stop(false);
    player()->rigidBody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    events_.clear();
    const float from = Time::unscaledTime();
    ASSERT_TRUE(RunUntil("stalled", 3));
    EXPECT_NEAR(At("stalled") - from, 1.f, 0.15f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
}

TEST_F(WorldFightTest, TheBossTakesThreeRoundsWithItsHealthFalling) {
    int reloads = 0;
    world_->onBossRoundWon.Add([&] {
        // The game controller: save, reload, restore, advance, in one frame.
        ++reloads;
        world_->SaveBossRound();
        world_->StopFight(true);
        world_->LoadStage(11, false);
        world_->RestoreBossRound();
        world_->NextBossRound();
    });
    Load(11);
    std::vector<std::pair<float, bool>> bars;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round > 1) {
            ASSERT_TRUE(RunUntil("ready", 3));
        }
        ASSERT_EQ(world_->bossRound, round);
        // Low, with a long reach: the boss's sword is held high.
        Arm(WeaponType::TwoHandSword, "strike_low");
        health_.clear();
        Fight();
        const char* end = round < 3 ? "roundWon" : "enemyKilled";
        ASSERT_TRUE(RunUntil(end, 12)) << "the boss was not beaten";
        ASSERT_GE(health_.size(), 2u);
        EXPECT_NEAR(health_[0].first, (3.f - round + 1) / 3.f, 1e-6f);
        EXPECT_FALSE(health_[0].second);
        EXPECT_NEAR(health_[1].first, (3.f - round) / 3.f, 1e-6f);
        EXPECT_TRUE(health_[1].second);
        if (round < 3) {
            EXPECT_TRUE(world_->bossActor->isAlive());
            EXPECT_EQ(Count("playerKilled"), 0);
            events_.erase(events_.begin(), events_.end());
        }
    }
    EXPECT_EQ(reloads, 2);
    EXPECT_FALSE(world_->bossActor->isAlive());
    Seconds(2.1f);
    EXPECT_TRUE(player()->isCelebrating);
}

TEST_F(WorldFightTest, OnAVipStageThePlayersBodyKnocksTheEnemiesOver) {
    Load(9);
    ASSERT_TRUE(world_->vipInfo);
    const int n = world_->PlacedEnemyCount();
    ASSERT_EQ(n, 3);
    Arm(WeaponType::ShortSword, "stand");
    Fight();
    EXPECT_FLOAT_EQ(player()->rigidBody->mass(), 1000.f);
    EXPECT_TRUE(player()->isSpinning);
    RunUntil("enemyKilled", 10);
    int dead = 0;
    for (int i = 0; i < n; ++i)
        dead += !world_->remoteActors[static_cast<size_t>(i)]->isAlive();
    EXPECT_GE(dead, 1);
    EXPECT_TRUE(player()->isAlive());
    // An enemy weapon on the player does nothing there.
    world_->KillActor(player(), nullptr, {0, 1, 0});
    EXPECT_EQ(Count("playerKilled"), 0);
}

TEST_F(WorldFightTest, NoUsableWeaponStallsTheFightUnlessItIsDecided) {
    Load(1);
    world_->remoteActor->SetWeapon({WeaponType::None, WeaponType::None});
    player()->SetWeapon({WeaponType::None, WeaponType::None});
    events_.clear();
    world_->CheckWeaponsLeft();
    EXPECT_EQ(Count("stalled"), 1);
    // The enemy holds a sword again: it can still kill.
    world_->remoteActor->SetWeapon({WeaponType::None, WeaponType::ShortSword});
    world_->CheckWeaponsLeft();
    EXPECT_EQ(Count("stalled"), 1);
    // After a boss hit (or any decisive contact) a breaking weapon changes nothing.
    world_->remoteActor->SetWeapon({WeaponType::None, WeaponType::None});
    world_->fightOver = true;
    world_->CheckWeaponsLeft();
    EXPECT_EQ(Count("stalled"), 1);
}

TEST_F(WorldFightTest, AnEarlierStagesHiddenBossDoesNotSilenceTheStallWatch) {
    Load(11);
    world_->bossRound = 3;
    world_->KillActor(world_->bossActor.get(), nullptr, {4, 1, 0});  // the last round: it dies
    Load(8);  // a several-enemy stage: the current enemy is still the hidden boss
    ASSERT_FALSE(world_->bossActor->gameObject()->activeInHierarchy());
    ASSERT_FALSE(world_->bossActor->isAlive());
    world_->BeginFight();
    Frames(1);
    player()->Stop(false);
    player()->rigidBody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    // Stuck well short of the enemies: the watch lifts the player over what holds it.
    const float y = player()->transform()->position().y;
    for (int i = 0; i < 64; ++i) {
        player()->rigidBody->SetVelocity(engine::Vector3(0.f));
        Frames(1);
    }
    EXPECT_GT(player()->transform()->position().y, y + 0.3f);
    // Stuck near them, it stalls.
    player()->transform()->SetPosition({7, 0, 0});
    events_.clear();
    for (int i = 0; i < 64 * 3 && Count("stalled") == 0; ++i) {
        player()->rigidBody->SetVelocity(engine::Vector3(0.f));
        Frames(1);
    }
    EXPECT_EQ(Count("stalled"), 1);
}

}  // namespace
