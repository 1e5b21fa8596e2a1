/*
 * Turns a drag on the canvas into a move of the bound control's `Handle`, then puts the element
 * where the control let that handle end up. A press notes the start positions and starts a
 * coroutine, whose steps convert the old and new canvas points to the handle's plane and pass on
 * their difference. Linked handles react to the parent's events instead, working from positions
 * they noted at its press or from their own `HandlePoint`. The control is a raw pointer that
 * counts as bound only while its fighter exists, so methods fetch it through `control()` and test
 * the result.
 */
#include "fight/posing/actor_handle_ui.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "fight/fighter/posable_actor.h"
#include "fight/posing/actor_control_set.h"
#include "fight/posing/handle_plane.h"
#include "fight/posing/handle_pointer.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/ui/common_ui.h"
#include "platform/ik/ik_look_solver.h"

namespace fight {

using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using tarnwick::CommonUI;

namespace {

// The camera every pose handle of one engine converts with; a scene that is torn down takes it
// along with the engine.
struct HandleCamera : engine::EngineService {
    Ref<engine::Camera> camera;
};

}  // namespace

// The cached camera lives in a service of the current engine; without a current engine the answer
// is null, and callers have to test for it.
engine::Camera* ActorHandleUI::MainCamera() {
    engine::Engine* e = engine::Engine::Current();
    return e ? CachedMainCamera(e->GetOrAddService<HandleCamera>().camera) : nullptr;
}

void ActorHandleUI::Awake() {
    if (!rectTrans) rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    MainCamera();
}

// `control_` alone can't tell whether the record still exists, so the fighter's reference vouches
// for it. A control bound while its `actor` was null therefore reads as unbound.
ActorControlSet* ActorHandleUI::control() const {
    return control_ && controlOwner_ ? control_ : nullptr;
}

Vector2 ActorHandleUI::anchoredPosition() const {
    return rectTrans ? rectTrans->anchoredPosition() : Vector2(0, 0);
}

void ActorHandleUI::SetAnchored(Vector2 p) {
    if (rectTrans) rectTrans->SetAnchoredPosition(p);
}

void ActorHandleUI::Bind(ActorControlSet* c) {
    // A second bind leaves the control bound before, so its updates stop reaching this handle.
    if (ActorControlSet* old = control()) {
        old->UpdateHandleAction.Remove(followToken_);
        if (old->HandleUI() == this) old->SetHandleUI(nullptr);
    }
    followToken_ = 0;
    control_ = c;
    // Both members have to be set before `FollowHandle` below, which reaches the control through
    // `control()`.
    controlOwner_ = c ? c->actor : nullptr;
    if (!c) return;
    c->SetHandleUI(this);
    Ref<ActorHandleUI> self(this);
    followToken_ = c->UpdateHandleAction.Add([self] {
        if (self) self->FollowHandle();
    });
    FollowHandle();
}

void ActorHandleUI::FollowHandle() {
    if (ActorControlSet* c = control(); c && c->Handle) PlaceAt(c->Handle->position());
}

// Only x and y of `point` count: z comes from the control's handle, so the projection starts in
// the plane the handle moves in. It also overwrites `targetUIPos`, which `DragStep` must have
// finished using by then.
void ActorHandleUI::PlaceAt(Vector3 point) {
    engine::Camera* camera = MainCamera();
    ActorControlSet* c = control();
    if (!camera || !c || !c->Handle) return;
    screenPos = camera->WorldToScreenPoint({point.x, point.y, c->Handle->position().z});
    const Vector2 canvas = CommonUI::GetCanvasPosByScreenPos({screenPos.x, screenPos.y});
    targetUIPos = canvas;
    SetAnchored(canvas);
}

Vector3 ActorHandleUI::CanvasToWorld(Vector2 canvasPoint) const {
    return CanvasToHandlePlane(MainCamera(), control(), canvasPoint);
}

void ActorHandleUI::Press() {
    ActorControlSet* c = control();
    if (!c || !c->Handle) return;
    if (canDrag && !canDrag()) return;
    if (!c->Use) return;
    startUIPos = anchoredPosition();
    startHandlePos = c->Handle->position();
    onDown.Invoke();
    // Measured after the `onDown` listeners have run, so it fits wherever they left the handle.
    // With the pointer at (120, 50) and the handle at (100, 40) it is (20, 10), and the handle
    // won't jump to the pointer on the first step.
    grabOffset = PointerCanvasPosition() - anchoredPosition();
    tarnwick::MonoBehaviourExtensions::SafeStartCoroutine(this, dragRoutine_, Drag());
}

engine::Routine ActorHandleUI::Drag() {
    for (;;) {
        ActorControlSet* c = control();
        if (!c || !c->Handle) co_return;
        // Taken before the step, while the length is read a frame later, so the report also covers
        // what else moved the handle in between.
        const Vector3 prev = c->Handle->position();
        DragStep();
        co_await engine::NextFrame();
        // The fighter can vanish while the coroutine waits, so the pointer from before the wait
        // must not be used again.
        c = control();
        if (!c || !c->Handle) co_return;
        if (onDragLength) onDragLength(engine::Distance(c->Handle->position(), prev));
        co_await engine::NextFrame();
    }
}

void ActorHandleUI::DragStep() {
    ActorControlSet* c = control();
    if (!c || !c->Handle) return;
    prevUIPos = anchoredPosition();
    const Vector2 pointer = PointerCanvasPosition();
    targetUIPos = pointer - grabOffset;
    uiDelta = targetUIPos - prevUIPos;
    SetAnchored(prevUIPos + uiDelta);

    // Both points are converted before the handle moves, hence on the same plane. Their difference
    // is then the world movement, even where a canvas unit covers a different distance under
    // perspective.
    targetWorldPos = CanvasToWorld(targetUIPos);
    prevWorldPos = CanvasToWorld(prevUIPos);
    worldDelta = targetWorldPos - prevWorldPos;
    worldDelta.z = 0;

    // The control may return less than the movement asked for, so the element is placed from the
    // returned point and not from the pointer.
    const Vector3 moved = c->DragHandle(worldDelta);
    PlaceAt(moved);
    // A clamped handle stays on the limit; the pointer's next movement moves it from there.
    grabOffset = pointer - CommonUI::WorldToCanvasPos(moved);

    curUIPos = anchoredPosition();
    curHandlePos = c->Handle->position();
    onMove.Invoke(curUIPos - startUIPos, curHandlePos - startHandlePos);
    onDrag.Invoke();
    // The angle is in degrees from the centre's +x axis, counter-clockwise: a handle straight
    // above the centre gives 90, one straight below gives -90.
    if (onAngle && c->Center) {
        const Vector3 d = c->Handle->position() - c->Center->position();
        onAngle(std::atan2(d.y, d.x) * 57.29578f);
    }
}

// `onUp` fires even when the press was refused, so its listeners have to cope with a release that
// had no `onDown`.
void ActorHandleUI::Release() {
    tarnwick::MonoBehaviourExtensions::SafeStopCoroutine(this, dragRoutine_);
    onUp.Invoke();
}

std::vector<std::function<void()>> ActorHandleUI::Link(ActorHandleUI* child,
                                                       bool followHandlePoint) {
    std::vector<std::function<void()>> unlink;
    if (!child) return unlink;
    Ref<ActorHandleUI> self(this);
    Ref<ActorHandleUI> kid(child);
    // The remover refers to an event that is a member of this handle, so it may touch it only
    // while `self` still exists.
    auto keep = [&](auto& event, engine::EventToken token) {
        unlink.push_back([self, &event, token] {
            if (self) event.Remove(token);
        });
    };
    ActorControlSet* c = child->control();
    // `Self` is read once, here; a later change takes effect only when the handles are linked
    // again.
    if (c && c->Self) {
        keep(onDown, onDown.Add([kid] {
            if (kid) kid->DisableLook();
        }));
        keep(onUp, onUp.Add([kid] {
            if (kid) kid->EnableLook();
        }));
    }
    if (followHandlePoint) {
        keep(onDrag, onDrag.Add([kid] {
            if (kid) kid->FollowHandlePoint();
        }));
        keep(onUp, onUp.Add([kid] {
            if (kid) kid->ClampHandlePoint();
        }));
    } else {
        keep(onDown, onDown.Add([kid] {
            if (kid) kid->RememberStart();
        }));
        keep(onMove, onMove.Add([kid](Vector2 ui, Vector3 world) {
            if (kid) kid->MoveWithParent(ui, world);
        }));
    }
    return unlink;
}

void ActorHandleUI::SetLookEnabled(bool on) {
    if (ActorControlSet* c = control(); c && c->PartIKLook) c->PartIKLook->SetEnabled(on);
}

void ActorHandleUI::RememberStart() {
    ActorControlSet* c = control();
    if (!c || !c->Handle) return;
    startUIPos = anchoredPosition();
    startHandlePos = c->Handle->position();
}

void ActorHandleUI::MoveWithParent(Vector2 uiOffset, Vector3 worldOffset) {
    ActorControlSet* c = control();
    if (!c || !c->Handle) return;
    SetAnchored(startUIPos + uiOffset);
    c->Handle->SetPosition(startHandlePos + worldOffset);
}

void ActorHandleUI::FollowHandlePoint() {
    if (ActorControlSet* c = control(); c && c->HandlePoint) PlaceAt(c->HandlePoint->position());
}

void ActorHandleUI::ClampHandlePoint() {
    ActorControlSet* c = control();
    if (!c || !c->HandlePoint || !c->Handle) return;
    Vector3 p = c->HandlePoint->position();
    // `p` is passed by reference and may come back changed; the element is placed on that result.
    c->ClampHandle(c->Handle->position(), p);
    PlaceAt(p);
}

}  // namespace fight
