/*
 * Moves local positions in two ways: AnimateRoutine shifts its own object by DeltaPos on the base
 * class's slot and clock, while StartMove glides a given transform on a slot of the caller's, in
 * game time. Both step once a frame and write the exact end point after the loop, so uneven frames
 * cannot leave the object short of it.
 */
#include "library/animation/simple_move_animation.h"

#include "engine/core/time.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/time_extensions.h"

namespace tarnwick {

using engine::Routine;
using engine::Vector3;

Routine SimpleMoveAnimation::AnimateRoutine(bool reverse, Action endAction) {
    engine::Transform* t = trans_.get();
    if (!t) co_return;
    // With x at 10 and DeltaPos.x at 4, MoveToInitPos gives a move from 6 to 10, otherwise from 10
    // to 14. Reversing swaps the ends and negates the step.
    fromPos = t->localPosition() - (MoveToInitPos ? DeltaPos : Vector3(0));
    toPos = fromPos + DeltaPos;
    curDeltaPos = DeltaPos;
    if (reverse) {
        std::swap(fromPos, toPos);
        curDeltaPos = -DeltaPos;
    }
    t->SetLocalPosition(fromPos);

    if (DelayTime != 0) {
        // Saved before the object is hidden, so that the wait can end by restoring it.
        const Vector3 scale = t->localScale();
        if (!reverse && HideUntilDelay) t->SetLocalScale(Vector3(0));
        if (UseRealTime) {
            co_await TimeExtensions::WaitForSecondsRealtime(DelayTime);
        } else {
            co_await TimeExtensions::WaitForSeconds(DelayTime);
        }
        t->SetLocalScale(scale);
    }

    float elapsed = 0;
    // An AnimTime of 0 skips the loop, and with it the division, and the object lands on toPos at
    // once.
    while (elapsed < AnimTime) {
        const float u = elapsed / AnimTime;
        const float w = AnimCurve.length() == 0 ? u : AnimCurve.Evaluate(u);
        t->SetLocalPosition(fromPos + curDeltaPos * w);  // the curve may overshoot: not clamped
        co_await engine::NextFrame();
        elapsed += FrameTime();
    }
    t->SetLocalPosition(toPos);
    Finish(endAction);
}

void SimpleMoveAnimation::StartMove(engine::Behaviour* executor, engine::Transform* target,
                                    engine::Coroutine& subRoutine, Vector3 destPos, float maxTime,
                                    std::optional<engine::AnimationCurve> curve, Action endAction) {
    MonoBehaviourExtensions::SafeStartCoroutine(
        executor, subRoutine,
        MoveRoutine(engine::Ref<engine::Transform>(target), destPos, maxTime, std::move(curve),
                    std::move(endAction)));
}

Routine SimpleMoveAnimation::MoveRoutine(engine::Ref<engine::Transform> target, Vector3 destPos,
                                         float maxTime, std::optional<engine::AnimationCurve> curve,
                                         Action endAction) {
    if (!target) co_return;
    const Vector3 start = target->localPosition();
    float elapsed = 0;
    while (elapsed < maxTime) {
        float w = elapsed / maxTime;
        if (curve) w = curve->Evaluate(w);
        target->SetLocalPosition(engine::Lerp(start, destPos, w));
        co_await engine::NextFrame();
        // The target may have been destroyed during the frame's wait, so it is tested before it is
        // touched again.
        if (!target) co_return;
        elapsed += engine::Time::deltaTime();
    }
    target->SetLocalPosition(destPos);
    if (endAction) endAction();
}

}  // namespace tarnwick
