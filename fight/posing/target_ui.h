#pragma once
// A simpler on-screen handle of the same kind as ActorHandleUI: a press starts a drag that moves
// the bound control's `Handle` with the pointer in every frame, clamped by the control. It keeps
// the grab offset of the press, so a clamped handle comes back under the pointer once the
// pointer is within reach again. A limb control records the one found under its `Handle`.

#include "engine/core/core.h"
#include "engine/ui/event_interfaces.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace fight {

class ActorControlSet;
class PosableActor;

class TargetUI : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    static constexpr const char* kPressLog = "Click";

    engine::Event<> onDown;
    engine::Event<> onUp;
    engine::Event<> onDrag;
    engine::Event<engine::Vector2, engine::Vector3> onMove;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Vector2 grabOffset{0, 0};
    engine::Vector3 screenPos{0, 0, 0};
    engine::Vector2 startUIPos{0, 0}, curUIPos{0, 0};
    engine::Vector3 startHandlePos{0, 0, 0}, curHandlePos{0, 0, 0};
    engine::Vector2 prevUIPos{0, 0}, targetUIPos{0, 0}, uiDelta{0, 0};
    engine::Vector3 targetWorldPos{0, 0, 0}, prevWorldPos{0, 0, 0}, worldDelta{0, 0, 0};

    // The scene's main camera, shared by every TargetUI of the engine; taken when first needed.
    static engine::Camera* MainCamera();

    void Awake() override;
    void OnPointerDown(engine::PointerEventData&) override { Press(); }
    void OnPointerUp(engine::PointerEventData&) override { Release(); }

    void Bind(ActorControlSet* control);
    // The bound control, or null (also once its fighter is gone).
    ActorControlSet* control() const;
    void PlaceAt(engine::Vector3 point);
    engine::Vector3 CanvasToWorld(engine::Vector2 canvasPoint) const;
    void DragStep();
    bool IsDragging() const { return dragRoutine_.running(); }
    void Press();
    void Release();

    engine::Vector2 anchoredPosition() const;

private:
    engine::Routine Drag();
    void SetAnchored(engine::Vector2 p);

    ActorControlSet* control_ = nullptr;
    engine::Ref<PosableActor> controlOwner_;
    engine::Coroutine dragRoutine_;
};

}  // namespace fight
