#pragma once
// One round on-screen handle of a fighter's limb: an element of the canvas bound to one limb
// control. A drag turns the pointer's movement on the canvas into a movement of the control's
// `Handle` in the fight plane, lets the control clamp it and puts the handle on the result. It
// steps every second frame and reports the length moved a frame after each step. The handle set
// links handles so that the body carries the others along.

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/event_interfaces.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace fight {

class ActorControlSet;
class PosableActor;

class ActorHandleUI : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    std::function<bool()> canDrag;  // the press gate; none lets every press through
    engine::Event<> onDown;
    engine::Event<> onUp;
    engine::Event<> onDrag;
    std::function<void(float)> onAngle;
    engine::Event<engine::Vector2, engine::Vector3> onMove;
    std::function<void(float)> onDragLength;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Vector2 grabOffset{0, 0};
    engine::Vector3 screenPos{0, 0, 0};
    engine::Vector2 startUIPos{0, 0}, curUIPos{0, 0};
    engine::Vector3 startHandlePos{0, 0, 0}, curHandlePos{0, 0, 0};
    engine::Vector2 prevUIPos{0, 0}, targetUIPos{0, 0}, uiDelta{0, 0};
    engine::Vector3 targetWorldPos{0, 0, 0}, prevWorldPos{0, 0, 0}, worldDelta{0, 0, 0};

    // The scene's main camera, shared by every handle of the engine; taken when first needed.
    static engine::Camera* MainCamera();

    void Awake() override;
    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    void OnPointerUp(engine::PointerEventData&) override { Release(); }

    // Binds to a control, leaving the one bound before, and sits on its `Handle`.
    void Bind(ActorControlSet* control);
    // The bound control, or null (also once its fighter is gone).
    ActorControlSet* control() const;
    void FollowHandle();
    void PlaceAt(engine::Vector3 point);
    engine::Vector3 CanvasToWorld(engine::Vector2 canvasPoint) const;
    void DragStep();
    bool IsDragging() const { return dragRoutine_.running(); }
    void Press();
    void Release();

    // Subscribes the child's reactions to this handle's events; the answer removes them again.
    std::vector<std::function<void()>> Link(ActorHandleUI* child, bool followHandlePoint);
    void SetLookEnabled(bool on);
    void EnableLook() { SetLookEnabled(true); }
    void DisableLook() { SetLookEnabled(false); }
    void RememberStart();
    void MoveWithParent(engine::Vector2 uiOffset, engine::Vector3 worldOffset);
    void FollowHandlePoint();
    void ClampHandlePoint();

    engine::Vector2 anchoredPosition() const;

private:
    engine::Routine Drag();
    void SetAnchored(engine::Vector2 p);

    ActorControlSet* control_ = nullptr;
    engine::Ref<PosableActor> controlOwner_;
    engine::EventToken followToken_ = 0;
    engine::Coroutine dragRoutine_;
};

}  // namespace fight
