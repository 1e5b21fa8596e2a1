#pragma once
// The state machine an Animator plays: states with their motion (one clip, or clips blended on a
// float parameter at increasing thresholds), float parameters with defaults, and triggers that
// reach a state from any state. Built by content; shared by every animator that plays it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

struct BlendMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    // One entry plays that clip; more are blended on `blendParameter` by their thresholds.
    std::vector<BlendMotion> motions;
    std::string blendParameter;
};

struct AnimatorFloat {
    std::string name;
    float defaultValue = 0;
};

// Trigger `trigger` goes to state `state` from any state.
struct AnyStateTransition {
    std::string trigger;
    std::string state;
};

class AnimatorController {
public:
    std::vector<AnimatorState> states;  // the first is the default state
    std::vector<AnimatorFloat> floats;
    std::vector<AnyStateTransition> transitions;
    float transitionDuration = 0.1f;  // seconds of cross-fade into a state

    int StateIndex(std::string_view name) const;
    int FloatIndex(std::string_view name) const;
    int TransitionIndex(std::string_view trigger) const;
    // Every track of every motion's clip, state by state and motion by motion: the order in
    // which the animated bones are first met.
    template <class F>
    void ForEachTrack(F&& f) const {
        for (const AnimatorState& s : states)
            for (const BlendMotion& m : s.motions)
                if (m.clip)
                    for (const BoneTrack& t : m.clip->tracks)
                        f(t);
    }
};

}  // namespace engine
