/*
 * Runs a canvas group's alpha between two values in legs of `animTime` seconds, all within one
 * coroutine. The direction flags choose the start and end alpha once, and each finished leg then
 * exchanges the two ends of the blend. A repeat count ends the loop at the end alpha; without one
 * it runs until something stops it.
 */
#include "library/animation/ui_fade_animation.h"

#include <algorithm>
#include <utility>

namespace tarnwick {

void UIFadeAnimation::Awake() {
    canvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    canvasGroup->SetAlpha(1);
}

engine::Routine UIFadeAnimation::AnimateRoutine(bool reverse, bool fromCurState, Action endAction) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) co_return;
    float startAlpha = startFromTransparent ? 0 : fadeOutValue;
    float endAlpha = startFromTransparent ? fadeOutValue : 0;
    if (reverse) std::swap(startAlpha, endAlpha);
    // Only what shows during the delay: the blend itself always begins at startAlpha.
    group->SetAlpha(fromCurState ? std::max(group->alpha(), 0.f) : startAlpha);
    if (delayTime != 0) co_await Delay(delayTime);
    if (animTime <= 0) {
        group->SetAlpha(endAlpha);
        // An endless fade has no end to report, so the action runs here only with a repeat count.
        if (repeatNum != 0 && endAction) endAction();
        co_return;
    }
    float fromAlpha = startAlpha;
    float toAlpha = endAlpha;
    int legs = 0;
    for (float elapsed = 0;; elapsed += FrameTime()) {
        group->SetAlpha(engine::Mathf::Lerp(fromAlpha, toAlpha, elapsed / animTime));
        if (elapsed > animTime) {
            // Only legs that arrive at endAlpha count. With repeatNum 2 the alpha goes start to
            // end, back, and to the end again: three legs, two counted.
            if (repeatNum != 0 && toAlpha == endAlpha && ++legs >= repeatNum) {
                if (endAction) endAction();
                co_return;
            }
            elapsed -= animTime;  // the overshoot carries into the next leg
            fromAlpha = fromAlpha == startAlpha ? endAlpha : startAlpha;
            toAlpha = toAlpha == startAlpha ? endAlpha : startAlpha;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace tarnwick
