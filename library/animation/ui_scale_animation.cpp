/*
 * Blends an element's local scale across `deltaScale` in a coroutine, measured from the scale
 * captured in Awake. The settings can be copied between elements through GetInfo and SetInfo,
 * while each element keeps its own initial scale.
 */
#include "library/animation/ui_scale_animation.h"

#include <utility>

namespace tarnwick {

using engine::Vector3;

void UIScaleAnimation::Awake() {
    rectTrans = transform();
    initScale_ = rectTrans->localScale();
}

UIScaleAnimationInfo UIScaleAnimation::GetInfo() const {
    // Filled by position, so the order must match the fields of UIScaleAnimationInfo; exchanging
    // the two times would still compile. `hideUntilDelay` is not carried over.
    return {useRealTime, delayTime, animTime, scaleToInitScale, deltaScale, animCurve};
}

void UIScaleAnimation::SetInfo(const UIScaleAnimationInfo& info) {
    useRealTime = info.useRealTime;
    delayTime = info.delayTime;
    animTime = info.animTime;
    scaleToInitScale = info.scaleToInitScale;
    deltaScale = info.deltaScale;
    animCurve = info.animCurve;
}

bool UIScaleAnimation::CheckInitState() {
    return rectTrans && engine::Approximately(rectTrans->localScale(), initScale_);
}

engine::Routine UIScaleAnimation::AnimateRoutine(bool reverse, bool fromCurState,
                                                 Action endAction) {
    const int start = generation();
    engine::Transform* t = rectTrans.get();
    if (!t) co_return;
    if (delayTime != 0) {
        if (!reverse && hideUntilDelay) t->SetLocalScale({0, 0, 0});
        co_await Delay(delayTime);
        t->SetLocalScale(initScale_);
    }
    Vector3 from = scaleToInitScale ? initScale_ - deltaScale : initScale_;
    // With an initial scale of 1 and a delta of 0.2 the element grows from 1 to 1.2, or from 0.8
    // to 1 with `scaleToInitScale`. Reverse exchanges the two ends.
    Vector3 to = from + deltaScale;
    Vector3 step = deltaScale;
    if (reverse) {
        std::swap(from, to);
        step = -deltaScale;
    }
    if (fromCurState) from = t->localScale();
    for (float elapsed = 0; elapsed < animTime; elapsed += FrameTime()) {
        float w = elapsed / animTime;
        if (animCurve) {
            // Retraces the forward scales. If the curve is 0.5625 at 0.75, reverse play a quarter
            // of the way through gets 1 - 0.5625 = 0.4375 of the negative step, the same scale
            // that forward play shows at 0.75.
            w = reverse ? 1 - animCurve->Evaluate((animTime - elapsed) / animTime)
                        : animCurve->Evaluate(w);
        }
        t->SetLocalScale(from + step * w);
        co_await engine::NextFrame();
    }
    t->SetLocalScale(to);
    Finish(start, endAction);
}

}  // namespace tarnwick
