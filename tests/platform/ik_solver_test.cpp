// The IK stand-in: two-bone chains solved exactly towards the pole, straight when out of reach,
// end rotation, results independent of earlier poses and of the rig's parents, the frame order of a
// torso with a neck chain above two arms, the look solver, and no NaN on degenerate targets.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "platform/ik/ik_chain_solver.h"
#include "platform/ik/ik_look_solver.h"
#include "platform/ik/ik_system.h"

namespace {

using namespace engine;
using platform::IkChainSolver;
using platform::IkLookSolver;

// One frame at 60 frames per second.
constexpr float kDt = 1.f / 60.f;

// True when no component is NaN or infinite. The degenerate cases use it because a NaN also fails
// comparisons without saying where it came from.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// A straight 0.4 + 0.4 chain from `root`, bones pointing along their local +x, lying along world
// +x; an optional target and pole object.
struct Limb {
    Transform* upper;
    Transform* middle;
    Transform* end;
    Transform* target;
    Transform* pole;
    IkChainSolver* solver;
};

// Builds the limb in its rest pose and puts the solver on the end bone. The target starts exactly
// on the end, 0.8 from the root, so a new limb is already where it should be. Target and pole have
// no parent, so moving bones never moves them.
Limb MakeLimb(Vector3 root = {0, 0, 0}, bool withPole = true) {
    // Value-initialized, so each pointer is null until it is set.
    Limb l{};
    l.upper = GameObject::Create("Upper")->transform();
    l.upper->SetPosition(root);
    l.middle = GameObject::Create("Middle", l.upper)->transform();
    l.middle->SetLocalPosition({0.4f, 0, 0});
    l.end = GameObject::Create("End", l.middle)->transform();
    l.end->SetLocalPosition({0.4f, 0, 0});
    l.target = GameObject::Create("Target")->transform();
    l.target->SetPosition(root + Vector3(0.8f, 0, 0));
    l.pole = withPole ? GameObject::Create("Pole")->transform() : nullptr;
    l.solver = l.end->gameObject()->AddComponent<IkChainSolver>();
    // Counts the bones above the end that the solver turns, here the middle and the upper one.
    l.solver->chainLength = 2;
    l.solver->target = l.target;
    l.solver->pole = l.pole;
    return l;
}

struct ReachCase {
    const char* name;
    Vector3 target;
    Vector3 pole;
};

TEST(IkChainSolverTest, TwoBoneChainsReachExactlyWithTheMiddleJointOnThePoleSide) {
    const ReachCase cases[] = {
        {"facing +x, pole above", {0.6f, 0, 0}, {0.3f, 1, 0}},
        {"facing -x, pole above", {-0.6f, 0, 0}, {-0.3f, 1, 0}},
        {"facing +x, pole below", {0.6f, 0, 0}, {0.3f, -1, 0}},
        {"facing -x, pole below", {-0.6f, 0, 0}, {-0.3f, -1, 0}},
        {"upwards, pole to the right", {0, 0.5f, 0}, {1, 0.25f, 0}},
        {"diagonal in depth", {0.3f, -0.3f, 0.3f}, {0, 1, 0}},
    };
    // A new engine for each case, so no case starts from a pose that another one left behind.
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Limb l = MakeLimb();
        l.target->SetPosition(c.target);
        l.pole->SetPosition(c.pole);
        // Called directly, without a frame, to test the solver apart from the system that orders
        // several of them.
        l.solver->Solve();

        EXPECT_LT(Distance(l.end->position(), c.target), 1e-4f);
        // The joints may turn but the bones must not stretch, so both lengths are checked as well
        // as the reach.
        EXPECT_NEAR(Distance(l.upper->position(), l.middle->position()), 0.4f, 1e-5f);
        EXPECT_NEAR(Distance(l.middle->position(), l.end->position()), 0.4f, 1e-5f);
        // The elbow lies on the pole's side of the line from root to target.
        const Vector3 a = l.upper->position();
        // Removes the part of the middle joint's offset that runs along the line to the target;
        // what is left points sideways to the elbow. For the first case the joint sits at x = 0.3
        // and sqrt(0.16 - 0.09), about 0.26, above the line, so the offset points along +y.
        const Vector3 offLine =
            l.middle->position() - a -
            Normalized(c.target - a) * Dot(l.middle->position() - a, Normalized(c.target - a));
        // The same projection for the pole, so that the two sideways directions can be compared
        // whatever their lengths.
        const Vector3 toPole =
            c.pole - a - Normalized(c.target - a) * Dot(c.pole - a, Normalized(c.target - a));
        // A cosine above 0.999 allows an angle of about 2.5 degrees between elbow and pole.
        EXPECT_GT(Dot(Normalized(offLine), Normalized(toPole)), 0.999f);
    }
}

TEST(IkChainSolverTest, AnUnreachableTargetLaysTheChainStraightTowardsIt) {
    // All lie beyond the reach of 0.8; the nearest is the last, at sqrt(0.75), about 0.87.
    const Vector3 targets[] = {{1.0f, 0, 0}, {-1.0f, 0, 0}, {0, -3, 0}, {0.5f, 0.5f, 0.5f}};
    for (Vector3 target : targets) {
        Engine engine;
        Limb l = MakeLimb();
        l.pole->SetPosition({0.3f, 1, 0});
        // Start from a bent pose: the result must not remember it.
        l.middle->SetLocalRotation(AngleAxis(70, Vec3::forward));
        l.target->SetPosition(target);
        l.solver->Solve();
        const Vector3 dir = Normalized(target);
        // The root is at the origin, so a straight chain puts the joints at exactly 0.4 and 0.8
        // along the direction. The pole has no influence once the chain is straight.
        EXPECT_LT(Distance(l.middle->position(), dir * 0.4f), 1e-5f) << target.x << "," << target.y;
        EXPECT_LT(Distance(l.end->position(), dir * 0.8f), 1e-5f);
    }
}

TEST(IkChainSolverTest, EndRotationTakesTheTargetsRotationOrLeavesTheLocalOneAlone) {
    Engine engine;
    Limb l = MakeLimb();
    l.pole->SetPosition({0.3f, 1, 0});
    l.target->SetPosition({0.5f, 0.2f, 0});
    l.target->SetRotation(Euler(10, 20, 30));
    // An arbitrary local rotation that differs from both the rest pose and the target's, so any
    // overwrite shows.
    const Quaternion endLocal = Euler(0, 0, 15);
    l.end->SetLocalRotation(endLocal);

    l.solver->endRotation = false;
    l.solver->Solve();
    EXPECT_TRUE(Approximately(l.end->localRotation(), endLocal));

    l.solver->endRotation = true;
    l.solver->Solve();
    // Compared in world space: the end bone has to match the target whatever its parents'
    // rotations are.
    EXPECT_TRUE(Approximately(l.end->rotation(), Euler(10, 20, 30)));
    // Turning the end bone about its own origin does not move it, so the reach must still hold.
    EXPECT_LT(Distance(l.end->position(), l.target->position()), 1e-4f);
}

TEST(IkChainSolverTest, TheSameTargetsFromTwoEarlierPosesGiveIdenticalRotations) {
    Engine engine;
    Limb l = MakeLimb();
    l.pole->SetPosition({0.3f, 1, 0});
    l.target->SetPosition({0.2f, 0.5f, 0});
    // Solves for some other target and pole first, then for the shared ones, and returns the joint
    // rotations. If a solve started from the current pose, the earlier one would leave a trace in
    // the result.
    auto solveFrom = [&](Vector3 earlierTarget, Vector3 earlierPole) {
        l.target->SetPosition(earlierTarget);
        l.pole->SetPosition(earlierPole);
        l.solver->Solve();
        l.target->SetPosition({0.2f, 0.5f, 0});
        l.pole->SetPosition({0.3f, 1, 0});
        l.solver->Solve();
        return std::pair{l.upper->localRotation(), l.middle->localRotation()};
    };
    const auto first = solveFrom({-0.5f, -0.1f, 0.2f}, {0, -1, 0});
    const auto second = solveFrom({0.7f, 0.1f, 0}, {0.3f, 0, 1});
    // Exact equality on purpose: starting from the same rest pose, the same arithmetic gives the
    // same bits, and a tolerance would hide a slow drift from frame to frame.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);

    // The three-bone solver as well.
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B", a)->transform();
    b->SetLocalPosition({0, 0.15f, 0});
    Transform* c = GameObject::Create("C", b)->transform();
    c->SetLocalPosition({0, 0.15f, 0});
    Transform* e = GameObject::Create("E", c)->transform();
    e->SetLocalPosition({0, 0.15f, 0});
    auto* chain = e->gameObject()->AddComponent<IkChainSolver>();
    // Three bones of 0.15 reach 0.45, and the shared goal is about 0.36 from the root, so it can
    // be met. No pole is set for this chain.
    chain->chainLength = 3;
    Transform* goal = GameObject::Create("Goal")->transform();
    chain->target = goal;
    auto solve3 = [&](Vector3 earlier) {
        goal->SetPosition(earlier);
        chain->Solve();
        goal->SetPosition({0.2f, 0.3f, 0});
        chain->Solve();
        return std::vector{a->localRotation(), b->localRotation(), c->localRotation()};
    };
    // Either call may be evaluated first. Both end on the same goal, so the reach checks below
    // hold in either order.
    EXPECT_EQ(solve3({-0.3f, 0.1f, 0}), solve3({0.1f, 0.4f, 0.1f}));
    EXPECT_LT(Distance(e->position(), goal->position()), 1e-4f);
    EXPECT_NEAR(Distance(a->position(), b->position()), 0.15f, 1e-5f);
    EXPECT_NEAR(Distance(c->position(), e->position()), 0.15f, 1e-5f);
}

// A posed rig put under another parent (a fighter carried by the catapult, or put back in its
// place) solves as before: the rest pose stays the one the chain woke with.
TEST(IkChainSolverTest, MovingThePosedRigUnderAnotherParentKeepsTheRestPose) {
    Engine engine;
    Transform* rig = GameObject::Create("Rig")->transform();
    Limb l = MakeLimb();
    // Passing true keeps the world pose while the parent changes.
    l.upper->SetParent(rig, true);
    l.target->SetPosition({0.2f, 0.5f, 0.3f});
    l.pole->SetPosition({0.3f, 1, 0});
    l.solver->Solve();
    // Local rotations are kept because they are what a solve writes and do not depend on the rig's
    // parent.
    const auto solved = std::vector{l.upper->localRotation(), l.middle->localRotation()};

    // Posed far away, then carried and put back, twice.
    l.target->SetPosition({-0.5f, -0.3f, 0.1f});
    // Leaves the chain bent before the rig changes parent. Were the rest pose taken again at that
    // moment, this bent pose would become the new one and the last solve would differ.
    l.solver->Solve();
    Transform* carrier = GameObject::Create("Carrier")->transform();
    rig->SetParent(carrier, true);
    rig->SetParent(nullptr, true);
    // A repeat with the parent already null, which must not disturb the rest pose either.
    rig->SetParent(nullptr, true);
    l.target->SetPosition({0.2f, 0.5f, 0.3f});
    l.solver->Solve();
    EXPECT_EQ((std::vector{l.upper->localRotation(), l.middle->localRotation()}), solved);
}

TEST(IkChainSolverTest, DegenerateTargetsAndPolesNeverGiveNaN) {
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 pole;
    };
    const Case cases[] = {
        {"target on the root", {0, 0, 0}, {0.3f, 1, 0}},
        {"pole on the line to the target", {0.6f, 0, 0}, {0.3f, 0, 0}},
        {"pole on the root", {0.6f, 0, 0}, {0, 0, 0}},
        {"target and pole on the root", {0, 0, 0}, {0, 0, 0}},
        {"target on the middle joint", {0.4f, 0, 0}, {0.4f, 0, 0}},
    };
    // In each case a direction the solver needs may have no length, from root to target or from
    // that line to the pole. Normalizing it without a check would divide by zero and spread NaN
    // through the bones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Limb l = MakeLimb();
        l.target->SetPosition(c.target);
        l.pole->SetPosition(c.pole);
        // Switched on so that the end bone's rotation is written and checked too.
        l.solver->endRotation = true;
        l.solver->Solve();
        for (Transform* t : {l.upper, l.middle, l.end}) {
            EXPECT_TRUE(Finite(t->position()));
            EXPECT_TRUE(Finite(t->rotation()));
        }
        // Finite values alone are not enough; the upper bone must also keep its length.
        EXPECT_NEAR(Distance(l.upper->position(), l.middle->position()), 0.4f, 1e-5f);
    }
    // A straight three-bone chain with its target on its root.
    Engine engine;
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B", a)->transform();
    b->SetLocalPosition({0, 0.2f, 0});
    Transform* c = GameObject::Create("C", b)->transform();
    c->SetLocalPosition({0, 0.2f, 0});
    Transform* e = GameObject::Create("E", c)->transform();
    e->SetLocalPosition({0, 0.2f, 0});
    auto* chain = e->gameObject()->AddComponent<IkChainSolver>();
    chain->chainLength = 3;
    // A new object stands at the origin, which is also where the chain's root is.
    chain->target = GameObject::Create("Goal")->transform();
    chain->Solve();
    for (Transform* t : {a, b, c, e})
        EXPECT_TRUE(Finite(t->position()) && Finite(t->rotation()));
}

// A torso: root, spine, chest, neck (three-bone neck chain) with two arms on the chest, each a
// two-bone chain on its wrist; the arms' bones are children of the chest, so the neck chain
// moves the shoulders.
struct Torso {
    Transform* root;
    Transform* neck;
    // Index 0 is the left side and 1 the right, for the wrists, targets and solvers as well.
    Transform* shoulder[2];
    Transform* wrist[2];
    Transform* neckTarget;
    Transform* handTarget[2];
    IkChainSolver* neckChain;
    IkChainSolver* arm[2];
};

// Builds the torso with its root at height 1. The neck then rests at 1.45 and the shoulders at
// 1.4, 0.15 to either side. Solvers exist once this returns, but nothing is solved until the
// engine steps.
Torso MakeTorso() {
    Torso t{};
    t.root = GameObject::Create("Root_M")->transform();
    t.root->SetPosition({0, 1, 0});
    Transform* spine = GameObject::Create("Spine1_M", t.root)->transform();
    spine->SetLocalPosition({0, 0.15f, 0});
    Transform* chest = GameObject::Create("Chest_M", spine)->transform();
    chest->SetLocalPosition({0, 0.15f, 0});
    t.neck = GameObject::Create("Neck_M", chest)->transform();
    t.neck->SetLocalPosition({0, 0.15f, 0});
    // The solvers are made in the "wrong" order, hands first, so the pass must sort them.
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.f : 1.f;
        t.shoulder[s] =
            GameObject::Create(s == 0 ? "Shoulder_L" : "Shoulder_R", chest)->transform();
        t.shoulder[s]->SetLocalPosition({side * 0.15f, 0.1f, 0});
        Transform* elbow = GameObject::Create("Elbow", t.shoulder[s])->transform();
        elbow->SetLocalPosition({0, -0.3f, 0});
        t.wrist[s] = GameObject::Create("Wrist", elbow)->transform();
        t.wrist[s]->SetLocalPosition({0, -0.25f, 0});
        t.handTarget[s] = GameObject::Create("HandTarget")->transform();
        // About 0.42 from the shoulder, within the arm's 0.3 + 0.25 = 0.55, so the hands can still
        // reach after the neck has moved the shoulders a little.
        t.handTarget[s]->SetPosition({side * 0.15f, 1.1f, 0.3f});
        t.arm[s] = t.wrist[s]->gameObject()->AddComponent<IkChainSolver>();
        t.arm[s]->target = t.handTarget[s];
        Transform* pole = GameObject::Create("Pole")->transform();
        // Behind the body, so the elbows bend backwards while the hands are in front.
        pole->SetPosition({side * 0.15f, 1.1f, -1});
        t.arm[s]->pole = pole;
    }
    t.neckTarget = GameObject::Create("NeckTarget")->transform();
    // Placed on the neck's rest position, so the first frame has no reason to bend the torso.
    t.neckTarget->SetPosition(t.neck->position());
    t.neckChain = t.neck->gameObject()->AddComponent<IkChainSolver>();
    // The root, spine and chest turn and the neck is the end, so both shoulders move with this
    // chain.
    t.neckChain->chainLength = 3;
    t.neckChain->target = t.neckTarget;
    return t;
}

TEST(IkSystemTest, MovingTheNeckTargetMovesTheShouldersAndTheHandsStillReachInThatFrame) {
    Engine engine;
    Torso t = MakeTorso();
    engine.Step(kDt);
    for (int s = 0; s < 2; ++s)
        EXPECT_LT(Distance(t.wrist[s]->position(), t.handTarget[s]->position()), 1e-4f);

    const Vector3 shoulderBefore = t.shoulder[0]->position();
    // The new target is sqrt(0.4^2 + 0.2^2), about 0.447, from the root, just inside the full
    // reach of 0.45.
    t.neckTarget->SetPosition(t.neck->position() + Vector3(0, -0.05f, 0.2f));
    engine.Step(kDt);
    // Ten FABRIK passes from the straight rest pose come close to a target near full reach.
    EXPECT_LT(Distance(t.neck->position(), t.neckTarget->position()), 1e-2f);
    // Makes sure the neck really moved the shoulder; otherwise the hand check below would prove
    // nothing about the order.
    EXPECT_GT(Distance(t.shoulder[0]->position(), shoulderBefore), 0.05f);
    // This holds only if the neck chain is solved before the arms in the same frame. Arms solved
    // first would miss by as much as their shoulders moved afterwards.
    for (int s = 0; s < 2; ++s)
        EXPECT_LT(Distance(t.wrist[s]->position(), t.handTarget[s]->position()), 1e-4f)
            << "hand " << s;
}

TEST(IkSystemTest, SwitchedOffOrInactiveSolversLeaveTheirBonesAlone) {
    Engine engine;
    Torso t = MakeTorso();
    engine.Step(kDt);
    const Quaternion solved = t.shoulder[0]->localRotation();

    t.arm[0]->SetEnabled(false);
    // About 0.4 from the shoulder and so within reach: a solver that still ran would visibly turn
    // it.
    t.handTarget[0]->SetPosition({-0.5f, 1.4f, 0.2f});
    engine.Step(kDt);
    EXPECT_EQ(t.shoulder[0]->localRotation(), solved);  // switching off resets nothing

    // Once switched back on, the solver catches up with the moved target in the next frame,
    // without being set up again.
    t.arm[0]->SetEnabled(true);
    engine.Step(kDt);
    EXPECT_LT(Distance(t.wrist[0]->position(), t.handTarget[0]->position()), 1e-4f);

    const Quaternion before = t.shoulder[1]->localRotation();
    // Only the wrist object, which carries the solver, is switched off. The shoulder bone stays
    // active, yet nothing may turn it.
    t.wrist[1]->gameObject()->SetActive(false);
    t.handTarget[1]->SetPosition({0.5f, 1.4f, 0.2f});
    engine.Step(kDt);
    EXPECT_EQ(t.shoulder[1]->localRotation(), before);
}

TEST(IkLookSolverTest, TurnsTheStartDirectionOntoTheTargetAndIgnoresATargetOnTheBone) {
    Engine engine;
    Transform* bone = GameObject::Create("Neck_M")->transform();
    bone->SetPosition({0, 1.45f, 0});
    // Starts tilted, so the solver has to work from a rotation other than identity.
    bone->SetRotation(Euler(0, 0, 20));
    Transform* target = GameObject::Create("Look")->transform();
    auto* look = bone->gameObject()->AddComponent<IkLookSolver>();
    look->target = target;
    // An axis in the bone's own space: the check below turns it by the bone's rotation to get the
    // aimed world direction.
    look->startDirection = Vec3::up;

    target->SetPosition(bone->position() + Vector3(0, 0.1f, 0.35f));
    engine.Step(kDt);
    // Both sides are normalized because the distance to the target does not matter to the aim.
    EXPECT_LT(
        Distance(Normalized(bone->rotation() * Vec3::up), Normalized(Vector3(0, 0.1f, 0.35f))),
        1e-5f);

    const Quaternion aimed = bone->rotation();
    // A target on the bone gives no direction to look in. The bone must keep the exact rotation it
    // last had and not fall back to its starting tilt.
    target->SetPosition(bone->position());
    engine.Step(kDt);
    EXPECT_TRUE(Finite(bone->rotation()));
    EXPECT_EQ(bone->rotation(), aimed);
}

}  // namespace
