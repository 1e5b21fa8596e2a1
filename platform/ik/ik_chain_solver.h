#pragma once
// Chain solver of the IK stand-in, on the chain's end bone (the effector). It turns the end
// bone's `chainLength` nearest ancestors so that the end reaches `target`:
// - every solve starts from the rest local rotations taken when the solver woke, so the result
//   depends only on the targets and the parent pose, never on earlier frames;
// - two-bone chains solve exactly (law of cosines) in the plane of root, target and pole, with
//   the middle joint on the pole's side; without a pole they bend in their rest plane;
// - longer chains use FABRIK from the rest pose (fixed iteration count);
// - bone directions come from each bone's child position, lengths never change, and a target
//   out of reach lays the chain straight towards it;
// - only rotations are written, never positions.
// `endRotation` on gives the end bone the target's world rotation; off leaves its local rotation
// alone. A switched-off solver leaves its bones as they are. The IK pass (ik_system.h) runs the
// solvers after LateUpdate, parents before children.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace platform {

class IkChainSolver : public engine::Behaviour {
public:
    static constexpr int kIterations = 10;
    static constexpr float kTolerance = 1e-4f;

    int chainLength = 2;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> pole;  // none allowed
    bool endRotation = false;

    // Solves now, from the current pose of the chain's parent.
    void Solve();
    // Takes the current local rotations of the end bone's ancestors as the rest pose.
    void CaptureRest();
    // A new parent somewhere above: the rest pose is taken again only when the chain's own bones
    // changed. Moving the whole rig (a fighter put back in its place, carried by a catapult)
    // keeps it, or the rest would become whatever pose the rig had at that moment.
    void OnTransformParentChanged() override;
    // The bone `index` steps above the end bone (1: its parent), or null past the top.
    engine::Transform* ChainBone(int index) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void SolveTwoBone(engine::Transform* upper, engine::Transform* middle, engine::Vector3 goal);
    void SolveFabrik(const std::vector<engine::Transform*>& bones, engine::Vector3 goal);

    // Rest local rotations of the ancestors, parent first, and the ancestors they belong to.
    std::vector<engine::Quaternion> rest_;
    std::vector<const engine::Transform*> restBones_;
    std::vector<engine::Transform*> scratchBones_;
    std::vector<engine::Vector3> scratchPoints_;
    std::vector<float> scratchLengths_;
};

}  // namespace platform
