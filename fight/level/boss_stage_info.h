#pragma once
// The boss rounds of a boss stage: the boss's pose in round r at index r - 1, and the camera
// moves, index r - 1 played at the introduction of round r and index r after a hit in round r.
// Both lists are the components among its children, in scene order.

#include <vector>

#include "engine/core/component.h"
#include "fight/level/chasing_camera_unit_sequence.h"
#include "fight/posing/pose_editor.h"

namespace fight {

class BossStageInfo : public engine::Behaviour {
public:
    void Awake() override;

    const std::vector<engine::Ref<PoseEditor>>& GetBossPoses() const { return bossPoses_; }
    const std::vector<engine::Ref<ChasingCameraUnitSequence>>& GetBossSequences() const {
        return bossSequences_;
    }
    // Null past the end of the lists.
    PoseEditor* PoseAt(int index) const;
    ChasingCameraUnitSequence* SequenceAt(int index) const;

private:
    std::vector<engine::Ref<PoseEditor>> bossPoses_;
    std::vector<engine::Ref<ChasingCameraUnitSequence>> bossSequences_;
};

}  // namespace fight
