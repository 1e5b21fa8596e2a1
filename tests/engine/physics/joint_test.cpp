// Hinges, character joints, fixed joints and breaking.

#include <cmath>

#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using JointTest = PhysicsTest;

// A link of length 1 lying along +x from `start`, its pivot at its own origin.
GameObject* Link(Vector3 start, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(start);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetHeight(1);
    capsule->SetRadius(0.1f);
    capsule->SetCenter({0.5f, 0, 0});
    go->AddComponent<Rigidbody>();
    return go;
}

TEST_F(JointTest, HingeChainHangs) {
    std::vector<GameObject*> links;
    for (int i = 0; i < 3; ++i) {
        links.push_back(Link({static_cast<float>(i), 5, 0}, "Link"));
        auto* hinge = links.back()->AddComponent<HingeJoint>();
        hinge->SetAxis({0, 0, 1});
        if (i > 0) hinge->SetConnectedBody(links[i - 1]->GetComponent<Rigidbody>());
    }
    for (auto* l : links) {
        l->GetComponent<Rigidbody>()->SetDrag(3);  // air to calm the swing
        l->GetComponent<Rigidbody>()->SetAngularDrag(3);
    }
    Step(1000);
    // Straight down from the top anchor at (0, 5), links one unit apart.
    for (int i = 0; i < 3; ++i) {
        Vector3 p = links[static_cast<size_t>(i)]->transform()->position();
        EXPECT_NEAR(p.x, 0.f, 0.1f) << "link " << i;
        EXPECT_NEAR(p.y, 5.f - static_cast<float>(i), 0.1f) << "link " << i;
    }
}

TEST_F(JointTest, HingeLimitsHold) {
    GameObject* door = Link({0, 5, 0}, "Door");
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    float lowest = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        lowest = std::min(lowest, door->transform()->eulerAngles().z > 180
                                      ? door->transform()->eulerAngles().z - 360
                                      : door->transform()->eulerAngles().z);
    }
    EXPECT_NEAR(lowest, -30.f, 4.f);
    EXPECT_NEAR(std::fabs(hinge->angle()), 30.f, 4.f);
}

TEST_F(JointTest, CharacterJointKeepsItsSwingLimit) {
    GameObject* arm = Link({0, 5, 0}, "Arm");
    arm->transform()->SetRotation(Euler(0, 0, -90));  // hanging straight down
    auto* joint = arm->AddComponent<CharacterJoint>();
    joint->SetAxis({1, 0, 0});
    joint->SetSwingAxis({0, 0, 1});
    joint->SetSwingLimits(30, 30);
    joint->SetTwistLimits(-10, 10);
    Step();
    auto* rb = arm->GetComponent<Rigidbody>();
    float worst = 0;
    for (int i = 0; i < 300; ++i) {
        // Keep pushing sideways, in x and then z.
        rb->AddForceAtPosition(i < 150 ? Vector3(40, 0, 0) : Vector3(0, 0, 40),
                               rb->worldCenterOfMass() + Vector3(0, -0.5f, 0));
        Step();
        worst = std::max(worst, Angle(arm->transform()->right(), Vec3::down));
    }
    EXPECT_GT(worst, 20.f);  // it did swing
    EXPECT_LT(worst, 36.f);  // but no further than the limit (and a little softness)
    EXPECT_NEAR(Distance(arm->transform()->position(), {0, 5, 0}), 0.f, 0.05f);
}

TEST_F(JointTest, FixedJointHoldsAndBreaksUnderLoad) {
    GameObject* shelf = Box({0, 5, 0}, {1, 0.2f, 1}, true, "Shelf");
    auto* joint = shelf->AddComponent<FixedJoint>();
    auto* rec = shelf->AddComponent<Recorder>();
    Step(100);
    EXPECT_NEAR(shelf->transform()->position().y, 5.f, 0.02f);
    joint->SetBreakForce(50);
    Step(5);  // its weight alone (10 N) holds
    EXPECT_FALSE(joint->broken());
    shelf->GetComponent<Rigidbody>()->SetMass(20);  // 200 N
    Step(5);
    ASSERT_EQ(rec->log.size(), 1u);
    EXPECT_EQ(rec->log[0].rfind("break", 0), 0u);
    EXPECT_EQ(shelf->GetComponent<FixedJoint>(), nullptr);  // destroyed at the end of the frame
    Step(50);
    EXPECT_LT(shelf->transform()->position().y, 4.f);
}

TEST_F(JointTest, ConnectedAnchorCanBeMovedAtRunTime) {
    GameObject* top = Box({0, 5, 0}, {0.2f, 0.2f, 0.2f}, true, "Top");
    top->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* weight = Ball({0, 4, 0}, 0.1f, "Weight");
    auto* hinge = weight->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetConnectedBody(top->GetComponent<Rigidbody>());
    Step(50);
    EXPECT_NEAR(weight->transform()->position().y, 4.f, 0.02f);
    EXPECT_TRUE(Approximately(hinge->connectedAnchor(), Vector3(0, -1, 0)));
    hinge->SetConnectedAnchor({0, -2, 0});
    Step(200);
    EXPECT_NEAR(weight->transform()->position().y, 3.f, 0.05f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyLeavesTheBodyWhereItIs) {
    // Far from the origin, so that the dead body's local frame read as world space would throw
    // the weight metres away.
    GameObject* top = Box({10, 5, 0}, {0.2f, 0.2f, 0.2f}, true, "Top");
    top->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* weight = Ball({10, 4, 0}, 0.1f, "Weight");
    weight->GetComponent<Rigidbody>()->SetAngularDrag(5);
    auto* hinge = weight->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetConnectedBody(top->GetComponent<Rigidbody>());
    Step(50);
    const Vector3 before = weight->transform()->position();
    ASSERT_NEAR(before.y, 4.f, 0.02f);
    Object::Destroy(top);
    Step();
    EXPECT_LT(Distance(weight->transform()->position(), before), 0.05f);
    Step(100);  // now held by the world at its anchor, where it hung
    EXPECT_LT(Distance(weight->transform()->position(), before), 0.05f);
    EXPECT_EQ(hinge->connectedBody(), nullptr);
}

}  // namespace
}  // namespace physics_test
