/*
 * Finds states, float parameters and transitions by name in a linear search, giving the index of
 * the first match, or -1 when there is none, which callers must test before indexing.
 */
#include "engine/animation/animator_controller.h"

namespace engine {

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FloatIndex(std::string_view name) const {
    for (size_t i = 0; i < floats.size(); ++i)
        if (floats[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::TransitionIndex(std::string_view trigger) const {
    for (size_t i = 0; i < transitions.size(); ++i)
        if (transitions[i].trigger == trigger) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
