/*
 * Gathers the child pose recorders afresh in Awake and answers weapon lookups by enemy index, even
 * past the list's end.
 */
#include "fight/level/vip_stage_info.h"

#include "engine/core/core.h"

namespace fight {

void VipStageInfo::Awake() {
    enemyPoses_.clear();
    for (PoseEditor* pose : GetComponentsInChildren<PoseEditor>(true))
        enemyPoses_.emplace_back(pose);
}

WeaponTypePair VipStageInfo::PairAt(size_t i) const {
    return i < weaponTypePairs.size() ? weaponTypePairs[i] : WeaponTypePair{};
}

}  // namespace fight
