/*
 * Turns one pointer into a direction and a force, frame by frame. Update takes a snapshot from
 * ReadPointer, measures it against the stored centre, hands the results to the listeners through
 * Report and only then moves the graphics. The centre survives a release and is replaced at the
 * next press or by ResetTouchCenter.
 */
#include "library/ui/joystick_input_manager.h"

#include "engine/app/screen.h"
#include "engine/input/input.h"
#include "library/ui/common_ui.h"

namespace tarnwick {

using engine::Input;
using engine::Vector3;

void JoystickInputManager::Awake() {
    // For radius 200 on a screen 1080 pixels wide this gives 216 pixels; a later change of width
    // is not picked up.
    fixedRadius_ = radius * static_cast<float>(engine::Screen::width()) * 0.001f;
}

JoystickInputManager::Pointer JoystickInputManager::ReadPointer() {
    Pointer p;
    // Any touch takes precedence; the mouse is read only while there are no touches.
    if (Input::touchCount() > 0) {
        const engine::Touch t = Input::GetTouch(0);
        p.held = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
        p.down = t.phase == engine::TouchPhase::Began;
        p.position = {t.position.x, t.position.y, 0};
    } else {
        p.held = Input::GetMouseButton(0);
        p.down = Input::GetMouseButtonDown(0);
        p.position = Input::mousePosition();
    }
    return p;
}

void JoystickInputManager::ResetTouchCenter() {
    touchCenter_ = ReadPointer().position;
}

void JoystickInputManager::Update() {
    const Pointer p = ReadPointer();
    engine::GameObject* base = baseUI ? baseUI->gameObject() : nullptr;
    if (!p.held) {
        // The fields are cleared before Report, so listeners receive zeros and the getters agree
        // with them.
        direction_ = {0, 0, 0};
        force_ = 0;
        Report();
        if (showUI && base) base->SetActive(false);
        return;
    }
    if (p.down) {
        touchCenter_ = p.position;
        if (showUI && base) base->SetActive(true);
    }
    toVector_ = p.position - touchCenter_;
    direction_ = engine::Normalized(toVector_);
    const float distance = engine::Magnitude(toVector_);
    // A zero radius has no inside: any offset is a full push.
    force_ = fixedRadius_ > 0 ? engine::Mathf::Clamp01(distance / fixedRadius_)
                              : (distance > 0 ? 1.f : 0.f);
    Report();
    if (showUI) {
        if (baseUI)
            baseUI->SetAnchoredPosition(
                CommonUI::GetCanvasPosByScreenPos({touchCenter_.x, touchCenter_.y}));
        if (joystickUI) {
            // The knob is placed in UI units, so it uses `radius` and not the pixel radius: half
            // force to the right with radius 200 puts it at (100, 0). The clamped force keeps it
            // within that radius.
            const Vector3 knob = direction_ * force_ * radius;
            joystickUI->SetAnchoredPosition({knob.x, knob.y});
        }
    }
}

// Unset actions are skipped; the order is direction, force, then their product.
void JoystickInputManager::Report() {
    if (ChangeDirectionAction) ChangeDirectionAction(direction_);
    if (ChangeForceAction) ChangeForceAction(force_);
    if (ChangeValueAction) ChangeValueAction(direction_ * force_);
}

}  // namespace tarnwick
