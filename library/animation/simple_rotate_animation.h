#pragma once
// Spins an object at RotateSpeeds (degrees per second about each local axis) from the angles it
// had at creation, turns it to given angles, and glides any transform to a local rotation
// (StartRotate).

#include <optional>

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"
#include "library/animation/simple_animation.h"

namespace tarnwick {

class SimpleRotateAnimation : public SimpleAnimation {
public:
    engine::Vector3 RotateSpeeds{0, 0, 0};
    // The local Euler angles taken at creation; changed only by Init.
    engine::Vector3 initAngles{0, 0, 0};

    void Awake() override;
    void Init(engine::Vector3 angles, engine::Vector3 rotateSpeeds);

    // The spin: with AnimTime 0 it never ends. `reverse` is ignored.
    engine::Routine AnimateRoutine(bool reverse = false, Action endAction = {}) override;

    using SimpleAnimation::StartAnimation;
    // Turns from initAngles to endAngles over AnimTime, component by component.
    void StartAnimation(engine::Vector3 endAngles, Action endAction = {});

    // Glides `target`'s local rotation to destRot over maxTime seconds of game time, in
    // `subRoutine` on `executor`. A target destroyed on the way ends the glide without the end
    // action.
    static void StartRotate(engine::Behaviour* executor, engine::Transform* target,
                            engine::Coroutine& subRoutine, engine::Quaternion destRot,
                            float maxTime,
                            std::optional<engine::AnimationCurve> curve = std::nullopt,
                            Action endAction = {});
    static engine::Routine RotateRoutine(engine::Ref<engine::Transform> target,
                                         engine::Quaternion destRot, float maxTime,
                                         std::optional<engine::AnimationCurve> curve,
                                         Action endAction);

private:
    engine::Routine TurnRoutine(engine::Vector3 endAngles, Action endAction);
    // Waits out DelayTime, hidden by a zero scale when HideUntilDelay.
    bool NeedsDelay() const { return DelayTime != 0; }
};

}  // namespace tarnwick
