#include "engine/animation/animator_controller.h"

#include <algorithm>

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

std::vector<std::string> AnimatorController::Bones() const {
    std::vector<std::string> bones;
    for (const AnimatorState& s : states)
        for (const BlendMotion& m : s.motions) {
            if (!m.clip) continue;
            for (const BoneTrack& t : m.clip->tracks)
                if (std::find(bones.begin(), bones.end(), t.bone) == bones.end())
                    bones.push_back(t.bone);
        }
    return bones;
}

}  // namespace engine
