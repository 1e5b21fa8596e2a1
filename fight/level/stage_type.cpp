/*
 * Turns a level number into its place in the repeating cycle and the template, order number and
 * music that follow from it. Describe is the full path: GetStageType splits the number, SlotOf and
 * IsTowerPosition classify the position, and Wrap fits the raw index to the list.
 */
#include "fight/level/stage_type.h"

namespace fight {

StageType LevelCycle::GetStageType(int level, int& cycle, int& position) {
    if (level < 1) level = 1;
    // Level 15 gives cycle 1 and position 3, a bonus stage.
    cycle = (level - 1) / kCycleLength;
    position = (level - 1) % kCycleLength;
    switch (position) {
        case 3:
            return StageType::Bonus;
        case 8:
            return StageType::Vip;
        case 10:
            return StageType::Boss;
        default:
            return StageType::Normal;
    }
}

int LevelCycle::SlotOf(int position) {
    // The -1 entries must match the positions GetStageType gives to other kinds, or a normal stage
    // would get slot -1.
    static constexpr int kSlots[kCycleLength] = {0, 1, 2, -1, 3, 4, 5, 6, -1, 7, -1};
    return position >= 0 && position < kCycleLength ? kSlots[position] : -1;
}

bool LevelCycle::IsTowerPosition(int position) {
    return position == 4 || position == 9;
}

int LevelCycle::Wrap(int index, int count) {
    if (count <= 0) return -1;
    // The remainder keeps the sign of `index`: -1 % 4 is -1, and adding 4 gives 3.
    const int i = index % count;
    return i < 0 ? i + count : i;
}

LevelCycleInfo LevelCycle::Describe(int level, int templateCount) {
    LevelCycleInfo info;
    info.type = GetStageType(level, info.cycle, info.position);
    info.slot = SlotOf(info.position);
    info.towerStage = IsTowerPosition(info.position);
    switch (info.type) {
        case StageType::Normal:
            // Level 13 has cycle 1 and slot 1, so rawTemplate is 9 and stageOrder 10; with 6
            // templates it wraps to 3 and ambience is on.
            info.rawTemplate = info.cycle * kNormalPerCycle + info.slot;
            info.stageOrder = info.rawTemplate + 1;
            break;
        case StageType::Boss:
            info.rawTemplate = info.cycle;
            info.stageOrder = info.cycle * kNormalPerCycle + kNormalPerCycle;
            info.music = "BossMusic";
            break;
        default:
            info.rawTemplate = info.cycle;
            break;
    }
    info.templateIndex = Wrap(info.rawTemplate, templateCount);
    info.ambience = info.type == StageType::Normal && info.templateIndex >= 0 &&
                    info.templateIndex < kAmbienceTemplates;
    return info;
}

}  // namespace fight
