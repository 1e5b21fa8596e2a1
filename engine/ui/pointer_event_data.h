#pragma once
// What the event system tells handlers: the raycast hit, and the state of one pointer (a mouse
// button or a finger).

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the root canvas
    float distance = 0;  // along the ray through the point
    int depth = -1;      // drawing order within the canvas
    int sortingOrder = 0;
    int index = 0;  // position in the list of a raycast
    Vector3 worldPosition{0, 0, 0};
    Vector2 screenPosition{0, 0};

    bool isValid() const { return gameObject.alive(); }
    // The name of the object hit (empty for no hit).
    std::string name() const { return gameObject ? gameObject->name() : std::string{}; }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem() const { return eventSystem_; }
    // A handler that has dealt with the event may say so; later handlers can check it.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    using BaseEventData::BaseEventData;

    // Mouse buttons are -1 (left), -2 (right), -3 (middle); touches use their finger id.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 delta{0, 0};          // since the previous frame
    Vector2 pressPosition{0, 0};  // where the press began
    Vector2 scrollDelta{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;     // what the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the object that receives drags
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // real time of the last press

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

}  // namespace engine
