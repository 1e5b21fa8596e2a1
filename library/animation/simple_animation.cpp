/*
 * Starts and clocks the transform animations: a start passes the active check, sets the flag and
 * hands the member's routine to the single slot, and a routine that runs to its end reports back
 * through Finish.
 */
#include "library/animation/simple_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

void SimpleAnimation::Awake() {
    trans_ = transform();
}

void SimpleAnimation::OnEnable() {
    if (AnimateOnEnable) StartAnimation();
}

void SimpleAnimation::StartAnimation(bool reverse, Action endAction) {
    if (!gameObject()->activeInHierarchy()) return;
    StartInSlot(AnimateRoutine(reverse, std::move(endAction)));
}

void SimpleAnimation::StartInSlot(engine::Routine routine) {
    if (!gameObject()->activeInHierarchy()) return;
    animating_ = true;
    MonoBehaviourExtensions::SafeStartCoroutine(this, animateRoutine_, std::move(routine));
}

float SimpleAnimation::FrameTime() const {
    return UseRealTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void SimpleAnimation::Finish(const Action& endAction) {
    // The end action runs while Animating still reads true.
    if (endAction) endAction();
    animating_ = false;
}

}  // namespace tarnwick
