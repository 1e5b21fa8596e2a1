// Limb controls: the reach clamp in x and y, the ground snap, the pole placed by facing, Self
// controls and switched-off chains.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "fight/posing/actor_control_set.h"
#include "platform/ik/ik_chain_solver.h"
#include "tests/fight/fighter/test_actor.h"

namespace {

using namespace engine;
using fight::ActorControlSet;
using fixture::TestActor;

// One drag. The handle begins at start and is dragged towards moveTo; handle is where it must end,
// and answer is what DragHandle must return. The two differ only when the ratio is not 1.
struct ClampCase {
    const char* name;
    float minLength, maxLength, ratio;
    Vector3 start;
    Vector3 moveTo;
    Vector3 handle;  // where the Handle ends
    Vector3 answer;
};

TEST(ActorControlSetTest, DragHandleClampsTheReachInXAndY) {
    // The centre is at the origin, so each position is also the offset being clamped. Beyond the
    // limit, (2, 0) has length 2 and is cut to 0.5 while z stays 3. With ratio 0.5 and limit 1,
    // the offset (0.06, 0.08) gives the answer (0.3, 0.4): the same direction at length 0.5,
    // whatever the handle's own distance. On the centre there is no direction to push along, so
    // the least reach of 0.2 is not applied.
    const ClampCase cases[] = {
        {"beyond the limit", 0, 0.5f, 1, {0, 0, 3}, {2, 0, 3}, {0.5f, 0, 3}, {0.5f, 0, 3}},
        {"inside the least reach",
         0.2f,
         0.5f,
         1,
         {0.3f, 0, 0},
         {0.1f, 0, 0},
         {0.2f, 0, 0},
         {0.2f, 0, 0}},
        {"ratio reports, the handle stays",
         0,
         1,
         0.5f,
         {0, 0, 0},
         {0.06f, 0.08f, 0},
         {0.06f, 0.08f, 0},
         {0.3f, 0.4f, 0}},
        {"exactly on the limit",
         0,
         0.5f,
         1,
         {0, 0, 0},
         {0.3f, 0.4f, 0},
         {0.3f, 0.4f, 0},
         {0.3f, 0.4f, 0}},
        {"on the centre with a least reach",
         0.2f,
         0.5f,
         1,
         {0.1f, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"depth does not count", 0, 0.5f, 1, {0, 0, 0}, {0.3f, 0, 5}, {0.3f, 0, 5}, {0.3f, 0, 5}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so the objects of one case do not stay in the scene of
        // the next.
        Engine engine;
        ActorControlSet control;
        control.Part = GameObject::Create("Part")->transform();
        control.Center = GameObject::Create("Center")->transform();
        control.Handle = GameObject::Create("Handle")->transform();
        control.MinLength = c.minLength;
        control.MaxLength = c.maxLength;
        control.Ratio = c.ratio;
        control.Handle->SetPosition(c.start);
        // DragHandle takes a movement, not a destination, hence the subtraction of the start.
        const Vector3 answer = control.DragHandle(c.moveTo - c.start);
        EXPECT_LT(Distance(control.Handle->position(), c.handle), 1e-5f);
        EXPECT_LT(Distance(answer, c.answer), 1e-5f);
    }
}

// With no Center set, the Part's position (1, 1, 0) serves as the centre and is stored in
// centerPos. The drag asks for y = 3 and the default reach of 0.5 stops it at 1.5.
TEST(ActorControlSetTest, WithoutACentreTheClampTurnsAroundThePart) {
    Engine engine;
    ActorControlSet control;
    control.Part = GameObject::Create("Part")->transform();
    control.Part->SetPosition({1, 1, 0});
    control.Handle = GameObject::Create("Handle")->transform();
    control.Handle->SetPosition({1, 1, 0});
    control.DragHandle({0, 2, 0});
    EXPECT_LT(Distance(control.Handle->position(), Vector3(1, 1.5f, 0)), 1e-5f);
    EXPECT_LT(Distance(control.centerPos, Vector3(1, 1, 0)), 1e-6f);
}

// A leg above flat ground. The bones are 0.4 long each, so the ankle starts at y = 0.1 and can
// reach 0.8 from the hip.
class SnapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Flat ground: the top face of a box at y = 0.
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(LayerMask::NameToLayer("Ground"));
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        // A plain two-bone leg hanging from (0, 0.9, 0) with its chain on the ankle.
        Transform* hip = GameObject::Create("Hip")->transform();
        hip->SetPosition({0, 0.9f, 0});
        Transform* knee = GameObject::Create("Knee", hip)->transform();
        knee->SetLocalPosition({0, -0.4f, 0});
        ankle_ = GameObject::Create("Ankle", knee)->transform();
        ankle_->SetLocalPosition({0, -0.4f, 0});
        // The chain is not handed to the control here; it sits on the Part's own object.
        control_.Part = ankle_;
        control_.Center = hip;
        control_.Handle = GameObject::Create("Target")->transform();
        chain_ = ankle_->gameObject()->AddComponent<platform::IkChainSolver>();
        // The chain follows the same transform the control moves, so a snapped handle pulls the
        // ankle along once the chain is solved.
        chain_->target = control_.Handle;
    }
    // Declared first, so that the engine exists before the other members and is destroyed after
    // them.
    Engine engine_;
    ActorControlSet control_;
    Transform* ankle_ = nullptr;
    platform::IkChainSolver* chain_ = nullptr;
};

// Heights under 0.15 are raised to 0.15, including -0.5, which lies below the ground's surface;
// 0.2 and 0.6 are high enough and stay. Only y may change.
TEST_F(SnapTest, AHandleNearOrSunkIntoTheGroundIsLiftedTo015AndTheChainSolves) {
    const struct {
        float y;
        float expected;
    } cases[] = {{0.1f, 0.15f}, {0.2f, 0.2f}, {-0.5f, 0.15f}, {0.05f, 0.15f}, {0.6f, 0.6f}};
    for (const auto& c : cases) {
        control_.Init(nullptr);
        control_.Handle->SetPosition({0.1f, c.y, 0.1f});
        control_.SnapToGround();
        EXPECT_NEAR(control_.Handle->position().y, c.expected, 1e-4f) << "from " << c.y;
        EXPECT_NEAR(control_.Handle->position().x, 0.1f, 1e-6f);
        EXPECT_NEAR(control_.Handle->position().z, 0.1f, 1e-6f);
        // Only lifted handles are checked against the ankle. The lifted target (0.1, 0.15, 0.1) is
        // about 0.76 from the hip, within the leg's 0.8, so the ankle can land on it.
        if (c.expected != c.y) {  // solved in the same call
            EXPECT_LT(Distance(ankle_->position(), control_.Handle->position()), 1e-4f);
        }
    }
}

TEST_F(SnapTest, ASwitchedOffChainIsNotUpdatedWhileAControlWithoutOneSnapsAndNotifies) {
    int notified = 0;
    control_.UpdateHandleAction.Add([&] { ++notified; });
    control_.Init(nullptr);
    control_.Handle->SetPosition({0, 0.1f, 0});
    // Switched off after Init, so the control has to look at the chain's state on each update.
    // With the chain off, UpdateControl neither lifts the handle from 0.1 nor notifies.
    chain_->SetEnabled(false);
    control_.UpdateControl();
    EXPECT_EQ(notified, 0);
    EXPECT_NEAR(control_.Handle->position().y, 0.1f, 1e-6f);

    // Having no chain at all is not the same as having one switched off: this control still snaps
    // to 0.15 and notifies once.
    ActorControlSet plain;
    plain.Part = GameObject::Create("Lone")->transform();
    plain.Handle = GameObject::Create("LoneHandle")->transform();
    plain.Handle->SetPosition({2, 0.1f, 0});
    int plainNotified = 0;
    plain.UpdateHandleAction.Add([&] { ++plainNotified; });
    plain.Init(nullptr);
    plain.UpdateControl();
    EXPECT_EQ(plainNotified, 1);
    EXPECT_NEAR(plain.Handle->position().y, 0.15f, 1e-4f);
}

// Yaw 90 faces right and yaw 270 faces left. The sense of the pole angle flips with the facing,
// which keeps the pole on the same side of the limb as the fighter turns round.
TEST(ActorControlSetTest, ThePoleGoesToTheSameSideOfTheLimbInBothFacings) {
    for (float yaw : {90.f, 270.f}) {
        Engine engine;
        GameObject* root = GameObject::Create("Fighter");
        root->transform()->SetLocalEulerAngles({0, yaw, 0});
        auto* actor = root->AddComponent<TestActor>();
        ActorControlSet& c = actor->handLeftControl;
        c.Center = GameObject::Create("Center")->transform();
        c.Center->SetPosition({1, 2, 0});
        c.Part = GameObject::Create("Part")->transform();
        c.Part->SetPosition({1.5f, 2, 0});
        c.Handle = GameObject::Create("Handle")->transform();
        c.Handle->SetPosition({1.5f, 2, 0});
        // Center to Part points along +x with length 0.5. A quarter turn puts the pole 0.5 above
        // the centre at (1, 2.5) when facing right, and 0.5 below it at (1, 1.5) when facing left.
        // The pole keeps its own depth of 0.7.
        c.AdditionalPoleAngle = 90;
        auto* chain = c.Part->gameObject()->AddComponent<platform::IkChainSolver>();
        chain->target = c.Handle;
        Transform* pole = GameObject::Create("Pole")->transform();
        pole->SetPosition({0, 0, 0.7f});
        chain->pole = pole;
        // The facing comes from the actor given to Init; the other tests pass null and do without
        // it.
        c.Init(actor);
        c.UpdateControl();
        const Vector3 expected = yaw == 90.f ? Vector3(1, 2.5f, 0.7f) : Vector3(1, 1.5f, 0.7f);
        EXPECT_LT(Distance(pole->position(), expected), 1e-5f) << "yaw " << yaw;
        EXPECT_EQ(actor->faceRight(), yaw == 90.f);
    }
}

TEST(ActorControlSetTest, APoleWithoutACentreIsLeftAlone) {
    Engine engine;
    ActorControlSet c;
    c.Part = GameObject::Create("Part")->transform();
    c.Handle = GameObject::Create("Handle")->transform();
    auto* chain = c.Part->gameObject()->AddComponent<platform::IkChainSolver>();
    chain->target = c.Handle;
    Transform* pole = GameObject::Create("Pole")->transform();
    pole->SetPosition({3, 4, 5});
    chain->pole = pole;
    c.Init(nullptr);
    c.UpdateControl();  // no crash, pole untouched
    EXPECT_EQ(pole->position(), Vector3(3, 4, 5));
}

TEST(ActorControlSetTest, SelfControlsRecordTheirAnglesAndResetWithoutMoving) {
    Engine engine;
    ActorControlSet c;
    c.Self = true;
    c.Part = GameObject::Create("Neck")->transform();
    c.Part->SetLocalPosition({0, 1.45f, 0});
    c.Part->SetLocalEulerAngles({0, 0, 270});
    c.Handle = GameObject::Create("Look")->transform();
    c.Handle->SetLocalPosition({0, 1.45f, 0.35f});
    c.Init(nullptr);
    // Angles are recorded in signed form: 270 becomes -90.
    EXPECT_NEAR(c.initAngle.z, -90, 1e-4f);

    c.Part->SetLocalEulerAngles({10, 0, 40});
    c.Part->SetLocalPosition({0, 2, 0});
    c.Handle->SetLocalPosition({1, 1, 1});
    // For a Self control the reset restores the Part's whole rotation, so the 10 degrees about x
    // go too, but leaves its position at (0, 2, 0). The Handle does return to its recorded local
    // position.
    c.ResetControl();
    EXPECT_TRUE(Approximately(c.Part->localRotation(), Euler(0, 0, -90)));
    EXPECT_EQ(c.Part->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(c.Handle->localPosition(), Vector3(0, 1.45f, 0.35f));
}

TEST(ActorControlSetTest, ResetPutsPartAndHandleBackAndSolvesAtOnce) {
    Engine engine;
    Transform* hip = GameObject::Create("Hip")->transform();
    Transform* knee = GameObject::Create("Knee", hip)->transform();
    knee->SetLocalPosition({0, -0.4f, 0});
    Transform* ankle = GameObject::Create("Ankle", knee)->transform();
    ankle->SetLocalPosition({0, -0.4f, 0});
    ActorControlSet c;
    c.Part = ankle;
    c.Handle = GameObject::Create("Target")->transform();
    // Init records this place. It is about 0.63 from the hip, within the leg's 0.8, so the ankle
    // can get there exactly.
    c.Handle->SetLocalPosition({0.2f, -0.6f, 0});
    auto* chain = ankle->gameObject()->AddComponent<platform::IkChainSolver>();
    chain->target = c.Handle;
    c.Init(nullptr);
    chain->SetEnabled(false);
    c.Handle->SetLocalPosition({0.5f, 0, 0});
    // No engine step follows, so the reset itself must switch the chain back on and solve it,
    // otherwise the ankle would not be at the handle yet.
    c.ResetControl();
    EXPECT_TRUE(chain->enabled());
    EXPECT_LT(Distance(ankle->position(), Vector3(0.2f, -0.6f, 0)), 1e-4f);
    // The solve leaves the ankle within 1e-4 of the handle; aligning closes that gap to within
    // 1e-5.
    c.AlignHandleToPart();
    EXPECT_LT(Distance(c.Handle->position(), ankle->position()), 1e-5f);
}

}  // namespace
