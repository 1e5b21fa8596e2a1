/*
 * Flips a canvas group's alpha between 0 and 1 at a fixed interval until the routine is stopped;
 * the end action is not used.
 */
#include "library/animation/ui_blink_animation.h"

#include <algorithm>

namespace tarnwick {

void UIBlinkAnimation::Awake() {
    canvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    canvasGroup->SetAlpha(1);
}

engine::Routine UIBlinkAnimation::AnimateRoutine(bool /*reverse*/, bool fromCurState,
                                                 Action /*endAction*/) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) co_return;
    group->SetAlpha(fromCurState           ? std::max(group->alpha(), 0.f)
                    : startFromTransparent ? 0.f
                                           : 1.f);
    if (delayTime != 0) co_await Delay(delayTime);
    for (;;) {
        co_await Delay(intervalTime);
        // An alpha of 0.4 kept by fromCurState drops to 0 first, then alternates with 1.
        group->SetAlpha(group->alpha() == 0 ? 1.f : 0.f);
    }
}

}  // namespace tarnwick
