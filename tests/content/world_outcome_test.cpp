// How fights end on the shipped stages, in the order the game builds them: a knocked-over enemy
// of a several-enemy layout thrown aside a moment later, the guns fired when the player's strike
// pose is reached, and the boss rounds' timings.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "fight/fighter/ragdoll.h"
#include "fight/weapons/weapon.h"
#include "tests/content/world_fixture.h"

namespace {

using content::WorldScene_;
using engine::Time;
using engine::Vector3;
using game::WeaponType;

// Counts the physics steps, to tell gravity's share of a change of momentum.
class StepCounter : public engine::Behaviour {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

class WorldOutcomeTest : public WorldScene_ {
protected:
    bool RunUntil(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && Count(name) == 0; ++i)
            Frames(1);
        return Count(name) > 0;
    }
    // Starts the fight and runs to the slow-motion point.
    void RunToTheSlowMotion() {
        world_->BeginFight();
        for (int i = 0; i < 64 * 4 && Time::timeScale() == 1.f; ++i)
            Frames(1);
        ASSERT_LT(Time::timeScale(), 1.f);
    }
};

TEST_F(WorldOutcomeTest, AKnockedOverEnemyIsThrownAsideATenthOfARealSecondLater) {
    struct Row {
        const char* what;
        int level;
        int enemy;
        bool inSlowMotion;
    };
    const Row rows[] = {
        {"three enemies, the first", 8, 0, false},
        {"three enemies, the second, in slow motion", 8, 1, true},
        {"vip, the first, in slow motion", 9, 0, true},
        {"vip, the second", 9, 1, false},
    };
    auto* counter = engine::GameObject::Create("Steps")->AddComponent<StepCounter>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(r.level);
        if (r.inSlowMotion) RunToTheSlowMotion();
        fight::Actor* enemy = world_->remoteActors[static_cast<size_t>(r.enemy)].get();
        fight::Ragdoll* ragdoll = enemy->ragdoll.get();
        ASSERT_NE(ragdoll, nullptr);
        events_.clear();
        world_->KillActor(enemy, nullptr, enemy->transform()->position());
        EXPECT_FALSE(enemy->isAlive());
        EXPECT_FALSE(world_->fightOver);  // not the last one: the others fight on
        EXPECT_EQ(Count("enemyKilled"), 0);
        // The ragdoll's momentum, less what gravity added, is the push.
        auto momentum = [&] {
            Vector3 p(0.f);
            for (const auto& body : ragdoll->rigids)
                p = p + body->velocity() * body->mass();
            return p;
        };
        float mass = 0;
        for (const auto& body : ragdoll->rigids)
            mass += body->mass();
        const float killedAt = Time::unscaledTime();
        // From the first whole frame of its fall.
        while (!ragdoll->bodyRigid || ragdoll->bodyRigid->isKinematic())
            Frames(1);
        ASSERT_LT(Time::unscaledTime() - killedAt, 0.1f - 2 * kDt);
        // The first change that gravity does not explain.
        float pushedAt = -1;
        Vector3 push(0.f);
        while (pushedAt < 0 && Time::unscaledTime() - killedAt < 0.5f) {
            const Vector3 before = momentum();
            counter->steps = 0;
            Frames(1);
            const Vector3 gravity = engine::Physics::gravity() * mass * Time::fixedDeltaTime() *
                                    static_cast<float>(counter->steps);
            push = momentum() - before - gravity;
            if (engine::Magnitude(push) > 0.05f) pushedAt = Time::unscaledTime() - killedAt;
        }
        ASSERT_GE(pushedAt, 0.1f - 0.5f * kDt);
        EXPECT_LT(pushedAt, 0.1f + 1.5f * kDt);
        // An impulse of 10 along up, plus up to one unit of depth towards the camera and half a
        // unit to either side.
        EXPECT_NEAR(engine::Magnitude(push), 10.f, 0.05f);
        ASSERT_GT(push.y, 5.f);
        EXPECT_LE(push.z / push.y, 0.01f);
        EXPECT_GE(push.z / push.y, -1.01f);
        EXPECT_LE(std::abs(push.x / push.y), 0.51f);
    }
}

}  // namespace

TEST_F(WorldOutcomeTest, TheGunsFireWhenTheStrikePoseIsReachedAndAfterACast) {
    using W = WeaponType;
    struct Row {
        const char* what;
        W player, enemy;
        // Who has shot (a gun fired, or a bow's draw begun) when the pose is reached, and when
        // a draw begun then has ended.
        bool playerAtPose, enemyAtPose;
        bool playerAfterDraw, enemyAfterDraw;
    };
    const Row rows[] = {
        {"two pistols", W::Pistol, W::Pistol, true, true, true, true},
        {"a sword against a pistol", W::ShortSword, W::Assault, false, true, false, true},
        {"a pistol against a sword", W::Pistol, W::ShortSword, true, false, true, false},
        {"a pistol against a bow", W::Pistol, W::Bow, false, true, true, true},
        {"a bow against a pistol", W::Bow, W::Pistol, true, false, true, true},
        {"two bows", W::Bow, W::Bow, true, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(1);
        fight::Actor* enemy = world_->remoteActor.get();
        enemy->SetWeapon({W::None, r.enemy});
        Arm(r.player, "gun");
        bool atPose[2] = {false, false};
        int posed = 0;
        // A gun just fired has its projectile on its way (it may hit and be gone soon after).
        auto expectOnItsWay = [](fight::Actor* a) {
            fight::Weapon* gun = a->rightWeapon.get();
            if (!a->hasFired || !gun || gun->needCast) return;
            engine::GameObject* shot = gun->bullet();
            ASSERT_NE(shot, nullptr);
            auto* body = shot->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->isKinematic());
        };
        // After the level controller's own subscriber, which fires the guns.
        const engine::EventToken probe = player()->onPoseFinished.Add([&] {
            ++posed;
            atPose[0] = player()->hasFired;
            atPose[1] = enemy->hasFired;
            expectOnItsWay(player());
            expectOnItsWay(enemy);
        });
        world_->BeginFight();
        for (int i = 0; i < 64 * 6 && posed == 0; ++i)
            Frames(1);
        ASSERT_EQ(posed, 1);
        EXPECT_EQ(atPose[0], r.playerAtPose);
        EXPECT_EQ(atPose[1], r.enemyAtPose);
        // A draw takes 0.55 s of real time, slow motion or not; a gun that waited for it fires
        // when it ends.
        Seconds(0.6f);
        EXPECT_EQ(player()->hasFired, r.playerAfterDraw);
        EXPECT_EQ(enemy->hasFired, r.enemyAfterDraw);
        if (!atPose[0]) expectOnItsWay(player());
        if (!atPose[1]) expectOnItsWay(enemy);
        player()->onPoseFinished.Remove(probe);
    }
}

TEST_F(WorldOutcomeTest, TheBossRoundsKeepTheirRealTimeTimingsUnderTheSlowMotion) {
    struct Row {
        int round;
        float restoredAt;  // real seconds after the hit
        float fearAt;      // the back jump and the boss's fear; -1 for none
        float celebratesAt;
        const char* event;  // and when it comes
        float eventAt;
    };
    const Row rows[] = {
        {1, 0.5f, 1.5f, -1, "roundWon", 4.f},
        {2, 0.5f, 1.5f, -1, "roundWon", 4.f},
        {3, 1.f, -1, 2.f, "enemyKilled", 0.f},
    };
    // The game controller ends the stage inside the win event, stopping the fight.
    world_->onEnemyKilled.Add([this] { world_->StopFight(false); });
    for (const Row& r : rows) {
        SCOPED_TRACE("round " + std::to_string(r.round));
        // Loaded as the game controller reloads it for the round, in one frame.
        events_.clear();
        health_.clear();
        world_->LoadStage(11, false);
        world_->bossRound = r.round;
        ASSERT_TRUE(RunUntil("ready", 8));
        RunToTheSlowMotion();
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
        fight::Actor* boss = world_->bossActor.get();
        events_.clear();
        health_.clear();
        backend_.ClearRecords();
        const float hitAt = Time::unscaledTime();
        world_->KillActor(boss, nullptr, boss->transform()->position());
        ASSERT_EQ(health_.size(), 2u);
        EXPECT_NEAR(health_[0].first, (4.f - r.round) / 3.f, 1e-6f);
        EXPECT_FALSE(health_[0].second);
        EXPECT_NEAR(health_[1].first, (3.f - r.round) / 3.f, 1e-6f);
        EXPECT_TRUE(health_[1].second);
        float restoredAt = -1, fearAt = -1, celebratesAt = -1, calmAt = -1, jumpAt = -1;
        bool framedNothing = false;
        while (Time::unscaledTime() - hitAt < 4.5f) {
            Frames(1);
            const float t = Time::unscaledTime() - hitAt;
            if (restoredAt < 0 && Time::timeScale() == 1.f) restoredAt = t;
            const bool fear = world_->bossEffect->activeSelf();
            if (fearAt < 0 && fear) {
                fearAt = t;
                framedNothing = world_->cameraUnit->Target() == nullptr;
            }
            if (jumpAt < 0 && player()->transform()->position().y > 0.1f) jumpAt = t;
            if (fearAt >= 0 && calmAt < 0 && !fear) calmAt = t;
            if (celebratesAt < 0 && player()->isCelebrating) celebratesAt = t;
        }
        EXPECT_NEAR(restoredAt, r.restoredAt, 1.5f * kDt);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), world_->fixedDeltaTime);
        EXPECT_NEAR(celebratesAt, r.celebratesAt, r.celebratesAt < 0 ? 0.f : 1.5f * kDt);
        EXPECT_NEAR(fearAt, r.fearAt, r.fearAt < 0 ? 0.f : 1.5f * kDt);
        EXPECT_EQ(Count(r.event), 1);
        EXPECT_NEAR(At(r.event) - hitAt, r.eventAt, 1.5f * kDt);
        if (r.fearAt >= 0) {
            // The player jumps back, the next round's camera move plays, and the boss's fear
            // ends with the round.
            EXPECT_NEAR(jumpAt, r.fearAt, 3.5f * kDt);
            EXPECT_TRUE(framedNothing);
            EXPECT_NEAR(calmAt, r.eventAt, 1.5f * kDt);
            EXPECT_TRUE(boss->isAlive());
            EXPECT_EQ(Count("enemyKilled"), 0);
            int hitSounds = 0;
            for (const auto& s : backend_.sounds())
                hitSounds += s.clip == "weapon_hit_body";
            EXPECT_GE(hitSounds, 1);
        } else {
            EXPECT_FALSE(boss->isAlive());
            EXPECT_EQ(Count("roundWon"), 0);
        }
    }
}
