/*
 * Moves an element's anchored position by a fixed offset, one step per frame, in a coroutine.
 * Awake captures the resting position and scale, from which StartPos derives where a move begins.
 * Both routines follow the same path: wait out the delay, blend along the curves, write the exact
 * end position, then call Finish. Without a RectTransform they end at once and do not reach
 * Finish.
 */
#include "library/animation/ui_move_animation.h"

#include <cmath>
#include <utility>

#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

using engine::Vector2;
using engine::Vector3;

void UIMoveAnimation::Awake() {
    rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    if (!rectTrans) {
        engine::Debug::LogWarning("UIMoveAnimation on '" + name() + "' needs a RectTransform");
        return;
    }
    initPos_ = rectTrans->anchoredPosition();
    initScale_ = rectTrans->localScale();
}

void UIMoveAnimation::Init() {
    if (!rectTrans) return;
    rectTrans->SetAnchoredPosition(initPos_);
    rectTrans->SetLocalScale(initScale_);
}

void UIMoveAnimation::SetMoveDirection(bool moveToRight) {
    // Sets the sign instead of flipping it, so repeated calls agree: -30 with moveToRight gives
    // 30, and a second call leaves it at 30.
    deltaPos.x = moveToRight ? std::fabs(deltaPos.x) : -std::fabs(deltaPos.x);
}

bool UIMoveAnimation::CheckInitState() {
    return rectTrans && engine::Approximately(rectTrans->anchoredPosition(), initPos_);
}

void UIMoveAnimation::StartAnimationWithAdditionalCurve(
    bool xAxis, std::optional<engine::AnimationCurve> axisCurve, Action endAction) {
    // On an inactive element nothing starts: `animating` keeps its value and endAction is dropped
    // without being called.
    if (!gameObject()->activeInHierarchy()) return;
    animating = true;
    MonoBehaviourExtensions::SafeStartCoroutine(
        this, animateRoutine,
        AdditionalCurveRoutine(xAxis, std::move(axisCurve), std::move(endAction)));
}

engine::Routine UIMoveAnimation::AnimateRoutine(bool reverse, bool fromCurState, Action endAction) {
    // Read before the first wait, so that Finish receives the generation this play began with and
    // not a later one.
    const int start = generation();
    engine::RectTransform* rt = rectTrans.get();
    if (!rt) co_return;
    Vector2 from = StartPos();
    // With initPos_ x 100, deltaPos x 30 and `moveToInitPos`, the move runs from 70 to 100; in
    // reverse it runs from 100 to 70 with a step of -30.
    Vector2 to = from + deltaPos;
    Vector2 step = deltaPos;
    if (reverse) {
        std::swap(from, to);
        step = -deltaPos;
    }
    if (fromCurState) from = rt->anchoredPosition();
    rt->SetAnchoredPosition(from);
    if (delayTime != 0) {
        if (!reverse && hideUntilDelay) rt->SetLocalScale({0, 0, 0});
        co_await Delay(delayTime);
        rt->SetLocalScale(initScale_);
    }
    // An `animTime` of 0 skips the loop, which also avoids the division, and the element jumps to
    // its end.
    for (float elapsed = 0; elapsed < animTime; elapsed += FrameTime()) {
        const float w = Evaluate(animCurve, elapsed / animTime);
        rt->SetAnchoredPosition(from + step * w);
        co_await engine::NextFrame();
    }
    // The loop stops before the full time is reached, and a curve need not end at 1, so the end
    // position is written explicitly.
    rt->SetAnchoredPosition(to);
    Finish(start, endAction);
}

engine::Routine UIMoveAnimation::AdditionalCurveRoutine(
    bool xAxis, std::optional<engine::AnimationCurve> axisCurve, Action endAction) {
    const int start = generation();
    engine::RectTransform* rt = rectTrans.get();
    if (!rt) co_return;
    if (delayTime != 0) {
        co_await Delay(delayTime);
        rt->SetLocalScale(initScale_);
    }
    // Worked out after the delay, so changes made to deltaPos or the initial position during the
    // wait still count.
    const Vector2 from = StartPos();
    const Vector2 to = from + deltaPos;
    const Vector2 step = deltaPos;
    for (float elapsed = 0; elapsed < animTime; elapsed += FrameTime()) {
        const float u = elapsed / animTime;
        const float c = Evaluate(animCurve, u);
        const float d = Evaluate(axisCurve, u);
        // With `xAxis`, a start of (0, 0), a step of (100, 40), d 0.25 and c 0.5, the position is
        // (25, 20).
        rt->SetAnchoredPosition(xAxis ? Vector2(from.x + step.x * d, from.y + step.y * c)
                                      : Vector2(from.x + step.x * c, from.y + step.y * d));
        co_await engine::NextFrame();
    }
    rt->SetAnchoredPosition(to);
    Finish(start, endAction);
}

}  // namespace tarnwick
