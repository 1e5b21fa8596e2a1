#pragma once
// The event system of an engine: in the UI phase it hit-tests the pointers against the graphics
// of every canvas and sends pointer events, and it keeps the selected object.
//
// Pointers: every touch (pointer id = finger id); when no finger is down, the mouse buttons
// (ids -1 left, -2 right, -3 middle). Hit tests go topmost first: canvases in reverse drawing
// order, within a canvas later graphics first; only graphics that are raycast targets, active,
// not blocked by a canvas group (blocksRaycasts) and inside their rect masks count. The topmost
// hit is what the pointer is over.
//
// Press: the pointer-down handler found from the hit object upwards takes the press (if none,
// the click handler found there); the drag handler found there receives drags.
// Release: pointer-up goes to the object that took the press, wherever the pointer is now; a
// click follows only when the click handler under the pointer is that same object. A drag
// begins once the pointer has moved `pixelDragThreshold` pixels from where it was pressed;
// when the drag goes to another object than the one pressed, the pressed one gets its pointer-up
// then and no click.
// Hover: pointer enter and exit along the hierarchy, for the mouse and for pressed fingers.
// Selection: the selected object gets OnUpdateSelected every frame; a press elsewhere deselects.

#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scratch_list.h"
#include "engine/input/touch.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;

class EventSystem : public EngineService {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // The event system of an engine (made on first use), or null without an engine.
    static EventSystem* Of(Engine* engine);
    static EventSystem* current() { return Of(Engine::Current()); }
    static EventSystem* Find(Engine* engine = Engine::Current());

    // While disabled, no pointer or selection events are sent.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the previous object (OnDeselect) and selects this one (OnSelect).
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);

    // Every graphic under the pointer's position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // Whether the pointer is over a UI graphic now: -1 is the mouse, other ids are fingers
    // (false when that finger is not down).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The state of a pointer that is down or hovering; null when there is none.
    const PointerEventData* GetPointerData(int pointerId) const;

    // The UI phase: sends the frame's pointer events and the selection update.
    void Process();

private:
    PointerEventData& GetPointerData(int pointerId, bool& created);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void Raycast(PointerEventData& data);

    Engine& engine_;
    bool enabled_ = true;
    int pixelDragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
    // Buffers kept between frames so that a steady frame takes nothing from the heap.
    mutable ScratchList<Canvas*> canvasScratch_;
    ScratchList<RaycastResult> hitScratch_;
    ScratchList<Touch> touchScratch_;
};

}  // namespace engine
