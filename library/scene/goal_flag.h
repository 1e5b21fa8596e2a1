#pragma once
// A stack of physics blocks and pillars that can be reset in place and blown apart.

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"

namespace tarnwick {

class GoalFlag : public engine::Behaviour {
public:
    // Scene settings, set before the flag wakes.
    engine::Ref<engine::Transform> blockParent;
    std::vector<engine::Ref<engine::Rigidbody>> pillars;

    void Awake() override;
    // Every block, then every pillar: kinematic, back at its first local position, unrotated.
    void Init();
    // Every block, then every pillar: free, and pushed by an explosion in front of the flag.
    void Touch();
    // Init, 3 seconds of game time, Touch. Nothing starts it on its own.
    engine::Routine TestRoutine();

    const std::vector<engine::Ref<engine::Rigidbody>>& blocks() const { return blocks_; }

private:
    void ForEachBody(const std::function<void(engine::Rigidbody&, engine::Vector3)>& f);
    std::vector<engine::Ref<engine::Rigidbody>> blocks_;
    std::vector<engine::Vector3> blockInitPositions_;
    std::vector<engine::Vector3> pillarInitPositions_;
};

}  // namespace tarnwick
