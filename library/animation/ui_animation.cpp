/*
 * Starts UI animations and numbers the starts, so that a finishing routine can tell whether it is
 * still the latest.
 */
#include "library/animation/ui_animation.h"

#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

void UIAnimation::OnEnable() {
    if (animateOnEnable) StartAnimation();
}

void UIAnimation::StartAnimation(bool reverse, bool fromCurState, Action endAction) {
    if (!gameObject()->activeInHierarchy()) return;
    animating = true;
    ++generation_;
    MonoBehaviourExtensions::SafeStartCoroutine(
        this, animateRoutine, AnimateRoutine(reverse, fromCurState, std::move(endAction)));
}

void UIAnimation::Finish(int startGeneration, const Action& endAction) {
    if (endAction) endAction();
    // If the end action started the animation again, generation_ went from, say, 4 to 5, and run 4
    // leaves the flag set.
    if (startGeneration == generation_) animating = false;
}

float UIAnimation::FrameTime() const {
    return useRealTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

}  // namespace tarnwick
