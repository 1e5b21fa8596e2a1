// The run at the enemy on the shipped stages, as the game controller starts it: where the slow
// motion begins and how slow it is on each kind of stage, the VIP run that stops when it passes a
// standing enemy, the stall a second after the dash arrives, the time given back after StopFight,
// and the marker between the fighters that the mid-fight camera follows.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "fight/level/stage.h"
#include "fight/props/bonus_item.h"
#include "fight/weapons/weapon.h"
#include "library/sound/sound_manager.h"
#include "tests/content/world_fixture.h"

namespace {

using content::WorldScene_;
using engine::Time;
using engine::Vector3;
using fight::StageType;
using game::WeaponType;

class WorldRunTest : public WorldScene_ {
protected:
    bool RunUntil(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && Count(name) == 0; ++i)
            Frames(1);
        return Count(name) > 0;
    }
    float PlayerX() const { return player()->transform()->position().x; }
};

TEST_F(WorldRunTest, SlowMotionBeginsAtItsPointWithTheFactorOfTheStage) {
    struct Row {
        const char* what;
        int level;
        bool addObstacle;  // a boss stage with an obstacle, which no shipped boss stage has
        float startX;
        float factor;
        bool chasesPlayer;  // else the marker between the fighters
    };
    const Row rows[] = {
        {"one enemy", 1, false, 0.f, 0.1f, false},
        {"one enemy and an obstacle", 3, false, -0.5f, 0.1f, false},
        {"bonus", 4, false, -3.f, 0.3f, true},
        {"three enemies", 8, false, 0.f, 0.2f, false},
        {"vip", 9, false, 0.f, 0.2f, true},
        {"boss", 11, false, -0.5f, 0.1f, false},
        {"boss and an obstacle", 11, true, -1.f, 0.1f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.level);
        ASSERT_TRUE(world_->currentStage);
        if (r.addObstacle) {
            world_->currentStage->obstacle =
                engine::GameObject::Create("Obstacle", world_->currentStage->transform())
                    ->transform();
        }
        ASSERT_LT(PlayerX(), r.startX - 1.f);
        world_->BeginFight();
        float before = PlayerX();
        int frames = 0;
        while (Time::timeScale() == 1.f && frames++ < 64 * 4) {
            before = PlayerX();
            Frames(1);
        }
        ASSERT_NE(Time::timeScale(), 1.f) << "no slow motion";
        // The frame that crossed the point turned the time down.
        EXPECT_LT(before, r.startX + 0.01f);
        EXPECT_GE(PlayerX(), r.startX - 0.01f);
        EXPECT_LT(PlayerX(), r.startX + 0.25f);
        EXPECT_FLOAT_EQ(Time::timeScale(), r.factor);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), world_->fixedDeltaTime * r.factor);
        engine::Transform* target = world_->cameraUnit->Target();
        if (r.chasesPlayer) {
            EXPECT_EQ(target, player()->bodyControl.Part.get());
        } else {
            EXPECT_EQ(target, world_->middleOfActors.get());
        }
        // It lasts: nothing of the run gives the time back.
        Frames(8);
        EXPECT_FLOAT_EQ(Time::timeScale(), r.factor);
    }
}

}  // namespace

TEST_F(WorldRunTest, TheVipRunStopsWhereItPassesAStandingEnemyOrAtItsEnd) {
    struct Row {
        const char* what;
        // Enemies the spinning body knocked over; the run goes through the others untouched.
        int knocked;
        bool lastByWorld;  // the third one too through the level controller: a win
        float stopX;       // where the run ends with a stall; 0 for none
    };
    const Row rows[] = {
        {"misses the first", 0, false, 4.f},
        {"misses the second", 1, false, 6.f},
        {"misses the third", 2, false, 8.f},
        // A kill the level controller did not hear of: only the end of the run stops it.
        {"all down without a win", 3, false, 8.f},
        {"knocks all over", 3, true, 0.f},
    };
    // The game controller ends the stage on the first stall.
    world_->onFightStalled.Add([this] { world_->StopFight(false); });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(9);
        ASSERT_EQ(world_->PlacedEnemyCount(), 3);
        world_->BeginFight();
        Frames(1);
        ASSERT_TRUE(player()->isSpinning);
        for (int i = 0; i < 3; ++i) {
            fight::Actor* enemy = world_->remoteActors[static_cast<size_t>(i)].get();
            if (i < r.knocked) {
                if (i == 2 && !r.lastByWorld) {
                    enemy->Kill(true, false);
                } else {
                    world_->KillActor(enemy, nullptr, enemy->transform()->position());
                }
            } else {
                enemy->SetBodyCollidersEnabled(false);
                enemy->SetWeaponCollidersEnabled(false);
            }
        }
        events_.clear();
        const float limit = r.stopX > 0 ? r.stopX : 8.f;
        float passedAt = -1;
        for (int i = 0; i < 64 * 8 && Count("stalled") == 0; ++i) {
            Frames(1);
            if (passedAt < 0 && PlayerX() >= limit) passedAt = Time::unscaledTime();
        }
        if (r.stopX == 0) {
            Seconds(2);
            EXPECT_EQ(Count("stalled"), 0);
            continue;
        }
        ASSERT_EQ(Count("stalled"), 1);
        ASSERT_GE(passedAt, 0.f) << "stalled at x " << PlayerX();
        EXPECT_NEAR(At("stalled"), passedAt, 1.5f * kDt);
        EXPECT_LT(PlayerX(), r.stopX + 0.25f);
        // Straightened and no longer spinning, braking to a stand.
        EXPECT_TRUE(engine::QuatIdentity() == player()->modelPivot->localRotation());
        Seconds(1.5f);
        EXPECT_TRUE(engine::QuatIdentity() == player()->modelPivot->localRotation());
        EXPECT_NEAR(player()->rigidBody->velocity().x, 0.f, 1e-3f);
        EXPECT_LT(PlayerX(), r.stopX + 0.6f);
        EXPECT_EQ(Count("stalled"), 1);
    }
}

TEST_F(WorldRunTest, ArrivingWithoutAKillStallsOneSecondOfRealTimeLater) {
    struct Row {
        const char* what;
        int level;
    };
    const Row rows[] = {
        {"one enemy", 1},
        {"one enemy and an obstacle", 3},
        {"bonus", 4},
        {"boss", 11},
    };
    // The game controller ends the stage on the first stall, giving the time back on a bonus
    // stage only.
    world_->onFightStalled.Add(
        [this] { world_->StopFight(world_->stageType == StageType::Bonus); });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.level);
        // Nothing on the way stops or kills the player: it reaches the end of its run.
        if (engine::Transform* bar = world_->currentStage->GetObstacle())
            bar->gameObject()->SetActive(false);
        world_->BeginFight();
        fight::Actor* enemy = world_->currentEnemy.get();
        if (enemy && enemy->gameObject()->activeInHierarchy()) {
            enemy->SetBodyCollidersEnabled(false);
            enemy->SetWeaponCollidersEnabled(false);
        }
        events_.clear();
        const float endX =
            r.level == 4 ? world_->currentStage->GetFarthestBonusItem()->transform()->position().x
                         : 4.f;
        float arrivedAt = -1;
        for (int i = 0; i < 64 * 12 && Count("stalled") == 0; ++i) {
            Frames(1);
            if (arrivedAt < 0 && PlayerX() >= endX) arrivedAt = Time::unscaledTime();
        }
        ASSERT_GE(arrivedAt, 0.f) << "the run ended at x " << PlayerX();
        ASSERT_EQ(Count("stalled"), 1);
        EXPECT_NEAR(At("stalled") - arrivedAt, 1.f, 2.5f * kDt);
        EXPECT_EQ(Count("enemyKilled") + Count("playerKilled"), 0);
    }
}

TEST_F(WorldRunTest, StopFightEndsTheRunAndGivesTheTimeBackAfterATenthOfARealSecond) {
    struct Row {
        const char* what;
        int level;
        bool restore;  // the game controller's flag: true on a bonus stage
        bool muted;
        float factor;
    };
    const Row rows[] = {
        {"bonus", 4, true, false, 0.3f},
        {"one enemy, time given back", 1, true, false, 0.1f},
        {"one enemy, a draw", 1, false, false, 0.1f},
        {"muted loop", 1, true, true, 0.1f},
    };
    const tarnwick::AudioSourceSet* sources = tarnwick::SoundManager::audioSourceSet();
    ASSERT_NE(sources, nullptr);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        tarnwick::SoundManager::MuteLoop(r.muted);
        Load(r.level);
        world_->BeginFight();
        for (int i = 0; i < 64 * 4 && Time::timeScale() == 1.f; ++i)
            Frames(1);
        Frames(4);
        ASSERT_FLOAT_EQ(Time::timeScale(), r.factor);
        events_.clear();
        world_->StopFight(r.restore);
        ASSERT_FALSE(sources->LoopList.empty());
        for (const auto& source : sources->LoopList)
            EXPECT_FLOAT_EQ(source->volume(), r.muted ? 0.f : 0.12f);
        const float stoppedAt = Time::unscaledTime();
        while (Time::unscaledTime() - stoppedAt < 0.1f - 1.5f * kDt)
            Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), r.factor);
        Frames(2);
        EXPECT_FLOAT_EQ(Time::timeScale(), r.restore ? 1.f : r.factor);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(),
                        world_->fixedDeltaTime * (r.restore ? 1.f : r.factor));
        // The dash and the stall watch went with the stop: the run ends without a stall.
        Seconds(6);
        EXPECT_EQ(Count("stalled"), 0);
    }
    tarnwick::SoundManager::MuteLoop(false);
}

TEST_F(WorldRunTest, TheMarkerBetweenTheFightersFollowsTheStage) {
    enum class Expect { Midpoint, Follows, Stays };
    struct Row {
        const char* what;
        int level;
        int knocked;  // placed enemies knocked over first
        bool shot;    // the player's projectile in flight
        Expect expect;
        int towards;  // the placed enemy the marker follows
    };
    const Row rows[] = {
        {"one enemy", 1, 0, false, Expect::Midpoint, 0},
        {"boss", 11, 0, false, Expect::Midpoint, 0},
        {"bonus", 4, 0, false, Expect::Stays, 0},
        {"vip", 9, 0, false, Expect::Stays, 0},
        {"three enemies", 8, 0, false, Expect::Follows, 0},
        {"the first knocked over", 8, 1, false, Expect::Follows, 1},
        {"all knocked over", 8, 3, false, Expect::Stays, 0},
        {"a shot in flight", 8, 0, true, Expect::Follows, 0},
    };
    auto body = [](const fight::Actor* a) { return a->bodyControl.Part->position(); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.level);
        if (r.shot) Arm(WeaponType::Pistol, "gun");
        for (int i = 0; i < r.knocked; ++i)
            world_->remoteActors[static_cast<size_t>(i)]->Kill(true, false);
        Frames(2);
        if (r.shot) {
            player()->Shoot();
            Frames(2);
            ASSERT_TRUE(player()->rightWeapon->bullet());
        }
        engine::Transform* marker = world_->middleOfActors.get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->parent(), world_->transform());
        const Vector3 from(1, 3, -2);
        marker->SetPosition(from);
        Frames(1);
        const Vector3 me =
            r.shot ? player()->rightWeapon->bullet()->transform()->position() : body(player());
        switch (r.expect) {
            case Expect::Midpoint: {
                const fight::Actor* other =
                    r.level == 11 ? world_->bossActor.get() : world_->remoteActor.get();
                EXPECT_LT(engine::Distance(marker->position(), (me + body(other)) * 0.5f), 1e-4f);
                break;
            }
            case Expect::Follows: {
                const Vector3 mid =
                    (me + body(world_->remoteActors[static_cast<size_t>(r.towards)].get())) * 0.5f;
                EXPECT_LT(engine::Distance(marker->position(), engine::Lerp(from, mid, 2.f * kDt)),
                          1e-4f);
                break;
            }
            case Expect::Stays:
                EXPECT_EQ(marker->position(), from);
                break;
        }
    }
}
