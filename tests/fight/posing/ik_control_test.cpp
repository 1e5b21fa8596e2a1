// Stand-alone IK objects: the clamp of the handle and the grab object, the grab object's ratio,
// the ground lift, presses with `use` off and on, and the clamp centre without a centre.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "fight/posing/ik_control.h"
#include "fight/posing/ik_handle_ui.h"
#include "platform/ik/ik_chain_solver.h"
#include "platform/ik/ik_look_solver.h"

namespace {

using namespace engine;
using fight::IKControl;
using fight::IKHandleUI;

constexpr float kDt = 1.f / 60.f;

// The parts of one test arm, kept as plain pointers into the scene; the struct owns none of them.
struct Arm {
    IKControl* control;
    IKHandleUI* grab;
    Transform* handle;
    Transform* end;
    platform::IkLookSolver* look;
};

// A two-bone arm from the origin with its control on the end bone, the handle at `handleAt`.
Arm MakeArm(bool withCenter, Vector3 handleAt = {0.3f, 0, 0}) {
    Arm a{};
    Transform* upper = GameObject::Create("Upper")->transform();
    Transform* mid = GameObject::Create("Mid", upper)->transform();
    // Two bones of 0.3 reach 0.6, a little more than the 0.5 limit seen in these tests, so the end
    // bone can reach a clamped handle.
    mid->SetLocalPosition({0.3f, 0, 0});
    a.end = GameObject::Create("End", mid)->transform();
    a.end->SetLocalPosition({0.3f, 0, 0});
    a.handle = GameObject::Create("Handle")->transform();
    a.handle->SetPosition(handleAt);
    // The grab object is a child of the handle, so moving the handle carries it along unless it is
    // placed again.
    a.grab = GameObject::Create("Grab", a.handle)->AddComponent<IKHandleUI>();
    auto* chain = a.end->gameObject()->AddComponent<platform::IkChainSolver>();
    chain->target = a.handle;
    a.look = a.end->gameObject()->AddComponent<platform::IkLookSolver>();
    a.control = a.end->gameObject()->AddComponent<IKControl>();
    a.control->handle = a.handle;
    // The centre, when asked for, is at the origin, where the upper bone also starts.
    if (withCenter) a.control->center = GameObject::Create("Center")->transform();
    return a;
}

// A camera looking along +z at the plane z = 0 and a pointer the test moves.
struct View {
    explicit View(Engine& e) : input(&e) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    // The pointer is there from the next frame on.
    void PointAt(Vector3 world) {
        // Tests name the pointer's place in world units; the camera turns it into the screen
        // position the input needs.
        const Vector3 s = camera->WorldToScreenPoint(world);
        input.MouseMove({s.x, s.y});
    }
    ScriptedInput input;
    Camera* camera = nullptr;
};

TEST(IKControlTest, DraggingPastTheLimitKeepsHandleAndGrabOnTheCircleThenFreeAgain) {
    Engine engine;
    View view(engine);
    Arm a = MakeArm(true);
    // The pointer is put on the handle and given a frame to arrive before the press, so the drag
    // begins without an offset between the two.
    view.PointAt(a.handle->position());
    engine.Step(kDt);
    a.grab->Press();
    view.PointAt({2, 0, 0});
    engine.Step(kDt);
    EXPECT_LT(Distance(a.handle->position(), Vector3(0.5f, 0, 0)), 1e-3f);
    EXPECT_LT(Distance(a.grab->transform()->position(), Vector3(0.5f, 0, 0)), 1e-3f);
    // This point is about 0.22 from the centre, inside the limit, so handle and grab must meet the
    // pointer exactly, with nothing left over from the clamped part of the drag.
    view.PointAt({0.2f, 0.1f, 0});
    engine.Step(kDt);
    EXPECT_LT(Distance(a.handle->position(), Vector3(0.2f, 0.1f, 0)), 1e-3f);
    EXPECT_LT(Distance(a.grab->transform()->position(), Vector3(0.2f, 0.1f, 0)), 1e-3f);
    EXPECT_LT(Distance(a.end->position(), a.handle->position()), 1e-3f);
    a.grab->Release();
}

TEST(IKControlTest, WithARatioTheGrabObjectSitsAtThatShareOfTheReach) {
    Engine engine;
    Arm a = MakeArm(true);
    a.control->uiPosRatio = 0.5f;
    engine.Step(kDt);
    // MoveHandle rewrites this vector in place. Its x becomes 0.25, half of the 0.5 limit and not
    // half of the handle's 0.4, and its z of 0.7 is kept.
    Vector3 grab{0, 0, 0.7f};
    a.control->MoveHandle({0.4f, 0, 0}, grab);
    EXPECT_LT(Distance(a.handle->position(), Vector3(0.4f, 0, 0)), 1e-6f);
    EXPECT_LT(Distance(grab, Vector3(0.25f, 0, 0.7f)), 1e-6f);
}

TEST(IKControlTest, WithoutACentreTheClampTurnsAroundTheHandlesStartingPlace) {
    Engine engine;
    Arm a = MakeArm(false, {0.4f, 0.1f, 0});
    engine.Step(kDt);
    Vector3 grab{0, 0, 0};
    // The handle started at (0.4, 0.1), so a target 2 units to the right is cut to 0.4 + 0.5 =
    // 0.9. If the centre followed the handle, the second, identical call would give 1.4.
    a.control->MoveHandle({2.4f, 0.1f, 0}, grab);
    EXPECT_LT(Distance(a.handle->position(), Vector3(0.9f, 0.1f, 0)), 1e-5f);
    a.control->MoveHandle({2.4f, 0.1f, 0}, grab);  // the centre does not move with the handle
    EXPECT_LT(Distance(a.handle->position(), Vector3(0.9f, 0.1f, 0)), 1e-5f);
}

TEST(IKControlTest, AHandleRestingJustAboveTheGroundIsLiftedTo015) {
    Engine engine;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->transform()->SetPosition({0, -1.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});  // top at y = -1
    Arm a = MakeArm(true, {0.3f, -0.9f, 0});
    // No drag takes place; one frame is enough for the lift. The handle is about 0.95 from the
    // centre and keeps its x, so the 0.5 limit is not applied to a handle at rest.
    engine.Step(kDt);
    EXPECT_NEAR(a.handle->position().y, -0.85f, 1e-4f);
    EXPECT_NEAR(a.handle->position().x, 0.3f, 1e-3f);
}

TEST(IKControlTest, PressesLogAndWithUseOnPauseTheChildrensLookSolvers) {
    Engine engine;
    View view(engine);
    Arm parent = MakeArm(true);
    Arm child = MakeArm(true, {0.2f, 0.2f, 0});
    parent.control->children.push_back(child.control);
    engine.Step(kDt);

    // With use off, a press writes its one log line but starts no drag and leaves the child's look
    // solver running.
    parent.control->use = false;
    {
        // The capture ends with this block, so only the first press is counted.
        LogCapture log;
        parent.grab->Press();
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains("OnPointerDown"));
    }
    EXPECT_TRUE(child.look->enabled());
    EXPECT_FALSE(parent.grab->dragRoutine.running());

    parent.control->use = true;
    parent.grab->Press();
    EXPECT_FALSE(child.look->enabled());
    // The pause has to last as long as the press, not just for the frame in which it began.
    engine.Run(3, kDt);
    EXPECT_FALSE(child.look->enabled());
    parent.grab->Release();
    EXPECT_TRUE(child.look->enabled());
}

}  // namespace

namespace {

TEST(IKControlTest, ThePoleIsPlacedOnlyWithASideAndACentre) {
    for (bool withCenter : {true, false}) {
        SCOPED_TRACE(withCenter ? "centre" : "no centre");
        Engine engine;
        Arm a = MakeArm(withCenter, {0.5f, 0, 0});
        Transform* pole = GameObject::Create("Pole")->transform();
        pole->SetPosition({7, 7, 0.5f});
        a.end->gameObject()->GetComponent<platform::IkChainSolver>()->pole = pole;
        engine.Step(kDt);
        EXPECT_EQ(pole->position(), Vector3(7, 7, 0.5f));  // no side: never placed
        // While poleSide is empty the pole is not touched. Setting it is not enough either:
        // without a centre there is nothing to place the pole around. Once placed, the pole moves
        // from z = 0.5 to z = 0, so its own depth is not kept.
        a.control->poleSide = [] { return true; };
        engine.Step(kDt);
        if (withCenter) {
            // The end bone lies 0.6 right of the centre: the pole goes 0.6 above it.
            EXPECT_LT(Distance(pole->position(), Vector3(0, a.end->position().x, 0)), 1e-3f);
        } else {
            EXPECT_EQ(pole->position(), Vector3(7, 7, 0.5f));
        }
    }
}

}  // namespace
