/*
 * Turns objects by Euler angles or by quaternions. The spin and the turn both begin at initAngles
 * and share the base class's slot, so starting one replaces the other; StartRotate uses a slot of
 * the caller's and begins at the target's present rotation. The turn and the glide finish exactly
 * on their goal, while the spin has none.
 */
#include "library/animation/simple_rotate_animation.h"

#include "engine/core/time.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/time_extensions.h"

namespace tarnwick {

using engine::Quaternion;
using engine::Routine;
using engine::Vector3;

void SimpleRotateAnimation::Awake() {
    // The base sets trans_, without which the routines end at once.
    SimpleAnimation::Awake();
    initAngles = transform()->localEulerAngles();
}

// A spin copies initAngles once, after its delay, but reads RotateSpeeds every frame, so calling
// this during a spin changes its speed and leaves its angles alone.
void SimpleRotateAnimation::Init(Vector3 angles, Vector3 rotateSpeeds) {
    initAngles = angles;
    RotateSpeeds = rotateSpeeds;
}

Routine SimpleRotateAnimation::AnimateRoutine(bool /*reverse*/, Action endAction) {
    engine::Transform* t = trans_.get();
    if (!t) co_return;
    if (NeedsDelay()) {
        const Vector3 scale = t->localScale();
        if (HideUntilDelay) t->SetLocalScale(Vector3(0));  // hidden also when reversed
        if (UseRealTime) {
            co_await TimeExtensions::WaitForSecondsRealtime(DelayTime);
        } else {
            co_await TimeExtensions::WaitForSeconds(DelayTime);
        }
        t->SetLocalScale(scale);
    }
    // The running sum is kept here and never read back from the transform, so it can grow past a
    // full turn: 90 degrees a second from 0 reaches about 450 after 5 seconds.
    Vector3 angles = initAngles;
    float elapsed = 0;
    for (;;) {
        // With AnimTime 0 this never breaks, so the end action is not reached.
        if (AnimTime != 0 && elapsed >= AnimTime) break;  // stops where it happens to be
        angles += RotateSpeeds * FrameTime();
        t->SetLocalEulerAngles(angles);
        co_await engine::NextFrame();
        elapsed += FrameTime();
    }
    Finish(endAction);
}

void SimpleRotateAnimation::StartAnimation(Vector3 endAngles, Action endAction) {
    if (!gameObject()->activeInHierarchy()) return;
    StartInSlot(TurnRoutine(endAngles, std::move(endAction)));
}

Routine SimpleRotateAnimation::TurnRoutine(Vector3 endAngles, Action endAction) {
    engine::Transform* t = trans_.get();
    if (!t) co_return;
    if (NeedsDelay()) {
        const Vector3 scale = t->localScale();
        if (HideUntilDelay) t->SetLocalScale(Vector3(0));
        if (UseRealTime) {
            co_await TimeExtensions::WaitForSecondsRealtime(DelayTime);
        } else {
            co_await TimeExtensions::WaitForSeconds(DelayTime);
        }
        t->SetLocalScale(scale);
    }
    // From the creation angles, not the current ones; blended as plain numbers.
    const Vector3 start = initAngles;
    float elapsed = 0;
    while (elapsed < AnimTime) {
        // Each component takes the direct numeric path: from 350 to 10 degrees it passes 180
        // halfway, the long way round.
        t->SetLocalEulerAngles(engine::Lerp(start, endAngles, elapsed / AnimTime));
        co_await engine::NextFrame();
        elapsed += FrameTime();
    }
    t->SetLocalEulerAngles(endAngles);
    Finish(endAction);
}

void SimpleRotateAnimation::StartRotate(engine::Behaviour* executor, engine::Transform* target,
                                        engine::Coroutine& subRoutine, Quaternion destRot,
                                        float maxTime, std::optional<engine::AnimationCurve> curve,
                                        Action endAction) {
    MonoBehaviourExtensions::SafeStartCoroutine(
        executor, subRoutine,
        RotateRoutine(engine::Ref<engine::Transform>(target), destRot, maxTime, std::move(curve),
                      std::move(endAction)));
}

Routine SimpleRotateAnimation::RotateRoutine(engine::Ref<engine::Transform> target,
                                             Quaternion destRot, float maxTime,
                                             std::optional<engine::AnimationCurve> curve,
                                             Action endAction) {
    if (!target) co_return;
    const Quaternion start = target->localRotation();
    float elapsed = 0;
    while (elapsed < maxTime) {
        float w = elapsed / maxTime;
        if (curve) w = curve->Evaluate(w);
        // Because of the clamp, a curve value of 1.2 gives destRot itself, with no overshoot.
        target->SetLocalRotation(engine::Lerp(start, destRot, w));  // normalised, clamped
        co_await engine::NextFrame();
        // Destroyed during the wait: leave before touching it, without the end action.
        if (!target) co_return;
        elapsed += engine::Time::deltaTime();
    }
    target->SetLocalRotation(destRot);
    if (endAction) endAction();
}

}  // namespace tarnwick
