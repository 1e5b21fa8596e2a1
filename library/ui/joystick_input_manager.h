#pragma once
// A floating virtual joystick made of the primary pointer (the first touch, or the left mouse
// button): the press point becomes the centre, and every frame the pointer's offset from it gives
// a unit direction and a force from 0 to 1 (1 at `radius` thousandths of the screen width). The
// three actions are called every frame, held or not, so a release reports zeros. With `showUI`
// the base graphic appears at the press point and the knob follows the pointer inside it.

#include <functional>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace tarnwick {

class JoystickInputManager : public engine::Behaviour {
public:
    std::function<void(engine::Vector3)> ChangeDirectionAction;
    std::function<void(float)> ChangeForceAction;
    std::function<void(engine::Vector3)> ChangeValueAction;

    // Thousandths of the screen width (read at creation), and UI units for the knob.
    float radius = 200;
    bool showUI = false;
    engine::Ref<engine::RectTransform> baseUI;
    engine::Ref<engine::RectTransform> joystickUI;  // a child of the base

    void Awake() override;
    void Update() override;

    engine::Vector3 Direction() const { return direction_; }
    float Force() const { return force_; }
    engine::Vector3 touchCenter() const { return touchCenter_; }
    float fixedRadius() const { return fixedRadius_; }
    // The pointer's position now becomes the centre.
    void ResetTouchCenter();

private:
    struct Pointer {
        bool held = false;
        bool down = false;
        engine::Vector3 position{0, 0, 0};
    };
    static Pointer ReadPointer();
    void Report();

    engine::Vector3 touchCenter_{0, 0, 0};
    engine::Vector3 direction_{0, 0, 0};
    float force_ = 0;
    float fixedRadius_ = 0;
    engine::Vector3 toVector_{0, 0, 0};
};

}  // namespace tarnwick
