#pragma once
// A pose recorder: one pose of a fighter's IK targets, recorded from a fighter or applied to
// one, at once or as a short blend. Entry 0 is the local position of the body control's `Part`;
// entry i is the local position of child i - 1 of the fighter's "Model"/"Targets" object, so a
// full pose of the rig has nine entries.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
}

namespace fight {

class PosableActor;

class PoseEditor : public engine::Behaviour {
public:
    std::vector<engine::Vector3> positions;
    bool footRotation = false;  // on: the feet keep their own rotation in this pose
    std::vector<engine::Vector3> startPositions;
    engine::Ref<engine::Transform> targets;

    // The fighter's "Model"/"Targets" object, or null.
    static engine::Transform* TargetsOf(const PosableActor* fighter);

    // A fighter of null means the one among the recorder's parents.
    void RecordPose(PosableActor* fighter = nullptr);
    void ApplyPose(PosableActor* fighter, bool animated, float time,
                   std::function<void()> callback = {});

private:
    PosableActor* Resolve(PosableActor* fighter) const;
    engine::Routine Animate(engine::Ref<PosableActor> fighter, float time,
                            std::function<void()> callback);
    void LerpTargets(float t, std::initializer_list<int> indexes);
    void WarnIfMismatched(size_t targetCount) const;
};

}  // namespace fight
