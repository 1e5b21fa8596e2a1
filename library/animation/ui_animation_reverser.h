#pragma once
// Plays a set of UI animations backwards, or stops them by hiding and showing their elements
// (which restarts forward those that animate on enable).

#include <vector>

#include "library/animation/ui_animation.h"

namespace tarnwick {

class UIAnimationReverser : public engine::Behaviour {
public:
    std::vector<engine::Ref<UIAnimation>> animations;

    void StartAnimation();
    void StopAnimation();
};

}  // namespace tarnwick
