// The pose handles on the real rig, driven by scripted pointer input through the event system:
// the every-second-frame drag, taps, the body carrying the others, the head's drag and release,
// the clamp, the gate, the angle report and re-binding a set many times; and the simpler
// TargetUI that steps every frame and keeps its press's grab offset.

#include <gtest/gtest.h>

#include "content/fighter/handle_set_builder.h"
#include "engine/app/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/rect_transform.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/actor_handle_ui_set.h"
#include "fight/posing/target_ui.h"
#include "fighter_fixture.h"
#include "library/screens/logo_screen.h"
#include "library/ui/common_ui.h"
#include "platform/ik/ik_look_solver.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using fight::ActorControlSet;
using fight::ActorHandleUI;
using W = game::WeaponType;

float Flat(Vector3 a, Vector3 b) {
    return engine::Magnitude(Vector2(a.x - b.x, a.y - b.y));
}

class HandleTest : public FighterScene {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(540, 960);
        FighterScene::SetUp();
        // The start-up logo covers the screen and takes the touches; the game is past it.
        tarnwick::CommonUI::Instance()->logoScreen->gameObject()->SetActive(false);
        fighter_ = MakeFighter("Player");
        actor_ = fighter_.actor.get();
        actor_->ResetActor(W::Katana, W::Katana, -1);
        engine::GameObject* canvas = HandleSetBuilder::BuildCanvas();
        set_ = HandleSetBuilder::Build(canvas->transform());
        set_->Setup(actor_);
        Frames(3);
    }
    // The screen point of a handle's dot.
    Vector2 ScreenOf(ActorHandleUI* h) const {
        const Vector3 s = camera_->WorldToScreenPoint(h->control()->Handle->position());
        return {s.x, s.y};
    }
    // Pixels per world unit on the plane z = `z` the handles move in (the fight plane at 0).
    float PixelsPerUnit(float z = 0) const {
        const Vector3 a = camera_->WorldToScreenPoint({0, 1, z});
        const Vector3 b = camera_->WorldToScreenPoint({1, 1, z});
        return b.x - a.x;
    }
    // Presses a handle, moves the pointer by `worldOffset` over `frames`, holds, releases.
    void DragBy(ActorHandleUI* h, Vector3 worldOffset, int frames = 20) {
        engine::ScriptedInput input;
        const Vector2 from = ScreenOf(h);
        const Vector2 to = from + Vector2(worldOffset.x, worldOffset.y) * PixelsPerUnit();
        input.PointerDown(from);
        for (int i = 1; i <= frames; ++i)
            input.PointerMove(from + (to - from) * (static_cast<float>(i) / frames));
        input.PointerMove(to).PointerMove(to).PointerUp(to);
        Frames(frames + 4);
    }

    Fighter fighter_;
    fight::Actor* actor_ = nullptr;
    fight::ActorHandleUISet* set_ = nullptr;
};

TEST_F(HandleTest, ADragStepsEverySecondFrameAndReportsEachLengthAFrameLater) {
    ActorHandleUI* hand = set_->handRightHandle.get();
    int steps = 0;
    std::vector<float> lengths;
    hand->onDrag.Add([&] { ++steps; });
    hand->onDragLength = [&](float d) { lengths.push_back(d); };
    engine::ScriptedInput input;
    const Vector2 from = ScreenOf(hand);
    input.PointerDown(from);
    for (int i = 1; i <= 58; ++i)
        input.PointerMove(from + Vector2(0.5f * i, 0.5f * i));
    input.PointerUp(from + Vector2(29, 29));
    Frames(60);
    EXPECT_EQ(steps, 30);
    ASSERT_EQ(lengths.size(), 30u);
    EXPECT_FALSE(hand->IsDragging());
    // Each length is that step's move: two frames of half a pixel on each axis.
    const float expected = std::sqrt(2.f) / PixelsPerUnit();
    EXPECT_NEAR(lengths[10], expected, 1e-3f);
}

// Seen from an angle, as the posing view sees the fighter, a dragged hand stays under the
// pointer: the pointer's ray meets the handle's plane (a fixed depth would slide it off).
TEST_F(HandleTest, FromAnAngledCameraTheHandStaysUnderThePointer) {
    engine::Transform* cam = camera_->transform();
    const Vector3 target = set_->handRightHandle->control()->Handle->position();
    cam->SetPosition(target + Vector3(-2.5f, 0.8f, -3.5f));
    cam->LookAt(target);
    Frames(2);
    ActorHandleUI* hand = set_->handRightHandle.get();
    engine::ScriptedInput input;
    const Vector2 from = ScreenOf(hand);
    const Vector2 to = from + Vector2(24, 30);
    input.PointerDown(from);
    for (int i = 1; i <= 10; ++i)
        input.PointerMove(from + (to - from) * (static_cast<float>(i) / 10));
    input.PointerMove(to).PointerMove(to);
    Frames(13);
    const Vector2 at = ScreenOf(hand);
    EXPECT_NEAR(at.x, to.x, 1.f);
    EXPECT_NEAR(at.y, to.y, 1.f);
    input.PointerUp(to);
    Frames(2);
}

TEST_F(HandleTest, ATapStepsOnceWithoutMoving) {
    ActorHandleUI* hand = set_->handLeftHandle.get();
    int steps = 0, ups = 0, moves = 0;
    std::vector<float> lengths;
    hand->onDrag.Add([&] { ++steps; });
    hand->onUp.Add([&] { ++ups; });
    hand->onMove.Add([&](Vector2, Vector3) { ++moves; });
    hand->onDragLength = [&](float d) { lengths.push_back(d); };
    engine::ScriptedInput input;
    input.Tap(ScreenOf(hand));
    Frames(4);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(ups, 1);
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_NEAR(lengths[0], 0, 1e-5f);

    // Pressed and released inside one frame: one step, no length.
    lengths.clear();
    hand->Press();
    hand->Release();
    EXPECT_EQ(steps, 2);
    Frames(3);
    EXPECT_TRUE(lengths.empty());
}

TEST_F(HandleTest, TheBodyCarriesEveryOtherHandleUnclamped) {
    std::vector<Vector3> before;
    std::vector<Vector2> dots;
    for (const auto& h : set_->handles) {
        before.push_back(h->control()->Handle->position());
        dots.push_back(h->anchoredPosition());
    }
    const Vector3 start = actor_->bodyControl.Handle->position();
    // At every step all eight others move by exactly the body's offset, feet included.
    float worst = 0;
    int steps = 0;
    set_->bodyHandle->onMove.Add([&](Vector2, Vector3 offset) {
        ++steps;
        for (size_t i = 1; i < set_->handles.size(); ++i) {
            const Vector3 m = set_->handles[i]->control()->Handle->position() - before[i];
            worst = std::max(worst, engine::Distance(m, offset));
        }
    });
    DragBy(set_->bodyHandle.get(), {0.2f, 0.15f, 0});
    EXPECT_GT(steps, 5);
    EXPECT_LT(worst, 1e-5f);
    const Vector3 moved = actor_->bodyControl.Handle->position() - start;
    EXPECT_NEAR(moved.x, 0.2f, 5e-3f);
    EXPECT_NEAR(moved.y, 0.15f, 5e-3f);
    const Vector2 dotMoved = set_->bodyHandle->anchoredPosition() - dots[0];
    for (size_t i = 1; i < set_->handles.size(); ++i) {
        SCOPED_TRACE(i);
        ActorHandleUI* h = set_->handles[i].get();
        // The limbs do not follow while the body is dragged; the feet are lifted off the ground
        // again after the release, so only the upper handles are compared exactly.
        if (i == 7 || i == 8) continue;
        EXPECT_LT(engine::Distance(h->control()->Handle->position() - before[i], moved), 2e-3f);
        EXPECT_LT(engine::Magnitude(h->anchoredPosition() - dots[i] - dotMoved), 1.5f);
    }
}

TEST_F(HandleTest, TheHeadKeepsTheArmDotsOnTheirPointsAndPullsThemBackInReach) {
    ActorHandleUI* head = set_->headHandle.get();
    platform::IkLookSolver* look = actor_->neckControl.PartIKLook.get();
    ASSERT_NE(look, nullptr);
    // Move the right hand's target out of reach as the head drags away from it.
    actor_->handRightControl.Handle->SetPosition(actor_->handRightControl.Handle->position() +
                                                 Vector3(0.3f, 0, 0));
    bool lookOffWhileDragging = false;
    float dotOffPoint = 0;  // canvas units between an arm dot and its handle point
    head->onDrag.Add([&] {
        lookOffWhileDragging = !look->enabled();
        for (ActorHandleUI* arm : {set_->handLeftHandle.get(), set_->handRightHandle.get(),
                                   set_->handEndLeftHandle.get(), set_->handEndRightHandle.get()}) {
            const Vector3 s = camera_->WorldToScreenPoint(arm->control()->HandlePoint->position());
            const Vector2 onPoint = tarnwick::CommonUI::GetCanvasPosByScreenPos({s.x, s.y});
            dotOffPoint =
                std::max(dotOffPoint, engine::Magnitude(arm->anchoredPosition() - onPoint));
        }
    });
    DragBy(head, {-0.3f, -0.1f, 0});
    EXPECT_TRUE(lookOffWhileDragging);
    EXPECT_LT(dotOffPoint, 0.5f);
    EXPECT_TRUE(look->enabled());
    for (ActorControlSet* c : {&actor_->handLeftControl, &actor_->handRightControl}) {
        const float d = Flat(c->Handle->position(), c->Center->position());
        EXPECT_LE(d, c->MaxLength + 1e-4f);
    }
}

TEST_F(HandleTest, TheClampKeepsEveryHandleInItsRing) {
    for (size_t i = 0; i < set_->handles.size(); ++i) {
        ActorHandleUI* h = set_->handles[i].get();
        ActorControlSet* c = h->control();
        if (!c->Use) continue;
        SCOPED_TRACE(i);
        DragBy(h, {1.5f, 1.2f, 0}, 12);
        engine::Transform* centre = c->Center ? c->Center.get() : c->Part.get();
        const float d = Flat(c->Handle->position(), centre->position());
        EXPECT_LE(d, c->MaxLength + 2e-3f);
        if (i != 7 && i != 8) {
            EXPECT_GE(d, c->MinLength - 2e-3f);
        }
    }
}

TEST_F(HandleTest, AHandleDraggedPastItsLimitComesBackWithThePointerAtOnce) {
    ActorHandleUI* hand = set_->handRightHandle.get();
    ActorControlSet* c = hand->control();
    engine::ScriptedInput input;
    const Vector2 from = ScreenOf(hand);
    // A handle follows the pointer on its own plane.
    const float ppu = PixelsPerUnit(c->Handle->position().z);
    const Vector2 far = from + Vector2(2 * ppu, 0);
    input.PointerDown(from).PointerMove(far).PointerMove(far).PointerMove(far);
    Frames(4);
    const Vector3 atLimit = c->Handle->position();
    EXPECT_NEAR(Flat(atLimit, c->Center->position()), c->MaxLength, 1e-3f);
    input.PointerMove(far - Vector2(0.1f * ppu, 0)).PointerMove(far - Vector2(0.1f * ppu, 0));
    input.PointerUp(far - Vector2(0.1f * ppu, 0));
    Frames(4);
    EXPECT_NEAR(c->Handle->position().x, atLimit.x - 0.1f, 2e-3f);
}

TEST_F(HandleTest, TheGateAndAnUnusedControlRefusePresses) {
    ActorHandleUI* hand = set_->handRightHandle.get();
    int downs = 0;
    hand->onDown.Add([&] { ++downs; });
    hand->canDrag = [] { return false; };
    hand->Press();
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(hand->IsDragging());
    hand->canDrag = {};
    actor_->SetWeapon({W::None, W::None});
    hand->Press();
    EXPECT_EQ(downs, 0);
    // A handle bound to nothing ignores presses and steps.
    ActorHandleUI* loose = HandleSetBuilder::Build(set_->transform()->parent())->bodyHandle.get();
    loose->Press();
    loose->DragStep();
    EXPECT_FALSE(loose->IsDragging());
}

TEST_F(HandleTest, TheRightHandEndReportsItsAngleFromItsCentre) {
    ActorHandleUI* end = set_->handEndRightHandle.get();
    ActorControlSet* c = end->control();
    float angle = -1;
    end->onAngle = [&](float a) { angle = a; };
    const float r = c->MaxLength;
    for (auto [offset, expected] : {std::pair{Vector3(0, r, 0), 90.f}, {Vector3(r, 0, 0), 0.f}}) {
        c->Handle->SetPosition(c->Center->position() + offset);
        end->Press();
        end->Release();
        EXPECT_NEAR(angle, expected, 0.5f);
    }
}

TEST_F(HandleTest, ShowTapsTheHeadAtOnceAndTheNeckATenthOfASecondLater) {
    int head = 0, neck = 0;
    set_->headHandle->onUp.Add([&] { ++head; });
    set_->neckHandle->onUp.Add([&] { ++neck; });
    set_->Show();
    EXPECT_EQ(head, 1);
    EXPECT_EQ(neck, 0);
    Frames(5);
    EXPECT_EQ(neck, 0);
    Frames(2);
    EXPECT_EQ(neck, 1);
}

TEST_F(HandleTest, RebindingAHundredTimesLeavesOneSubscriptionPerHandle) {
    auto counts = [&] {
        std::vector<int> n;
        for (ActorControlSet* c : actor_->controls())
            n.push_back(c->UpdateHandleAction.Count());
        for (const auto& h : set_->handles)
            n.insert(n.end(),
                     {h->onDown.Count(), h->onUp.Count(), h->onDrag.Count(), h->onMove.Count()});
        return n;
    };
    const std::vector<int> once = counts();
    for (ActorControlSet* c : actor_->controls())
        EXPECT_EQ(c->UpdateHandleAction.Count(), 1);
    for (int i = 0; i < 100; ++i)
        set_->Setup(actor_);
    EXPECT_EQ(counts(), once);

    // Bound to another fighter, the first one's controls no longer reach the handles.
    Fighter other = MakeFighter("Other", {2, 0, 0}, 270);
    other.actor->ResetActor(W::Katana, W::Katana, -1);
    set_->Setup(other.actor.get());
    for (ActorControlSet* c : actor_->controls())
        EXPECT_EQ(c->UpdateHandleAction.Count(), 0);
    for (ActorControlSet* c : other.actor->controls())
        EXPECT_EQ(c->UpdateHandleAction.Count(), 1);
}

// ---- TargetUI ----

TEST_F(HandleTest, ALimbControlRecordsTheTargetUIUnderItsHandle) {
    ActorControlSet& hand = actor_->handRightControl;
    EXPECT_FALSE(hand.targetUI);
    engine::GameObject* go = engine::GameObject::Create("Target", hand.Handle.get());
    auto* target = go->AddComponent<fight::TargetUI>();
    hand.Init(actor_);
    EXPECT_EQ(hand.targetUI.get(), target);
    EXPECT_FALSE(actor_->handLeftControl.targetUI);
}

class TargetUITest : public HandleTest {
protected:
    void SetUp() override {
        HandleTest::SetUp();
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(
            "Target", set_->transform()->parent());
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->SetAnchors({0, 0}, {0, 0});
        target_ = go->AddComponent<fight::TargetUI>();
        control_ = &actor_->handRightControl;
        target_->Bind(control_);
        target_->PlaceAt(control_->Handle->position());
        // Only the mouse moves, so the pose handles underneath take no press.
        input_.SetPointer(engine::ScriptedInput::Pointer::Mouse);
    }
    void MoveTo(Vector2 screen, int frames) {
        const Vector3 m = engine::Input::mousePosition();
        const Vector2 from(m.x, m.y);
        for (int i = 1; i <= frames; ++i)
            input_.MouseMove(from + (screen - from) * (static_cast<float>(i) / frames));
        Frames(frames);
    }

    engine::ScriptedInput input_;
    fight::TargetUI* target_ = nullptr;
    ActorControlSet* control_ = nullptr;
};

TEST_F(TargetUITest, ItStepsEveryFrameAndComesBackUnderThePointerOnceInReach) {
    const Vector2 from = ScreenOf(set_->handRightHandle.get());
    const Vector3 start = control_->Handle->position();
    const float ppu = PixelsPerUnit();
    MoveTo(from + Vector2(0, 0), 1);
    int steps = 0, downs = 0, ups = 0;
    target_->onDrag.Add([&] { ++steps; });
    target_->onDown.Add([&] { ++downs; });
    target_->onUp.Add([&] { ++ups; });
    engine::LogCapture log;
    target_->Press();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, fight::TargetUI::kPressLog));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(steps, 1);  // the first step is part of the press
    MoveTo(from + Vector2(2 * ppu, 0), 10);
    EXPECT_EQ(steps, 11);
    EXPECT_NEAR(Flat(control_->Handle->position(), control_->Center->position()),
                control_->MaxLength, 1e-3f);
    // Back within reach: the handle is under the pointer again (at its own depth), not merely
    // moved back by the pointer's way back.
    const Vector2 back = from + Vector2(0.1f * ppu, 0);
    MoveTo(back, 4);
    MoveTo(back, 3);
    const float depth = start.z - camera_->transform()->position().z;
    const Vector3 under = camera_->ScreenToWorldPoint({back.x, back.y, depth});
    EXPECT_LT(engine::Distance(control_->Handle->position(), under), 1e-3f);
    EXPECT_GT(control_->Handle->position().x, start.x + 0.09f);
    EXPECT_LT(engine::Magnitude(target_->anchoredPosition() -
                                tarnwick::CommonUI::WorldToCanvasPos(control_->Handle->position())),
              0.5f);
    target_->Release();
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(target_->IsDragging());
    Frames(3);
    EXPECT_EQ(steps, 18);
}

TEST_F(TargetUITest, APressOnAnUnusedOrUnboundControlOnlyLogs) {
    int downs = 0;
    target_->onDown.Add([&] { ++downs; });
    control_->Use = false;
    engine::LogCapture log;
    target_->Press();
    EXPECT_FALSE(target_->IsDragging());
    target_->Bind(nullptr);
    target_->Press();
    target_->DragStep();
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(target_->IsDragging());
    int clicks = 0;
    for (const auto& e : log.Entries())
        clicks += e.message == fight::TargetUI::kPressLog;
    EXPECT_EQ(clicks, 2);
}

TEST_F(TargetUITest, ItIsPlacedOverAWorldPointAtThatPointsOwnDepth) {
    const Vector3 deep(0.4f, 1.2f, 3);
    target_->PlaceAt(deep);
    const Vector3 s = camera_->WorldToScreenPoint(deep);
    const Vector2 expected = tarnwick::CommonUI::GetCanvasPosByScreenPos({s.x, s.y});
    EXPECT_LT(engine::Magnitude(target_->anchoredPosition() - expected), 1e-3f);
    // Nearer the camera the same x and y land elsewhere: the depth was not flattened.
    target_->PlaceAt({deep.x, deep.y, 0});
    EXPECT_GT(engine::Magnitude(target_->anchoredPosition() - expected), 1);
}

}  // namespace
}  // namespace content
