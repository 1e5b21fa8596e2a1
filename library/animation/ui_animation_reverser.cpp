/*
 * Passes one command on to each listed animation, skipping empty references.
 */
#include "library/animation/ui_animation_reverser.h"

namespace tarnwick {

void UIAnimationReverser::StartAnimation() {
    for (const auto& animation : animations) {
        if (animation) animation->StartAnimation(true, false);
    }
}

void UIAnimationReverser::StopAnimation() {
    for (const auto& animation : animations) {
        if (!animation) continue;
        engine::GameObject* element = animation->gameObject();
        // Hiding stops the routine where it stands; showing the element again triggers OnEnable.
        element->SetActive(false);
        element->SetActive(true);
    }
}

}  // namespace tarnwick
