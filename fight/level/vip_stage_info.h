#pragma once
// The several-enemy layout of a stage: what each enemy holds and the pose it fights in. The
// poses are the recorders among the component's children, in scene order; their number is the
// number of enemies placed.

#include <vector>

#include "engine/core/component.h"
#include "fight/level/stage_records.h"
#include "fight/posing/pose_editor.h"

namespace fight {

class VipStageInfo : public engine::Behaviour {
public:
    std::vector<WeaponTypePair> weaponTypePairs;

    void Awake() override;

    const std::vector<WeaponTypePair>& GetWeaponTypePairs() const { return weaponTypePairs; }
    const std::vector<engine::Ref<PoseEditor>>& GetEnemyPoses() const { return enemyPoses_; }
    // The pair of enemy i; the record's default (empty hands) past the configured ones.
    WeaponTypePair PairAt(size_t i) const;

private:
    std::vector<engine::Ref<PoseEditor>> enemyPoses_;
};

}  // namespace fight
