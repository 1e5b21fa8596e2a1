// The fighter on the real rig: reset and weapons of every kind of hand, costumes, the run and
// its brake, shooting and the real-time cast, death with the ragdoll and dropped weapons,
// contacts, the win dance and the stunts.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "fight/fighter/ragdoll.h"
#include "fight/fighter/rotate_speed_setting.h"
#include "fight/posing/pose_editor.h"
#include "fight/props/jump_area.h"
#include "fight/weapons/weapon.h"
#include "fighter_fixture.h"
#include "platform/ik/ik_chain_solver.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using fight::Actor;
using game::WeaponType;
using W = game::WeaponType;

// Holds the one fighter most tests use. A test that needs a second fighter makes it itself and
// keeps it in a local variable.
class ActorTest : public FighterScene {
protected:
    // Builds the fighter, resets it with the given hands and runs two frames so that the pose has
    // settled before a test reads it. Yaw 90 faces right and 270 left; costume -1 shows no
    // costume. Calling it again replaces the fighter, so a test that loops hides and destroys the
    // old figure first.
    Actor* Ready(W left = W::Katana, W right = W::Katana, int costume = -1, Vector3 at = {0, 0, 0},
                 float yaw = 90) {
        fighter_ = MakeFighter("Fighter", at, yaw);
        Actor* a = fighter_.actor.get();
        a->ResetActor(left, right, costume);
        Frames(2);
        return a;
    }
    bool Hidden(const engine::Ref<GameObject>& go) const { return go && !go->activeSelf(); }
    Fighter fighter_;
};

// ---- Reset and weapons ----

TEST_F(ActorTest, ResetTakesEachKindOfHand) {
    // An empty hand has two forms: None and TwoHanded give no weapon and switch the hand's
    // controls off, while Count gives no weapon but leaves them usable, as the last row shows.
    struct Case {
        W left, right;
        bool leftWeapon, rightWeapon, leftUse, rightUse, gun;
        int equipped;
    } cases[] = {
        {W::None, W::None, false, false, false, false, false, 0},
        {W::TwoHanded, W::TwoHandSword, false, true, false, true, false, 1},
        {W::None, W::Pistol, false, true, false, true, true, 1},
        {W::WoodShield, W::ShortSword, true, true, true, true, false, 2},
        {W::Count, W::Dagger, false, true, true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.left) * 100 + static_cast<int>(c.right));
        Fighter f = MakeFighter("F");
        Actor* a = f.actor.get();
        int changed = 0, equipped = 0;
        // The subscribers have to be added before the reset, because both events are raised while
        // it runs.
        a->onWeaponsChanged.Add([&](Actor* who) {
            EXPECT_EQ(who, a);
            ++changed;
        });
        a->onWeaponEquipped.Add([&](fight::Weapon*) { ++equipped; });
        a->ResetActor(c.left, c.right, -1);
        // The change is reported once for the pair, even when both hands are empty; the equipped
        // event comes once for each weapon made.
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(equipped, c.equipped);
        EXPECT_EQ(static_cast<bool>(a->leftWeapon), c.leftWeapon);
        EXPECT_EQ(static_cast<bool>(a->rightWeapon), c.rightWeapon);
        // Slot 0 is the left hand and slot 1 the right. An empty hand leaves its slot empty, so
        // the other weapon does not move up.
        EXPECT_EQ(a->weapons[0], a->leftWeapon);
        EXPECT_EQ(a->weapons[1], a->rightWeapon);
        EXPECT_EQ(a->handLeftControl.Use, c.leftUse);
        EXPECT_EQ(a->handEndLeftControl.Use, c.leftUse);
        EXPECT_EQ(a->handRightControl.Use, c.rightUse);
        EXPECT_EQ(a->handEndRightControl.Use, c.rightUse);
        EXPECT_EQ(a->hasGun, c.gun);
        EXPECT_TRUE(a->isAlive());
        EXPECT_FALSE(a->isFighting);
        EXPECT_TRUE(a->rigidBody->isKinematic());
        if (a->leftWeapon) {
            EXPECT_EQ(a->leftWeapon->transform()->parent(), a->leftHand.get());
            // The left weapon is turned half round in its hand and the right one is not turned at
            // all.
            EXPECT_TRUE(engine::Approximately(a->leftWeapon->transform()->localRotation(),
                                              engine::Euler(0, 0, 180)));
            EXPECT_EQ(a->leftWeapon->owner(), a);
        }
        if (a->rightWeapon) {
            EXPECT_EQ(a->rightWeapon->transform()->parent(), a->rightHand.get());
            EXPECT_TRUE(engine::Approximately(a->rightWeapon->transform()->localRotation(),
                                              engine::QuatIdentity()));
        }
        // The next case builds its fighter at the same place, so this one is hidden and destroyed
        // and a frame is run first.
        f.figure.root->SetActive(false);
        engine::Object::Destroy(f.figure.root.get());
        Frames(1);
    }
}

// The hand-end handles turned round their dials: a weapon in either hand points the way its hand
// end is turned, facing either way; at rest the two hands hold theirs with the same side up.
TEST_F(ActorTest, WeaponsInEitherHandPointWhereTheirHandEndsAreTurned) {
    for (float yaw : {90.f, 270.f}) {
        Actor* a = Ready(W::Pistol, W::Pistol, -1, {0, 0, 0}, yaw);
        ASSERT_TRUE(a->leftWeapon && a->rightWeapon);
        const Vector3 forward = a->transform()->forward();
        // Above 0.7 the two weapons' right axes lie within about 45 degrees of each other in the
        // world, although their local rotations differ by a half turn.
        EXPECT_GT(
            engine::Dot(a->leftWeapon->transform()->right(), a->rightWeapon->transform()->right()),
            0.7f);
        // Degrees from the facing towards up, in the fight plane.
        for (float dial : {-60.f, -20.f, 0.f, 30.f, 60.f, 90.f, 120.f, 150.f}) {
            SCOPED_TRACE("yaw " + std::to_string(yaw) + ", dial " + std::to_string(dial));
            const float r = dial * engine::Mathf::Deg2Rad;
            // Dial 0 is straight ahead and 90 straight up. Dial 60 gives 0.5 forward and 0.87 up,
            // and beyond 90 the goal lies behind the fighter. Building on the facing makes one
            // table serve both yaws.
            const Vector3 way = forward * std::cos(r) + Vector3(0, std::sin(r), 0);
            for (fight::ActorControlSet* end : {&a->handEndLeftControl, &a->handEndRightControl}) {
                const Vector3 goal = end->Center->position() + way;
                // The call takes an offset, so the handle's present position is subtracted. The
                // goal is one unit from the centre, but the check below normalises, so the
                // direction alone counts.
                end->DragHandle(goal - end->Handle->position());
            }
            Frames(2);
            const fight::ActorControlSet* ends[] = {&a->handEndLeftControl,
                                                    &a->handEndRightControl};
            const fight::Weapon* held[] = {a->leftWeapon.get(), a->rightWeapon.get()};
            for (int side = 0; side < 2; ++side) {
                const Vector3 turned = engine::Normalized(ends[side]->Handle->position() -
                                                          ends[side]->Center->position());
                // The grip sits a little past the wrist: weapon and dial part by about 26
                // degrees, and a weapon turned back in the fist points against its dial.
                EXPECT_GT(engine::Dot(held[side]->transform()->up(), turned), 0.8f)
                    << (side ? "right" : "left");
            }
        }
        fighter_.figure.root->SetActive(false);
        engine::Object::Destroy(fighter_.figure.root.get());
        Frames(1);
    }
}

// The TwoHanded kind in the left hand stands for no weapon of its own; it ties the left handle to
// the right one.
TEST_F(ActorTest, ATwoHandedLeftHandFollowsTheRightHandsHandle) {
    Actor* a = Ready(W::TwoHanded, W::TwoHandSword);
    EXPECT_TRUE(a->isHoldingHand());
    a->handRightControl.Handle->SetPosition({0.3f, 1.2f, 0});
    // The left handle is moved by the frame update, not at the moment the right handle is set.
    Frames(1);
    EXPECT_LT(engine::Distance(a->handLeftControl.Handle->position(), Vector3(0.3f, 1.2f, 0)),
              1e-5f);
    // A new pair without a two-handed hand lets the left hand go.
    a->SetWeapon({W::Dagger, W::Dagger});
    // Were the hold to outlive the weapons, the left handle would go on being pulled to the right
    // one while the left hand has a dagger.
    EXPECT_FALSE(a->isHoldingHand());
}

TEST_F(ActorTest, AGunThatHoldsTheLeftHandDrawsTheLeftHandleToItsGrip) {
    Actor* a = Ready(W::None, W::Assault);
    ASSERT_TRUE(a->rightWeapon);
    // The left hand is None here; it is the gun's own flag that starts the hold.
    ASSERT_TRUE(a->rightWeapon->holdLeftHand);
    EXPECT_TRUE(a->hasGun);
    Frames(1);
    EXPECT_LT(engine::Distance(a->handLeftControl.Handle->position(),
                               a->rightWeapon->leftHandPoint->position()),
              1e-5f);
    // The gun is replaced: the routine that followed its grip ends with it.
    a->SetWeapon({W::Dagger, W::Dagger});
    // Two frames give a routine that had wrongly survived the change the time to run and show
    // itself.
    Frames(2);
    EXPECT_FALSE(a->isHoldingHand());
    EXPECT_FALSE(a->hasGun);
}

TEST_F(ActorTest, TheHandHoldingEndsWhenTheFollowedPointIsGone) {
    Actor* a = Ready(W::None, W::Assault);
    ASSERT_TRUE(a->isHoldingHand());
    // The grip point alone is destroyed and the gun stays, so the routine has to notice the loss
    // itself instead of being ended by a change of weapon.
    engine::Object::Destroy(a->rightWeapon->leftHandPoint->gameObject());
    Frames(2);
    EXPECT_FALSE(a->isHoldingHand());
}

TEST_F(ActorTest, AFixedRotationWeaponTurnsTheHandAndKeepsTheHandEndOnForTheDelay) {
    // No weapon of the registry turns the hand; one kind is made to for this test.
    registry_->weaponTemplates[static_cast<size_t>(W::Spear)] = engine::Prefab(
        "Spear", [](GameObject& go) { go.AddComponent<fight::Weapon>()->fixRotation = true; });
    // The hand is turned when the weapon has the flag and the fighter uses fixed rotation. The
    // third row lacks the second condition and the fourth row the first.
    struct Case {
        const char* what;
        W left, right;
        bool useFixRotation;
        float delay;
        bool turned;  // the Euler (200, 0, 0) hand with end rotation on, the hand end off later
    } cases[] = {
        {"player, right hand", W::Katana, W::Spear, true, 0.1f, true},
        {"enemy delay, left hand", W::Spear, W::Katana, true, 0.2f, true},
        {"not using fixed rotation", W::Katana, W::Spear, false, 0.1f, false},
        {"an ordinary weapon", W::Katana, W::Katana, true, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fighter starts with ordinary swords, so that the flag and the delay are in place
        // before SetWeapon brings in the spear and reads them.
        Actor* a = Ready();
        a->useFixRotation = c.useFixRotation;
        a->fixRotationDelay = c.delay;
        a->SetWeapon({c.left, c.right});
        // The row without a spear falls to the right hand, where nothing may change.
        const bool left = c.left == W::Spear;
        fight::ActorControlSet& hand = left ? a->handLeftControl : a->handRightControl;
        fight::ActorControlSet& end = left ? a->handEndLeftControl : a->handEndRightControl;
        fight::ActorControlSet& other = left ? a->handEndRightControl : a->handEndLeftControl;
        // End rotation makes the hand take the handle's rotation and not just its position, so it
        // has to be on for the turn to show.
        EXPECT_EQ(hand.PartIK->endRotation, c.turned);
        if (c.turned) {
            EXPECT_TRUE(
                engine::Approximately(hand.Handle->localRotation(), engine::Euler(200, 0, 0)));
        }
        EXPECT_TRUE(end.PartIK->enabled());
        // 60 frames a second: still on a frame before the delay is up, off a frame after.
        const int frames = static_cast<int>(std::lround(c.delay * 60));
        Frames(frames - 1);
        EXPECT_TRUE(end.PartIK->enabled());
        Frames(2);
        EXPECT_EQ(end.PartIK->enabled(), !c.turned);
        // The other hand end keeps its solver, since the turn concerns one hand.
        EXPECT_TRUE(other.PartIK->enabled());
        // Half a second later nothing may have switched the hand end on again.
        Frames(30);
        EXPECT_EQ(end.PartIK->enabled(), !c.turned);
        fighter_.figure.root->SetActive(false);
        engine::Object::Destroy(fighter_.figure.root.get());
        Frames(1);
    }
}

TEST_F(ActorTest, WeaponsTakeTheBrokenSubscribersOfTheMomentTheyAreEquipped) {
    Actor* a = Ready();
    int early = 0, late = 0;
    // This subscriber is there when the katana is equipped and so is handed on to it; the one
    // added after SetWeapon is not. Code that wants to hear of a break must subscribe before the
    // weapons are set.
    a->onWeaponBroken.Add([&] { ++early; });
    a->SetWeapon({W::None, W::Katana});
    a->onWeaponBroken.Add([&] { ++late; });
    // The weapon's own event is raised directly, so the test depends on the handing over and not
    // on how a weapon breaks.
    a->rightWeapon->onBroken.Invoke();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
}

TEST_F(ActorTest, ResetRestoresPlacementAndPose) {
    Actor* a = Ready();
    // The resting place of the hand is noted before anything is moved, to compare with after the
    // reset.
    const Vector3 rest = a->handRightControl.Part->position();
    a->transform()->SetPosition({3, 2, 0});
    a->handRightControl.Handle->SetPosition({0.5f, 1.6f, 0});
    a->StartFight(false);
    // A death without the ragdoll leaves the most to undo: it moves the model to the Ragdoll
    // layer, frees the body and sends the weapons to the drop bodies.
    a->Kill(false, false);
    Frames(3);
    a->ResetActor(W::Katana, W::Katana, -1);
    Frames(3);
    // The reset goes back to where the fighter was created, not to where it stood when killed.
    EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 0));
    EXPECT_TRUE(a->isAlive());
    EXPECT_FALSE(a->isFighting);
    EXPECT_TRUE(a->model->gameObject()->activeSelf());
    EXPECT_EQ(a->model->gameObject()->layer(), engine::LayerMask::NameToLayer("Actor"));
    EXPECT_LT(engine::Distance(a->handRightControl.Part->position(), rest), 1e-3f);
    // A run or a stop changes what the body is frozen in, so the constraints of the start have to
    // be put back.
    EXPECT_EQ(a->rigidBody->constraints(), a->initConstraints);
    for (const auto& body : a->dropWeaponBodies)
        EXPECT_FALSE(body->gameObject()->activeSelf());
    for (const auto& c : a->colliders)
        EXPECT_FALSE(c->enabled());
}

// ---- Costumes ----

TEST_F(ActorTest, CostumesShowTheirPiecesAndHideTheBodyPiecesTheyReplace) {
    Actor* a = Ready();
    // The table goes up to index 8, so at least nine sets are needed.
    ASSERT_GE(a->costumeSets.size(), 9u);
    struct Case {
        int index;
        bool chest, body, head;
    } cases[] = {{4, false, false, true}, {5, true, true, true},  {6, false, true, true},
                 {7, false, true, true},  {8, true, true, false}, {-1, true, true, true},
                 {0, true, true, true}};
    // One fighter wears the costumes in turn, so each row also checks that the last one is undone:
    // costume 4 hides chest and body, and 5 must show both again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        a->SetCostume(c.index);
        EXPECT_EQ(a->costumeIndex, c.index);
        EXPECT_EQ(a->chestPart->activeSelf(), c.chest);
        EXPECT_EQ(a->bodyPart->activeSelf(), c.body);
        EXPECT_EQ(a->headPart->activeSelf(), c.head);
        // Pieces of every set are checked, so one left over from an earlier costume is caught.
        // With -1 no index matches and all must be hidden.
        for (size_t i = 0; i < a->costumeSets.size(); ++i)
            for (const auto& piece : a->costumeSets[i].list)
                EXPECT_EQ(piece->activeSelf(), static_cast<int>(i) == c.index) << i;
    }
}

TEST_F(ActorTest, ACostumeBeyondTheSetsShowsNoneAndKeepsItsIndex) {
    Actor* a = Ready();
    a->SetCostume(4);
    // An index past the end stands for a costume that has no set here.
    const int beyond = static_cast<int>(a->costumeSets.size()) + 3;
    a->SetCostume(beyond);
    // The number is kept as given, neither clamped nor replaced by -1.
    EXPECT_EQ(a->costumeIndex, beyond);
    for (const auto& set : a->costumeSets)
        for (const auto& piece : set.list)
            EXPECT_FALSE(piece->activeSelf());
    // Costume 4 had hidden the chest, and it has to return although the new index has no pieces to
    // put in its place.
    EXPECT_TRUE(a->chestPart->activeSelf());
    a->SetCostume(2);  // the next one still hides nothing it should not
    EXPECT_TRUE(a->costumeSets[2].list.front()->activeSelf());
}

// ---- Run, brake and stop ----

TEST_F(ActorTest, TheRunGoesAtTenUntilTheDestinationThenBrakesToRestInATenthOfASecond) {
    Actor* a = Ready();
    a->StartFight(true);
    a->MoveToPoint({2, 0, 0});
    std::vector<float> vx;
    float reachedAt = -1;
    for (int i = 0; i < 30; ++i) {
        // The speed is noted before the frame runs, so entry i is the speed after i frames and
        // belongs to the position tested on the next line.
        vx.push_back(a->rigidBody->velocity().x);
        if (reachedAt < 0 && a->transform()->position().x >= 2) reachedAt = static_cast<float>(i);
        Frames(1);
    }
    // It is still -1 when the destination was never reached, and the indices below would then be
    // wrong.
    ASSERT_GT(reachedAt, 0);
    // Two units at 10 a second take 0.2 s, about 12 frames, and there is no slowing down before
    // the point is reached.
    for (int i = 0; i < static_cast<int>(reachedAt); ++i)
        EXPECT_FLOAT_EQ(vx[size_t(i)], 10) << i;
    // Six frames of brake, each a step closer to zero, then rest.
    const size_t b = static_cast<size_t>(reachedAt) + 1;
    for (size_t i = b; i < b + 5; ++i)
        EXPECT_LT(vx[i], vx[i - 1]) << i;
    EXPECT_FLOAT_EQ(vx[b + 7], 0);
    EXPECT_FALSE(a->isMoving());
}

TEST_F(ActorTest, AShotDuringTheRunHalvesTheSpeedOnce) {
    Actor* a = Ready(W::None, W::Pistol);
    a->StartFight(true);
    // The destination is far enough away that no braking mixes with the halving: fifteen frames at
    // 10 a second cover 2.5 units.
    a->MoveToPoint({50, 0, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(a->rigidBody->velocity().x, 10);
    a->Shoot();
    EXPECT_TRUE(a->hasFired);
    Frames(2);
    EXPECT_FLOAT_EQ(a->rigidBody->velocity().x, 5);
    Frames(10);
    // The speed is halved when the shot is fired, not on each frame after it, or it would be close
    // to zero by now.
    EXPECT_FLOAT_EQ(a->rigidBody->velocity().x, 5);
}

TEST_F(ActorTest, FacingIsTakenAtCreationAndTheRunStopsPastTheDestinationEitherWay) {
    // Running to the left, the destination is passed when x falls below it, so both the speed and
    // the comparison change sign.
    Actor* left = Ready(W::Katana, W::Katana, -1, {4, 0, 0}, 270);
    EXPECT_FALSE(left->faceRight());
    left->StartFight(true);
    left->MoveToPoint({2.5f, 0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(left->rigidBody->velocity().x, -10);
    Frames(30);
    EXPECT_LE(left->transform()->position().x, 2.5f);
    // Braking from 10 to rest in a tenth of a second covers about half a unit, and the frame in
    // which the point is passed adds up to 0.17, which stays under 0.8.
    EXPECT_GT(left->transform()->position().x, 2.5f - 0.8f);
    EXPECT_FLOAT_EQ(left->rigidBody->velocity().x, 0);

    // The limit is exact: a yaw of 89.9 already counts as facing left. No reset is made, which
    // shows that the facing is set on creation.
    Fighter almost = MakeFighter("Almost", {0, 0, 0}, 89.9f);
    EXPECT_FALSE(almost.actor->faceRight());
    Fighter right = MakeFighter("Right", {0, 0, 0}, 90);
    EXPECT_TRUE(right.actor->faceRight());
}

TEST_F(ActorTest, StopAtOnceOrSmoothlyLeavesTheBodyFrozenInX) {
    Actor* a = Ready();
    a->StartFight(true);
    a->MoveToPoint({50, 0, 0});
    Frames(3);
    // True asks for the smooth stop: the fighter still moves a frame later and is at rest within
    // the next eight, as the brake takes about six.
    a->Stop(true);
    Frames(1);
    EXPECT_GT(a->rigidBody->velocity().x, 0);
    Frames(8);
    EXPECT_FLOAT_EQ(a->rigidBody->velocity().x, 0);
    // With x frozen a push cannot slide the stopped fighter along the track.
    EXPECT_NE(a->rigidBody->constraints() & engine::RigidbodyConstraints::FreezePositionX,
              engine::RigidbodyConstraints::None);
}

TEST_F(ActorTest, FootstepsEveryQuarterSecondOfGameTimeUntilTheStrike) {
    Actor* a = Ready();
    a->StartFight(true);
    Frames(60);
    // Sixty frames are one second, and the steps at both ends count, which makes five and not
    // four.
    EXPECT_EQ(Plays(Actor::kFootstepSound), 5);  // at 0, 0.25, 0.5, 0.75 and 1.0 s
    EXPECT_EQ(a->animator->currentStateName(), "Run");
    a->AnimateToPose(0.2f);
    // The steps already heard are cleared, so what is counted next was played after the strike
    // began.
    backend_.ClearRecords();
    Frames(60);
    EXPECT_EQ(Plays(Actor::kFootstepSound), 0);
}

// ---- The strike ----

TEST_F(ActorTest, TheStrikeBlendsBackIntoThePoseRecordedAtTheStartOfTheFight) {
    Actor* a = Ready();
    Transform* target = a->handRightControl.Handle.get();
    target->SetPosition(target->position() + Vector3(0.2f, 0.3f, 0));
    Frames(1);
    // The pose is kept in local coordinates, so where the body stands has no part in the
    // comparison.
    const Vector3 posed = target->localPosition();
    // Starting the fight records the pose, so the handle has to be moved before this call.
    a->StartFight(true);
    Frames(20);  // the run animation moves the arms; the targets stay
    int finished = 0;
    a->onPoseFinished.Add([&] { ++finished; });
    a->AnimateToPose(0.2f);
    // The animator has to be off and the solvers on, or the run animation would keep overriding
    // the arms the handles steer.
    EXPECT_FALSE(a->animator->enabled());
    EXPECT_TRUE(a->handRightControl.PartIK->enabled());
    // The blend of 0.2 s takes 12 frames: unfinished after 6, finished after 14.
    Frames(6);
    EXPECT_EQ(finished, 0);
    Frames(8);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(engine::Distance(target->localPosition(), posed), 1e-4f);
    EXPECT_LT(engine::Distance(a->handRightControl.Part->position(), target->position()), 1e-3f);
    Frames(20);
    // The end is reported once and not on every frame that the pose is held.
    EXPECT_EQ(finished, 1);
}

// ---- Shooting ----

TEST_F(ActorTest, TheCastRunsInRealTimeUnderSlowMotion) {
    Actor* a = Ready(W::None, W::Bow);
    ASSERT_TRUE(a->rightWeapon && a->rightWeapon->needCast);
    a->StartFight(false);
    // At a tenth of the speed, 0.25 s of real time is 0.025 s of game time. A cast counted in game
    // time would have hardly begun at the first checkpoint.
    engine::Time::SetTimeScale(0.1f);
    int called = 0;
    ASSERT_TRUE(a->ShootWithCast([&] { ++called; }));
    fight::Weapon* bow = a->rightWeapon.get();
    ASSERT_TRUE(bow->castPoint());
    const Vector3 start = bow->castPoint()->position();
    // The direction from the muzzle to the grip is the way the string is drawn. Its length is made
    // 1, so 0.15 and 0.3 below are distances.
    const Vector3 pull =
        engine::Normalized(bow->leftHandPoint->position() - bow->firePoint->position());
    // Frames of 1/80 s of real time make the checkpoints exact.
    const float dt = 1.f / 80.f;
    Frames(20, dt);  // 0.25 s
    EXPECT_LT(engine::Distance(bow->leftHandPoint->position(), start + pull * 0.15f), 1e-3f);
    // The hand follows the point, a frame behind.
    EXPECT_LT(
        engine::Distance(a->handLeftControl.Handle->position(), bow->leftHandPoint->position()),
        0.01f);
    Frames(20, dt);  // 0.5 s: drawn back, the hand lets go
    EXPECT_LT(engine::Distance(bow->leftHandPoint->position(), start + pull * 0.3f), 1e-3f);
    // The draw is complete but the shot is not yet released, so the callback must still wait.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(bow->bullet());
    Frames(5, dt);  // 0.55 s and a frame: released and fired
    EXPECT_LT(engine::Distance(bow->leftHandPoint->position(), start), 1e-3f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(a->isHoldingHand());
    // The hand stayed back where the draw left it.
    EXPECT_LT(engine::Distance(a->handLeftControl.Handle->position(), start + pull * 0.3f), 1e-2f);
    // The bow has been fired, so a second shot must not start another cast or call back again.
    a->Shoot();
    Frames(60, dt);
    EXPECT_EQ(called, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(ActorTest, ADeadArchersCastCallsBackWithoutFiring) {
    Actor* a = Ready(W::None, W::Bow);
    a->StartFight(false);
    int called = 0;
    ASSERT_TRUE(a->ShootWithCast([&] { ++called; }));
    // Ten frames are a sixth of a second, well inside the half second of the draw.
    Frames(10);
    a->Kill(false, false);
    Frames(40);
    // The callback comes even though nothing was fired, so a caller that waits for the cast to end
    // is not left waiting.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(a->rightWeapon->bullet());
}

TEST_F(ActorTest, ShootingAnswersOnlyForAShotThatReallyStarts) {
    // The flags are applied after the fight has started, so each false answer comes from the one
    // condition its row sets.
    struct Case {
        const char* what;
        W right;
        bool kill, hide, fired;
        bool expectCast;
    } cases[] = {
        {"bow", W::Bow, false, false, false, true},
        {"pistol needs no cast", W::Pistol, false, false, false, false},
        {"dead", W::Bow, true, false, false, false},
        {"hidden", W::Bow, false, true, false, false},
        {"already fired", W::Bow, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fighter f = MakeFighter("F");
        Actor* a = f.actor.get();
        a->ResetActor(W::None, c.right, -1);
        a->StartFight(false);
        if (c.fired) a->hasFired = true;
        if (c.kill) a->Kill(false, false);
        if (c.hide) f.figure.root->SetActive(false);
        // False means that no cast was started, and so no callback is to be waited for. That
        // includes the pistol, which can fire but has nothing to draw.
        EXPECT_EQ(a->ShootWithCast([] {}), c.expectCast);
        f.figure.root->SetActive(false);
        engine::Object::Destroy(f.figure.root.get());
        Frames(1);
    }
}

TEST_F(ActorTest, AGunFiresOncePerFightAndNotWhileHidden) {
    Actor* a = Ready(W::None, W::Pistol);
    a->StartFight(false);
    a->ShootIfNoCast();
    EXPECT_TRUE(a->hasFired);
    // The reset clears the fired flag. Were it still set, the last check would fail whatever the
    // hidden fighter did.
    a->ResetActor(W::None, W::Pistol, -1);
    fighter_.figure.root->SetActive(false);
    a->Shoot();
    EXPECT_FALSE(a->hasFired);
}

// ---- Death ----

TEST_F(ActorTest, KillWithTheRagdollShowsItInTheFightersPoseAndDropsTheWeapons) {
    Actor* a = Ready(W::WoodShield, W::Katana);
    // Hand and foot are moved away from rest, so a ragdoll that merely appears in its built pose
    // would not match.
    a->handRightControl.Handle->SetPosition(a->handRightControl.Handle->position() +
                                            Vector3(0.25f, 0.35f, 0));
    a->footLeftControl.Handle->SetPosition(a->footLeftControl.Handle->position() +
                                           Vector3(0.3f, 0.1f, 0));
    Frames(2);
    a->StartFight(false);
    int dead = 0;
    a->onDead.Add([&] { ++dead; });
    // Both weapons are noted before the kill, so they can be followed to their new parents.
    fight::Weapon* left = a->leftWeapon.get();
    fight::Weapon* right = a->rightWeapon.get();
    a->Kill(true, false);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(Plays(Actor::kHitBodySound), 1);
    EXPECT_FALSE(a->isAlive());
    EXPECT_FALSE(a->model->gameObject()->activeSelf());
    fight::Ragdoll* r = a->ragdoll.get();
    ASSERT_TRUE(r->gameObject()->activeSelf());
    int paired = 0;
    for (const auto& bone : r->bones) {
        // A ragdoll bone may have no counterpart in the model and is then skipped. The rest must
        // match in local position and rotation, which gives the same pose.
        Transform* partner = r->Partner(bone.get());
        if (!partner) continue;
        ++paired;
        EXPECT_LT(engine::Distance(bone->localPosition(), partner->localPosition()), 1e-6f)
            << bone->gameObject()->name();
        EXPECT_TRUE(engine::Approximately(bone->localRotation(), partner->localRotation()))
            << bone->gameObject()->name();
    }
    // Without this count the loop would pass even if no bone had found a partner.
    EXPECT_GT(paired, 15);
    // The bodies stay kinematic until the next frame, so physics cannot move them before the
    // copied pose is in place.
    for (const auto& body : r->rigids)
        EXPECT_TRUE(body->isKinematic());
    // The weapons went to the drop bodies.
    const int dropLayer = engine::LayerMask::NameToLayer("DropWeapon");
    // Body 0 takes the left weapon and body 1 the right, the same order as the weapon slots.
    EXPECT_EQ(left->transform()->parent(), a->dropWeaponBodies[0]->transform());
    EXPECT_EQ(right->transform()->parent(), a->dropWeaponBodies[1]->transform());
    EXPECT_EQ(left->gameObject()->layer(), dropLayer);
    EXPECT_TRUE(a->dropWeaponBodies[0]->gameObject()->activeInHierarchy());
    Frames(1);
    for (const auto& body : r->rigids)
        EXPECT_FALSE(body->isKinematic());
    // The weapon gets no rigidbody of its own: it falls as a child of the drop body, and a second
    // body would fight with the first.
    EXPECT_EQ(left->GetComponent<engine::Rigidbody>(), nullptr);

    // A fighter already dead is not killed twice, so neither the event nor the sound is repeated.
    a->Kill(true, false);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(Plays(Actor::kHitBodySound), 1);
}

TEST_F(ActorTest, KillWithoutTheRagdollPlaysTheDeath) {
    Actor* a = Ready();
    a->StartFight(false);
    a->Kill(false, false);
    Frames(1);
    EXPECT_EQ(a->animator->currentStateName(), "Death");
    // The model itself stays visible and falls, so it is moved to the Ragdoll layer and its body
    // freed, while the separate ragdoll stays hidden.
    EXPECT_EQ(a->model->gameObject()->layer(), engine::LayerMask::NameToLayer("Ragdoll"));
    EXPECT_FALSE(a->rigidBody->isKinematic());
    EXPECT_FALSE(a->ragdoll->gameObject()->activeSelf());
}

TEST_F(ActorTest, AWeaponWithoutADropBodyStaysInTheHand) {
    Actor* a = Ready();
    // One drop body is left, and slot 0 belongs to the left hand, so the right weapon has nowhere
    // to go.
    a->dropWeaponBodies.resize(1);
    fight::Weapon* right = a->rightWeapon.get();
    a->StartFight(false);
    a->Kill(false, false);
    EXPECT_EQ(right->transform()->parent(), a->rightHand.get());
    EXPECT_EQ(a->leftWeapon->transform()->parent(), a->dropWeaponBodies[0]->transform());
}

// ---- Contacts ----

TEST_F(ActorTest, AJumpAreaThrowsOnlyAFighterThatIsNotRisingFast) {
    Actor* a = Ready();
    a->StartFight(true);
    GameObject* area = GameObject::Create("JumpArea");
    area->transform()->SetPosition({1, 1, 0});
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 2, 2});
    area->AddComponent<fight::JumpArea>();
    Frames(1);
    a->rigidBody->SetVelocity({5, 1.0f, 0});
    // The handler is called directly, so the speed set on the line before is exactly what it sees.
    // Rising at 1.0 is too fast to be thrown; 0.5 is not.
    a->OnTriggerEnter(box);
    EXPECT_TRUE(a->isGrounded);
    a->rigidBody->SetVelocity({5, 0.5f, 0});
    const float y = a->transform()->position().y;
    a->OnTriggerEnter(box);
    EXPECT_FALSE(a->isGrounded);
    // 0.75 is the near edge of the area: its centre at 1 less half its width of 0.5.
    EXPECT_NEAR(a->transform()->position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(a->transform()->position().y, y + 0.21f, 1e-4f);
    EXPECT_FLOAT_EQ(a->rigidBody->velocity().y, 8.5f);
    // In the air there are no footsteps; landing starts them again.
    EXPECT_FALSE(a->footstepsRunning());
}

TEST_F(ActorTest, BodyContactsReportOnlyLivingOtherFighters) {
    Actor* a = Ready();
    Fighter other = MakeFighter("Enemy", {1, 0, 0}, 270);
    other.actor->ResetActor(W::Katana, W::Katana, -1);
    int contacts = 0, obstacles = 0;
    a->onBodyContact.Add([&](Actor* who, Transform*, Vector3) {
        EXPECT_EQ(who, other.actor.get());
        ++contacts;
    });
    a->onObstacleContact.Add([&](Vector3) { ++obstacles; });
    // Builds a collision by hand with one contact point and passes it to the handler, so no
    // physics step has to bring the two together.
    auto touch = [&](engine::Collider* c) {
        engine::Collision hit;
        hit.collider = c;
        hit.gameObject = c->gameObject();
        hit.transform = c->transform();
        hit.contacts.push_back({{1, 1, 0}, {0, 0, 0}, 0, nullptr, c});
        a->OnCollisionEnter(hit);
    };
    touch(other.actor->colliders.front().get());
    EXPECT_EQ(contacts, 1);
    // The fighter's own colliders must not count as a hit on a body.
    touch(a->colliders.front().get());
    EXPECT_EQ(contacts, 1);
    other.actor->Kill(false, false);
    // The same collider counted before the death, so it is being dead that makes the difference.
    touch(other.actor->colliders.front().get());
    EXPECT_EQ(contacts, 1);
    // Fighters, living or dead, must not turn up as obstacles either.
    EXPECT_EQ(obstacles, 0);

    GameObject* wall = GameObject::Create("Wall");
    // The layer is what makes the plain box an obstacle.
    wall->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
    touch(wall->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(obstacles, 1);
}

TEST_F(ActorTest, LandingOnTheGroundRunsAgain) {
    Actor* a = Ready();
    a->StartFight(true);
    a->Jump();
    // The state in the air is set by hand, with a downward speed, so the landing is tested without
    // waiting for a real fall.
    a->isGrounded = false;
    a->rigidBody->SetVelocity({10, -1, 0});
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    auto* box = ground->AddComponent<engine::BoxCollider>();
    // The contact list stays empty: the layer of the object is enough for a landing.
    engine::Collision hit;
    hit.collider = box;
    hit.gameObject = ground;
    hit.transform = ground->transform();
    a->OnCollisionEnter(hit);
    EXPECT_TRUE(a->isGrounded);
    EXPECT_TRUE(a->footstepsRunning());
}

// ---- Endings and stunts ----

TEST_F(ActorTest, CelebrateSnapsToTheGroundDancesAndTurnsToTheCameraOnce) {
    Actor* a = Ready();
    a->StartFight(false);
    // Starts above any part of the fighter, so the first part found replaces it.
    float lowest = 100;
    for (fight::ActorControlSet* c : a->controls())
        if (c->Part) lowest = std::min(lowest, c->Part->position().y);
    a->Celebrate(true);
    // The root is set 0.15 below the lowest part, so the distance depends on the pose at the time
    // of the call and has to be measured before it.
    EXPECT_NEAR(a->transform()->position().y, lowest - 0.15f, 1e-4f);
    EXPECT_TRUE(a->isCelebrating);
    Frames(30);
    EXPECT_EQ(a->animator->currentStateName(), "Dance");
    // Half a second in, the yaw is midway between the facing of 90 and the camera at 180; after 70
    // frames the turn is over.
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 135, 1.5f);
    Frames(40);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 180, 1e-2f);
    const Vector3 at = a->transform()->position();
    // A second call must change nothing. Measured again, the dancing limbs would give another
    // lowest point and the fighter would jump.
    a->Celebrate(true);
    EXPECT_EQ(a->transform()->position(), at);
}

TEST_F(ActorTest, TheSpinTurnsThePivotAtTheSpeedTheGameSetsAndStopStraightensIt) {
    fight::RotateSpeedSetting::SetSource([] { return 180.f; });
    Actor* a = Ready();
    a->StartSpin();
    Frames(30);
    // 180 degrees a second for half a second make 90. The tolerance of 4 covers one frame's turn
    // of 3 degrees more or less.
    EXPECT_NEAR(engine::Angle(a->modelPivot->localRotation(), engine::QuatIdentity()), 90, 4);
    a->StopSpin();
    EXPECT_TRUE(engine::Approximately(a->modelPivot->localRotation(), engine::QuatIdentity()));
    // Stopped, not braking: the flag stays set and the pivot straight until the next reset.
    EXPECT_TRUE(a->isSpinning);
    Frames(10);
    EXPECT_TRUE(engine::Approximately(a->modelPivot->localRotation(), engine::QuatIdentity()));
    a->ResetActor(game::WeaponType::None, game::WeaponType::None, -1);
    EXPECT_FALSE(a->isSpinning);
    // An empty source removes the one set above, and the speed falls back to 360.
    fight::RotateSpeedSetting::SetSource({});
    EXPECT_FLOAT_EQ(fight::RotateSpeedSetting::Speed(), 360);
}

TEST_F(ActorTest, WithoutASourceTheSpinTurnsAtTheDefaultSpeed) {
    Actor* a = Ready();
    a->StartSpin();
    // The first turn is made at once, then one a frame: 15 turns of 6 degrees.
    Frames(14);
    EXPECT_NEAR(engine::Angle(a->modelPivot->localRotation(), engine::QuatIdentity()), 90, 0.1f);
}

// The source is kept with the current engine and not for the whole program, so one engine's
// setting cannot leak into another.
TEST(RotateSpeedSettingTest, TheSourceBelongsToOneEngine) {
    {
        engine::Engine first;
        fight::RotateSpeedSetting::SetSource([] { return 90.f; });
        EXPECT_FLOAT_EQ(fight::RotateSpeedSetting::Speed(), 90);
        {
            engine::Engine second;  // current while it lives
            // The inner engine has no source of its own and must not see the 90 of the outer one.
            EXPECT_FLOAT_EQ(fight::RotateSpeedSetting::Speed(), 360);
        }
        // With the inner engine gone the first is current again, and its source has been kept.
        EXPECT_FLOAT_EQ(fight::RotateSpeedSetting::Speed(), 90);
    }
    engine::Engine after;
    EXPECT_FLOAT_EQ(fight::RotateSpeedSetting::Speed(), 360);
}

TEST_F(ActorTest, TheBackJumpFliesBackAndDown) {
    Actor* a = Ready();
    a->StartFight(false);
    a->BackJump();
    Frames(60);
    // The fighter faces right, so back is towards smaller x: 3 units in the one second of the
    // jump.
    EXPECT_NEAR(a->transform()->position().x, -3, 0.1f);
    EXPECT_NEAR(a->transform()->position().y, 0, 0.2f);  // 5 t - 5 t^2 at t = 1
    // The path is set by the jump itself; a body left to physics would add gravity to it.
    EXPECT_TRUE(a->rigidBody->isKinematic());
}

TEST_F(ActorTest, PlayAnimationRestartsTheAnimatorOnATrigger) {
    Actor* a = Ready();
    a->PlayAnimation("Dance");
    Frames(2);
    EXPECT_EQ(a->animator->currentStateName(), "Dance");
    // The solver is off, or the hand would stay at its handle instead of following the dance.
    EXPECT_FALSE(a->handRightControl.PartIK->enabled());
    EXPECT_TRUE(a->colliders.front()->enabled());
}

TEST_F(ActorTest, ABrokenWeaponSwingsTheArmOfTheOneStillHeld) {
    Actor* a = Ready(W::Katana, W::Katana);
    a->StartFight(false);
    Transform* target = a->handRightControl.Handle.get();
    // Measured from the fighter's own position, so that any movement of the body during the swing
    // drops out.
    const Vector3 before = target->position() - a->transform()->position();
    a->leftWeapon->Break();
    Frames(15);  // a quarter of a second: half of the swing
    const Vector3 now = target->position() - a->transform()->position();
    // Halfway through the swing the handle has moved 0.5 forward.
    EXPECT_NEAR(now.x - before.x, 0.5f, 0.05f) << a->transform()->position().x;
    Frames(30);
    // After 45 frames the half second of the swing is over, and the arm is no longer held to its
    // handle.
    EXPECT_FALSE(a->handRightControl.PartIK->enabled());
}

}  // namespace
}  // namespace content
