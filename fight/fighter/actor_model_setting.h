#pragma once
// Prepares a fighter's model for posing: colliders on the bones, chain solvers and the neck's
// look solver wired to the "Targets" and "Poles" objects beside the model, the hand-end bones
// and an Animator on the model. It sits on the model object and runs when validated with its
// one-shot `setting` switch on (content does that once when it builds a fighter). Bones are
// found depth-first, node first, the first match winning; a missing bone is logged and skipped,
// and colliders or solvers a bone already has are reused.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace fight {

class ActorModelSetting : public engine::Component {
public:
    bool setting = false;
    float rootColRadius = 0.15f;
    engine::Vector3 spineColSize{0.3f, 0.1f, 0.35f};
    engine::Vector3 chestColSize{0.15f, 0.1f, 0.35f};
    float headColRadius = 0.12f;
    engine::Vector3 legColCenter{0.2f, 0, 0};
    engine::Vector3 legColSize{0.4f, 0.1f, 0.25f};
    engine::Vector3 footColCenter{0.03f, 0, 0};
    float footColRadius = 0.1f;
    float wristColRadius = 0.1f;
    engine::Vector3 handLocalPos{0.115f, -0.032f, -0.02f};
    engine::Vector3 handChildLocalPos{0, -0.203f, 0};

    // The children of "Targets" and "Poles", taken once.
    std::vector<engine::Ref<engine::Transform>> targetList;
    std::vector<engine::Ref<engine::Transform>> poleList;

    static constexpr int kTargetCount = 8;
    static constexpr int kPoleCount = 4;

    // Runs the set-up when `setting` is on (and turns it off).
    void OnValidate();

    // Depth-first from `current`, the node itself first.
    static engine::Transform* SearchHierarchyForBone(engine::Transform* current,
                                                     std::string_view name);

private:
    void Setting();
    bool listsTaken_ = false;
};

}  // namespace fight
