// What the level controller shows around a fight on the real scene: the tutorial hand over the
// right-hand handle until a handle is dragged, the level-up and victory effects that restart on
// each call, and the gun pose a player takes when a gun is equipped.

#include <gtest/gtest.h>

#include "content/fighter/handle_set_builder.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/actor_handle_ui_set.h"
#include "fight/posing/pose_editor.h"
#include "fight/weapons/weapon.h"
#include "tests/content/world_fixture.h"

namespace {

using content::WorldScene_;
using engine::Time;
using engine::Vector3;
using game::WeaponType;

class WorldEffectsTest : public WorldScene_ {
protected:
    // The play screen's handles, bound to the player as the game does when a weapon is picked.
    fight::ActorHandleUISet* Handles() {
        if (!handles_) {
            engine::GameObject* canvas = content::HandleSetBuilder::BuildCanvas();
            handles_ = content::HandleSetBuilder::Build(canvas->transform());
        }
        handles_->Setup(player());
        return handles_;
    }
    static float PlayTime(engine::GameObject* effect) {
        return effect->GetComponent<engine::ParticleSystem>()->time();
    }
    // The player's nine pose entries: the body part, then every target.
    std::vector<Vector3> PoseOf(fight::Actor* fighter) const {
        std::vector<Vector3> pose{fighter->bodyControl.Part->localPosition()};
        engine::Transform* targets = fight::PoseEditor::TargetsOf(fighter);
        for (int i = 0; i < targets->childCount(); ++i)
            pose.push_back(targets->GetChild(i)->localPosition());
        return pose;
    }
    static bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (engine::Distance(a[i], b[i]) > 1e-5f) return false;
        return true;
    }

    fight::ActorHandleUISet* handles_ = nullptr;
};

TEST_F(WorldEffectsTest, TheTutorialHandPointsAtTheRightHandUntilAnyHandleIsDragged) {
    Load(1);
    // Both hands hold a weapon: every handle can be dragged.
    player()->SetWeapon({WeaponType::Katana, WeaponType::Katana});
    fight::ActorHandleUISet* set = Handles();
    Frames(2);
    engine::GameObject* hand = world_->tutorial.get();
    ASSERT_NE(hand, nullptr);
    ASSERT_FALSE(hand->activeSelf());
    ASSERT_EQ(set->handles.size(), 9u);
    // A press and a drag step, as a finger does it.
    auto drag = [&](fight::ActorHandleUI* handle) {
        int drags = 0;
        const engine::EventToken counted = handle->onDrag.Add([&] { ++drags; });
        handle->Press();
        Frames(2);
        handle->Release();
        Frames(1);
        handle->onDrag.Remove(counted);
        return drags > 0;
    };
    // The first stage's tutorial, at half the speed: the hand listens after two seconds of game
    // time, which are four real ones.
    Time::SetTimeScale(0.5f);
    world_->ShowTutorial();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->transform()->position(), player()->handRightControl.Handle->position());
    Seconds(3.8f);
    ASSERT_TRUE(drag(set->handRightHandle.get()));
    EXPECT_TRUE(hand->activeSelf()) << "hidden by a drag within the first two seconds";
    Seconds(0.3f);
    ASSERT_TRUE(drag(set->handRightHandle.get()));
    EXPECT_FALSE(hand->activeSelf());
    Time::SetTimeScale(1);
    // Every one of the nine handles puts it away.
    for (const auto& handle : set->handles) {
        SCOPED_TRACE(handle->gameObject()->name());
        world_->ShowTutorial();
        ASSERT_TRUE(hand->activeSelf());
        ASSERT_TRUE(drag(handle.get())) << "the handle was not dragged";
        EXPECT_FALSE(hand->activeSelf());
    }
}

TEST_F(WorldEffectsTest, TheLevelUpEffectsRiseFromThePlayersSpine) {
    Load(1);
    engine::GameObject* ring = world_->levelUpEffect.get();
    engine::GameObject* sparkle = world_->levelUpEffect2.get();
    ASSERT_TRUE(ring && sparkle);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(sparkle->activeSelf());
    ASSERT_TRUE(player()->spine);
    world_->ShowLevelUpEffect();
    const Vector3 spine = player()->spine->position();
    ASSERT_GT(spine.y, 0.3f);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_EQ(sparkle->transform()->position(), spine);
    EXPECT_EQ(ring->transform()->position(), Vector3(spine.x, 0, spine.z));
    // A second upgrade after the player moved: the ring starts again at the new place; the
    // sparkle, still shown, moves along and plays on.
    Seconds(0.4f);
    player()->transform()->SetPosition(player()->transform()->position() + Vector3(1.5f, 0, 0));
    Frames(1);
    const float sparkleTime = PlayTime(sparkle);
    ASSERT_GT(sparkleTime, 0.3f);
    world_->ShowLevelUpEffect();
    const Vector3 moved = player()->spine->position();
    EXPECT_NEAR(moved.x, spine.x + 1.5f, 1e-4f);
    EXPECT_EQ(sparkle->transform()->position(), moved);
    EXPECT_EQ(ring->transform()->position(), Vector3(moved.x, 0, moved.z));
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_LT(PlayTime(ring), 1e-6f);
    EXPECT_FLOAT_EQ(PlayTime(sparkle), sparkleTime);
}

TEST_F(WorldEffectsTest, TheVictoryEffectStartsAgainOnEveryWin) {
    Load(1);
    engine::GameObject* effect = world_->victoryEffect.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());
    world_->ShowVictoryEffect();
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.4f);
    ASSERT_GT(PlayTime(effect), 0.3f);
    ASSERT_GT(effect->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    world_->ShowVictoryEffect();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_LT(PlayTime(effect), 1e-6f);
    // A load puts it away.
    Load(2);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(WorldEffectsTest, EquippingAGunPutsThePlayerInTheGunPose) {
    using W = WeaponType;
    struct Row {
        const char* what;
        bool onPlayer;
        W weapon;
        bool gunPose;
    };
    const Row rows[] = {
        {"a pistol", true, W::Pistol, true},
        {"an assault rifle", true, W::Assault, true},
        {"a bow", true, W::Bow, true},
        {"a crossbow", true, W::CrossBow, true},
        {"a laser gun", true, W::LaserGun, true},
        {"a sword", true, W::ShortSword, false},
        {"a spear", true, W::Spear, false},
        {"a gun for the enemy", false, W::Pistol, false},
    };
    Load(1);
    const std::vector<Vector3>& gun = world_->longRangeWeaponPose->positions;
    ASSERT_EQ(gun.size(), 9u);
    auto* strike = engine::GameObject::Create("Strike")->AddComponent<fight::PoseEditor>();
    scene_.sources->poses.Fill("strike", *strike);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        player()->SetWeapon({W::None, W::None});
        strike->ApplyPose(player(), false, 0);
        const std::vector<Vector3> before = PoseOf(player());
        ASSERT_FALSE(Same(before, gun));
        // As the weapon pick does it.
        fight::Actor* holder = r.onPlayer ? player() : world_->remoteActor.get();
        holder->SetWeapon({W::None, r.weapon});
        ASSERT_TRUE(holder->rightWeapon);
        EXPECT_EQ(holder->rightWeapon->useBullet, r.gunPose || !r.onPlayer);
        std::vector<Vector3> now = PoseOf(player());
        std::vector<Vector3> expected = r.gunPose ? gun : before;
        // A gun held in both hands takes the left hand to its grip.
        if (r.onPlayer && holder->rightWeapon->holdLeftHand) now[2] = expected[2];
        EXPECT_TRUE(Same(now, expected));
    }
}

}  // namespace
