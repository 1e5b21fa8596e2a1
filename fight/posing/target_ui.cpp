/*
 * Turns pointer movement on the canvas into movement of a control's handle, and keeps the
 * on-screen element over the handle. Press records the starting positions and the grab offset,
 * then starts the Drag coroutine, which runs DragStep once per frame until Release stops it or the
 * control goes away. DragStep passes the wanted world movement to the control and then places the
 * element where the handle really ended up.
 */
#include "fight/posing/target_ui.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "fight/fighter/posable_actor.h"
#include "fight/posing/actor_control_set.h"
#include "fight/posing/handle_plane.h"
#include "fight/posing/handle_pointer.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/ui/common_ui.h"

namespace fight {

using engine::Vector2;
using engine::Vector3;
using tarnwick::CommonUI;

namespace {

// The camera every TargetUI of one engine converts with; a scene that is torn down takes it
// along with the engine.
struct TargetUICamera : engine::EngineService {
    engine::Ref<engine::Camera> camera;
};

}  // namespace

engine::Camera* TargetUI::MainCamera() {
    engine::Engine* e = engine::Engine::Current();
    return e ? CachedMainCamera(e->GetOrAddService<TargetUICamera>().camera) : nullptr;
}

void TargetUI::Awake() {
    if (!rectTrans) rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    MainCamera();
}

// The control is a plain pointer, so its actor is kept beside it in a Ref; control() returns the
// pointer only while that Ref still holds. A control without an actor therefore counts as unbound.
void TargetUI::Bind(ActorControlSet* c) {
    control_ = c;
    controlOwner_ = c ? c->actor : nullptr;
}

ActorControlSet* TargetUI::control() const {
    return control_ && controlOwner_ ? control_ : nullptr;
}

Vector2 TargetUI::anchoredPosition() const {
    return rectTrans ? rectTrans->anchoredPosition() : Vector2(0, 0);
}

void TargetUI::SetAnchored(Vector2 p) {
    if (rectTrans) rectTrans->SetAnchoredPosition(p);
}

void TargetUI::PlaceAt(Vector3 point) {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    screenPos = camera->WorldToScreenPoint(point);
    const Vector2 canvas = CommonUI::GetCanvasPosByScreenPos({screenPos.x, screenPos.y});
    targetUIPos = canvas;
    SetAnchored(canvas);
}

Vector3 TargetUI::CanvasToWorld(Vector2 canvasPoint) const {
    return CanvasToHandlePlane(MainCamera(), control(), canvasPoint);
}

void TargetUI::Press() {
    engine::Debug::Log(kPressLog);
    ActorControlSet* c = control();
    if (!c || !c->Handle || !c->Use) return;
    startUIPos = anchoredPosition();
    startHandlePos = c->Handle->position();
    onDown.Invoke();
    // Measured after onDown, so a listener that moves the element does not upset the offset.
    // Pointer at (110, 50) and element at (100, 50) give (10, 0).
    grabOffset = PointerCanvasPosition() - anchoredPosition();
    tarnwick::MonoBehaviourExtensions::SafeStartCoroutine(this, dragRoutine_, Drag());
}

engine::Routine TargetUI::Drag() {
    for (;;) {
        ActorControlSet* c = control();
        if (!c || !c->Handle) co_return;
        DragStep();
        co_await engine::NextFrame();
    }
}

void TargetUI::DragStep() {
    ActorControlSet* c = control();
    if (!c || !c->Handle) return;
    prevUIPos = anchoredPosition();
    targetUIPos = PointerCanvasPosition() - grabOffset;
    // Taken from where the element stands now, so distance lost to clamping is asked for again
    // next frame. With offset (10, 0), a pointer at (130, 50) and the element at (100, 50), the
    // delta is (20, 0).
    uiDelta = targetUIPos - prevUIPos;
    SetAnchored(prevUIPos + uiDelta);

    targetWorldPos = CanvasToWorld(targetUIPos);
    prevWorldPos = CanvasToWorld(prevUIPos);
    worldDelta = targetWorldPos - prevWorldPos;
    // The handle is dragged in x and y only; its depth is left out of the request.
    worldDelta.z = 0;

    // The grab offset stays that of the press: once the pointer is back within reach, the
    // handle is under it again.
    PlaceAt(c->DragHandle(worldDelta));

    curUIPos = anchoredPosition();
    curHandlePos = c->Handle->position();
    // Listeners get the total movement since the press, not this frame's step.
    onMove.Invoke(curUIPos - startUIPos, curHandlePos - startHandlePos);
    onDrag.Invoke();
}

void TargetUI::Release() {
    tarnwick::MonoBehaviourExtensions::SafeStopCoroutine(this, dragRoutine_);
    onUp.Invoke();
}

}  // namespace fight
