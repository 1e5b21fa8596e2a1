#pragma once
// The stick figure's animator states, from the clips tools/clip_gen writes to
// assets/animation/stick_figure.clip: Idle (default), Run (five variants blended on "RunType"
// 0-4), Jump, Death, Dance, BackJump, Cry and Sitdown, each reached by the trigger of its name
// from any state. Loaded once per engine; a missing clip leaves its state still, with a warning.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace content {

class StickFigureAnimator {
public:
    static constexpr const char* kClipFile = "animation/stick_figure.clip";
    static constexpr const char* kRunType = "RunType";

    // The states of the current engine's stick figures (the same object for every fighter).
    static std::shared_ptr<const engine::AnimatorController> Controller();
    // The states over the given clips.
    static std::shared_ptr<engine::AnimatorController> Build(
        const std::vector<engine::AnimationClip>& clips);
    static const std::vector<std::string>& Triggers();
};

}  // namespace content
