/*
 * Gathers poses and camera moves from the children in Awake and answers them by index; before
 * Awake the lookups give null.
 */
#include "fight/level/boss_stage_info.h"

#include "engine/core/core.h"

namespace fight {

void BossStageInfo::Awake() {
    bossPoses_.clear();
    bossSequences_.clear();
    for (PoseEditor* pose : GetComponentsInChildren<PoseEditor>(true))
        bossPoses_.emplace_back(pose);
    for (ChasingCameraUnitSequence* s : GetComponentsInChildren<ChasingCameraUnitSequence>(true))
        bossSequences_.emplace_back(s);
}

// The sign is tested before the cast, since -1 as size_t would be a huge number. With 3 poses, 0
// to 2 are valid.
PoseEditor* BossStageInfo::PoseAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < bossPoses_.size()
               ? bossPoses_[static_cast<size_t>(index)].get()
               : nullptr;
}

ChasingCameraUnitSequence* BossStageInfo::SequenceAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < bossSequences_.size()
               ? bossSequences_[static_cast<size_t>(index)].get()
               : nullptr;
}

}  // namespace fight
