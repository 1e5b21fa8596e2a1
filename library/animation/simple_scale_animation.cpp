/*
 * Scales its own object on the base class's slot and clock. The ends come from the scale found
 * when the routine begins, so without ScaleToInitScale a second forward run grows the object
 * further.
 */
#include "library/animation/simple_scale_animation.h"

#include "library/shell/time_extensions.h"

namespace tarnwick {

using engine::Routine;
using engine::Vector3;

Routine SimpleScaleAnimation::AnimateRoutine(bool reverse, Action endAction) {
    engine::Transform* t = trans_.get();
    if (!t) co_return;
    // Read before the delay can hide the object, or the zero scale would be taken as the start.
    Vector3 from = t->localScale() - (ScaleToInitScale ? DeltaScale : Vector3(0));
    Vector3 to = from + DeltaScale;
    Vector3 step = DeltaScale;
    if (reverse) {
        std::swap(from, to);
        step = -DeltaScale;
    }
    if (DelayTime != 0) {
        if (!reverse && HideUntilDelay) t->SetLocalScale(Vector3(0));
        if (UseRealTime) {
            co_await TimeExtensions::WaitForSecondsRealtime(DelayTime);
        } else {
            co_await TimeExtensions::WaitForSeconds(DelayTime);
        }
        t->SetLocalScale(from);
    }
    float elapsed = 0;
    while (elapsed < AnimTime) {
        const float u = elapsed / AnimTime;
        float w = u;
        if (AnimCurve.length() != 0) {
            // With AnimTime 2, a reversed run at 0.5 s uses 1 - curve(0.75), which gives the scale
            // a forward run has at 1.5 s.
            w = reverse ? 1.f - AnimCurve.Evaluate((AnimTime - elapsed) / AnimTime)
                        : AnimCurve.Evaluate(u);
        }
        t->SetLocalScale(from + step * w);
        co_await engine::NextFrame();
        elapsed += FrameTime();
    }
    t->SetLocalScale(to);
    Finish(endAction);
}

}  // namespace tarnwick
