/*
 * Turns an element about z by adding a small step each frame to an angle kept in the coroutine.
 * The angle captured in Awake is where a normal play starts and what CheckInitState compares with.
 * When `animTime` is 0 the loop does not end, so only a timed spin reaches Finish.
 */
#include "library/animation/ui_rotate_animation.h"

namespace tarnwick {

using engine::Vector3;

void UIRotateAnimation::Awake() {
    rectTrans = transform();
    initAngleZ_ = rectTrans->localEulerAngles().z;
}

bool UIRotateAnimation::CheckInitState() {
    return rectTrans && rectTrans->localEulerAngles().z == initAngleZ_;
}

engine::Routine UIRotateAnimation::AnimateRoutine(bool /*reverse*/, bool fromCurState,
                                                  Action endAction) {
    const int start = generation();
    engine::Transform* t = rectTrans.get();
    if (!t) co_return;
    if (delayTime != 0) {
        // The scale is read at play time, so the wait ends with the scale the element had when it
        // began.
        const Vector3 scale = t->localScale();
        if (hideUntilDelay) t->SetLocalScale({0, 0, 0});
        co_await Delay(delayTime);
        t->SetLocalScale(scale);
    }
    float angle = fromCurState ? t->localEulerAngles().z : initAngleZ_;
    for (float elapsed = 0; animTime == 0 || elapsed < animTime; elapsed += FrameTime()) {
        // The spin always follows real time; only the length follows the routine's clock.
        angle += rotateSpeed * engine::Time::unscaledDeltaTime();
        // Replaces all three angles, so x and y become 0. At 90 degrees per second a frame of 0.02
        // s adds 1.8 degrees.
        t->SetLocalEulerAngles({0, 0, angle});
        co_await engine::NextFrame();
    }
    // Counted from zero, not from the start angle.
    t->SetLocalEulerAngles({0, 0, rotateSpeed * animTime});
    Finish(start, endAction);
}

}  // namespace tarnwick
