// Forces, freezing, kinematic moves, transform sync, sleeping and determinism.

#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsTest;

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one step, push of 10 on a body of mass 2
};
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ForceModesChangeVelocityAsDocumented) {
    Physics::SetGravity(Vector3(0.f));
    GameObject* ball = Ball({0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetAngularDrag(0);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 / 2.f * 0.01f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.01f},
                      ForceCase{"Impulse", ForceMode::Impulse, 10 / 2.f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BodyTest, ExplosionForceFallsOffLinearlyAndStopsAtTheRadius) {
    Physics::SetGravity(Vector3(0.f));
    GameObject* near = Ball({1, 0, 0}, 0.1f, "Near");
    GameObject* far = Ball({3, 0, 0}, 0.1f, "Far");
    GameObject* outside = Ball({0, 5, 0}, 0.1f, "Outside");
    for (GameObject* go : {near, far, outside}) {
        go->GetComponent<Rigidbody>()->AddExplosionForce(100, Vector3(0.f), 4, 0,
                                                         ForceMode::VelocityChange);
    }
    EXPECT_NEAR(near->GetComponent<Rigidbody>()->velocity().x, 75.f, 1e-3f);
    EXPECT_NEAR(far->GetComponent<Rigidbody>()->velocity().x, 25.f, 1e-3f);
    EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), Vector3(0.f));
    // The upwards modifier lifts the push.
    GameObject* lifted = Ball({1, 0, 0}, 0.1f, "Lifted");
    lifted->GetComponent<Rigidbody>()->AddExplosionForce(10, Vector3(0.f), 0, 1,
                                                         ForceMode::VelocityChange);
    Vector3 v = lifted->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, v.y, 1e-4f);
}

TEST_F(BodyTest, FreezeConstraintsHold) {
    // A tilted board pushes whatever lands on it sideways and spins it.
    GameObject* slope = Box({0, 0, 0}, {6, 0.2f, 6}, false, "Slope");
    slope->transform()->SetRotation(Euler(0, 0, 30));
    GameObject* free = Box({0, 2, 1.5f}, {0.5f, 0.5f, 0.5f}, true, "Free");
    GameObject* frozen = Box({0, 2, -1.5f}, {0.5f, 0.5f, 0.5f}, true, "Frozen");
    auto* rb = frozen->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX |
                       RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation);
    rb->AddForce({50, 0, 50}, ForceMode::Impulse);
    rb->AddTorque({5, 5, 5}, ForceMode::Impulse);
    rb->SetVelocity({3, 0, 3});
    Step(150);
    EXPECT_GT(std::fabs(free->transform()->position().x), 0.2f);
    EXPECT_NEAR(frozen->transform()->position().x, 0.f, 1e-5f);
    EXPECT_NEAR(frozen->transform()->position().z, -1.5f, 1e-5f);
    EXPECT_LT(frozen->transform()->position().y, 1.9f);  // y is free: it fell onto the board
    EXPECT_TRUE(Approximately(frozen->transform()->rotation(), QuatIdentity()));
    // Unfreezing lets it slide.
    rb->SetConstraints(RigidbodyConstraints::None);
    Step(100);
    EXPECT_GT(std::fabs(frozen->transform()->position().x), 0.1f);
}

TEST_F(BodyTest, WritingATransformMovesTheBodyBeforeTheNextStep) {
    Physics::SetGravity(Vector3(0.f));
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Box({0, 0, 0}, {1, 1, 1}, true, "Child");
    child->transform()->SetParent(parent->transform());
    child->GetComponent<Rigidbody>()->SetIsKinematic(true);
    parent->transform()->SetPosition({10, 0, 0});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, Vec3::down, &hit));
    EXPECT_EQ(hit.collider, child->GetComponent<Collider>());
    Step();
    EXPECT_EQ(child->transform()->position(), Vector3(10, 0, 0));
    // A dynamic body too, and it keeps simulating from there.
    GameObject* ball = Ball({0, 0, 0});
    ball->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Step();
    ball->transform()->SetPosition({0, 20, 0});
    Step();
    EXPECT_NEAR(ball->transform()->position().y, 20.f, 1e-5f);
    EXPECT_NEAR(ball->transform()->position().x, 0.01f, 1e-5f);
}

// A body the simulation moves every step still takes a new scale of its transform at the next
// step: a pose written back from the simulation is no reason to skip the scale check.
TEST_F(BodyTest, AMovingBodyScaledBetweenStepsCollidesWithItsNewSize) {
    Physics::SetGravity(Vector3(0.f));
    GameObject* ball = Ball({0, 0, 0}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    Step(10);
    const Vector3 at = ball->transform()->position();
    ASSERT_GT(at.x, 0.05f);
    RaycastHit hit;
    const Vector3 above =
        at + Vector3(1.2f, 5, 0);  // outside the ball, inside it three times larger
    EXPECT_FALSE(Physics::Raycast(above, Vec3::down, &hit));
    ball->transform()->SetLocalScale({3, 3, 3});
    Step();
    const Vector3 now = ball->transform()->position();
    ASSERT_TRUE(Physics::Raycast(above + Vector3(now.x - at.x, 0, 0), Vec3::down, &hit));
    EXPECT_EQ(hit.collider, ball->GetComponent<Collider>());
    EXPECT_NEAR(ball->GetComponent<Collider>()->bounds().size().x, 3.f, 0.05f);
    // And the other way, still moving.
    Step(5);
    ball->transform()->SetLocalScale({1, 1, 1});
    Step();
    EXPECT_NEAR(ball->GetComponent<Collider>()->bounds().size().x, 1.f, 0.05f);
}

TEST_F(BodyTest, DynamicChildrenOfDynamicParentsWriteBackInWorldSpace) {
    GameObject* ground = Ground();
    (void)ground;
    GameObject* a = Ball({0, 3, 0}, 0.5f, "A");
    GameObject* b = Ball({3, 3, 0}, 0.5f, "B");
    b->transform()->SetParent(a->transform());
    Step(200);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform()->position().x, 3.f, 0.02f);
}

// A body frozen on every axis (a weapon in a hand) is carried by its moving parent: the parent's
// own step moves it, and the child's frozen pose must not pull it back each step. It still
// reports its contacts.
TEST_F(BodyTest, AFullyFrozenChildIsCarriedByItsMovingDynamicParent) {
    Physics::SetGravity(Vector3(0.f));
    GameObject* runner = Ball({0, 0, 0}, 0.5f, "Runner");
    GameObject* held = Ball({0.8f, 0, 0}, 0.1f, "Held");
    held->transform()->SetParent(runner->transform());
    held->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    runner->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    GameObject* wall = Box({2.4f, 0, 0}, {0.2f, 2, 2}, false, "Wall");
    auto* recorder = held->AddComponent<Recorder>();
    (void)wall;
    for (int i = 0; i < 30; ++i) {
        runner->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
        Step();
    }
    const float x = runner->transform()->position().x;
    EXPECT_GT(x, 1.f);
    EXPECT_NEAR(held->transform()->position().x - x, 0.8f, 0.06f);
    EXPECT_FALSE(recorder->enters.empty());
}

TEST_F(BodyTest, KinematicMovePositionSweepsAndPushes) {
    Physics::SetGravity(Vector3(0.f));
    GameObject* pusher = Box({-2, 0, 0}, {1, 1, 1}, true, "Pusher");
    auto* rb = pusher->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* ball = Ball({0, 0, 0}, 0.5f);
    for (int i = 1; i <= 50; ++i) {
        rb->MovePosition({-2 + 0.04f * static_cast<float>(i), 0, 0});
        Step();
        EXPECT_NEAR(pusher->transform()->position().x, -2 + 0.04f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_GT(ball->transform()->position().x, 0.5f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 1.f);
}

TEST_F(BodyTest, SleepAndWakeUp) {
    GameObject* ball = Ball({0, 5, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Step(20);
    EXPECT_EQ(ball->transform()->position().y, 5.f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    Step(20);
    EXPECT_LT(ball->transform()->position().y, 5.f);
}

TEST_F(BodyTest, GravityIsSettableAndPerBody) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -10, 0));
    Physics::SetGravity({0, -20, 0});
    GameObject* a = Ball({0, 10, 0}, 0.5f, "A");
    GameObject* b = Ball({5, 10, 0}, 0.5f, "B");
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(10);
    EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().y, -2.f, 1e-4f);
    EXPECT_EQ(b->transform()->position().y, 10.f);
}

TEST_F(BodyTest, CentreOfMassFollowsTheCollider) {
    GameObject* bone = GameObject::Create("Bone");
    auto* capsule = bone->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, -0.5f, 0});
    capsule->SetHeight(1);
    capsule->SetRadius(0.1f);
    auto* rb = bone->AddComponent<Rigidbody>();
    Physics::SyncTransforms();
    EXPECT_TRUE(Approximately(rb->centerOfMass(), Vector3(0, -0.5f, 0)));
    EXPECT_TRUE(Approximately(rb->worldCenterOfMass(), Vector3(0, -0.5f, 0)));
}

// A stack, held until a few balls fall on it: everything that touches. With `history`, balls of
// a crowd far to the side were made between the blocks and are gone again when the stack is let
// go; with `renew` the simulation is started afresh then.
std::vector<Vector3> RunScene(bool history = false, bool renew = false) {
    Engine engine;
    engine.time().fixedDeltaTime = 0.01f;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 20});
    std::vector<GameObject*> bodies;
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 6; ++i) {
        if (history) {  // the crowd's balls, made between the blocks, far to the side
            GameObject* c = GameObject::Create("Crowd");
            c->transform()->SetPosition({10.f + 0.37f * static_cast<float>(i), 0.5f, 0});
            c->AddComponent<SphereCollider>()->SetRadius(0.3f);
            c->AddComponent<Rigidbody>()->SetVelocity({0, 0, 0.2f});
            crowd.push_back(c);
        }
        GameObject* b = GameObject::Create("Block");
        b->transform()->SetPosition(
            {0.05f * static_cast<float>(i), 0.5f + static_cast<float>(i), 0});
        b->AddComponent<BoxCollider>();
        b->AddComponent<Rigidbody>()->SetIsKinematic(true);  // held while the crowd plays
        bodies.push_back(b);
    }
    engine.Run(50, 0.01f);
    for (GameObject* c : crowd)
        Object::Destroy(c);
    for (int i = 0; i < 4; ++i) {
        GameObject* b = GameObject::Create("Ball");
        b->transform()->SetPosition(
            {-0.3f + 0.2f * static_cast<float>(i), 8.f + static_cast<float>(i), 0.1f});
        b->AddComponent<SphereCollider>()->SetRadius(0.3f);
        b->AddComponent<Rigidbody>()->SetVelocity({0.5f, 0, 0});
        bodies.push_back(b);
    }
    engine.Run(1, 0.01f);
    for (size_t i = 0; i < 6; ++i)
        bodies[i]->GetComponent<Rigidbody>()->SetIsKinematic(false);
    if (renew) Physics::Renew();
    engine.Run(300, 0.01f);
    std::vector<Vector3> out;
    for (GameObject* b : bodies)
        out.push_back(b->transform()->position());
    return out;
}

TEST(Determinism, SameSceneSteppedTwiceGivesTheSamePositions) {
    std::vector<Vector3> first = RunScene();
    std::vector<Vector3> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "body " << i;
}

// What the world held before does not show in what follows a renewal: the same scene plays out
// to the same positions after a crowd came and went as in a world that never had it.
TEST(Determinism, ARenewedWorldPlaysAsAFreshOneWhateverItHeldBefore) {
    const std::vector<Vector3> fresh = RunScene(false, true);
    const std::vector<Vector3> after = RunScene(true, true);
    ASSERT_EQ(fresh.size(), after.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(fresh[i], after[i]) << "body " << i;
}

}  // namespace
}  // namespace physics_test
