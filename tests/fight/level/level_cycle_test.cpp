/*
 * Checks the arithmetic that turns a level number into a stage: its type, its place in a repeating
 * cycle of 11, its template and its flags. The functions are static and need no engine, so the
 * tests compare plain values. One test follows a table of levels, one counts the stages of the
 * first cycle, and one covers numbers out of range.
 */
#include "fight/level/stage_type.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fight::LevelCycle;
using fight::StageType;

// The worked table with 12 normal templates and 2 of each other kind.
struct Row {
    int level;
    // Both count from 0, and level = cycle * 11 + position + 1. Level 23 is therefore cycle 2,
    // position 0.
    int cycle, position;
    StageType type;
    // The index among the cycle's normal stages, -1 for other types. Position 9 has slot 7,
    // because the bonus at 3 and the VIP stage at 8 are not counted.
    int slot;
    int stageOrder;  // 0: not written
    // For normal stages the raw number is cycle * 8 + slot, for the others it is the cycle. The
    // index is the raw number wrapped to the list's length: level 23 gives 16, and 16 modulo 12 is
    // 4.
    int rawTemplate, templateIndex;
    bool tower, ambience;
    const char* music;
};

int CountFor(StageType type) {
    return type == StageType::Normal ? 12 : 2;
}

TEST(LevelCycleTest, TheWorkedTableOfLevels) {
    const Row rows[] = {
        {1, 0, 0, StageType::Normal, 0, 1, 0, 0, false, true, "musicloop"},
        {2, 0, 1, StageType::Normal, 1, 2, 1, 1, false, true, "musicloop"},
        {3, 0, 2, StageType::Normal, 2, 3, 2, 2, false, true, "musicloop"},
        {4, 0, 3, StageType::Bonus, -1, 0, 0, 0, false, false, "musicloop"},
        {5, 0, 4, StageType::Normal, 3, 4, 3, 3, true, true, "musicloop"},
        {9, 0, 8, StageType::Vip, -1, 0, 0, 0, false, false, "musicloop"},
        {10, 0, 9, StageType::Normal, 7, 8, 7, 7, true, false, "musicloop"},
        {11, 0, 10, StageType::Boss, -1, 8, 0, 0, false, false, "BossMusic"},
        {12, 1, 0, StageType::Normal, 0, 9, 8, 8, false, false, "musicloop"},
        {15, 1, 3, StageType::Bonus, -1, 0, 1, 1, false, false, "musicloop"},
        {22, 1, 10, StageType::Boss, -1, 16, 1, 1, false, false, "BossMusic"},
        {23, 2, 0, StageType::Normal, 0, 17, 16, 4, false, false, "musicloop"},
        {34, 3, 0, StageType::Normal, 0, 25, 24, 0, false, true, "musicloop"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        // -1 is no valid result, so an output that is not written shows up.
        int c = -1, p = -1;
        EXPECT_EQ(LevelCycle::GetStageType(r.level, c, p), r.type);
        EXPECT_EQ(c, r.cycle);
        EXPECT_EQ(p, r.position);
        const auto info = LevelCycle::Describe(r.level, CountFor(r.type));
        EXPECT_EQ(info.type, r.type);
        EXPECT_EQ(info.slot, r.slot);
        EXPECT_EQ(info.stageOrder, r.stageOrder);
        EXPECT_EQ(info.rawTemplate, r.rawTemplate);
        EXPECT_EQ(info.templateIndex, r.templateIndex);
        EXPECT_EQ(info.towerStage, r.tower);
        EXPECT_EQ(info.ambience, r.ambience);
        EXPECT_STREQ(info.music, r.music);
    }
}

TEST(LevelCycleTest, OneCycleHoldsEightNormalStagesAndOneOfEachOther) {
    int normal = 0, bonus = 0, vip = 0, boss = 0, towers = 0;
    for (int level = 1; level <= 11; ++level) {
        const auto info = LevelCycle::Describe(level, 12);
        normal += info.type == StageType::Normal;
        bonus += info.type == StageType::Bonus;
        vip += info.type == StageType::Vip;
        boss += info.type == StageType::Boss;
        towers += info.towerStage;
        if (info.type == StageType::Normal) {
            // `normal` has already been raised for this level, so the slots must run from 0 to 7
            // without a gap.
            EXPECT_EQ(info.slot, normal - 1);
        }
    }
    EXPECT_EQ(normal, 8);
    EXPECT_EQ(bonus, 1);
    EXPECT_EQ(vip, 1);
    EXPECT_EQ(boss, 1);
    EXPECT_EQ(towers, 2);
}

TEST(LevelCycleTest, BadNumbersFallBackToSafeValues) {
    // A damaged saved stage number counts as level 1 rather than a negative position.
    for (int level : {0, -5, -11}) {
        int c = -1, p = -1;
        EXPECT_EQ(LevelCycle::GetStageType(level, c, p), StageType::Normal);
        EXPECT_EQ(c, 0);
        EXPECT_EQ(p, 0);
    }
    // An empty template list builds nothing.
    EXPECT_EQ(LevelCycle::Describe(1, 0).templateIndex, -1);
    // Level 1 has ambience when templates exist, as the table shows; with an empty list the flag
    // must be off too.
    EXPECT_FALSE(LevelCycle::Describe(1, 0).ambience);
    // In C++ -3 % 4 is -3, so a plain remainder would be negative; wrapping into 0 to 3 gives 1.
    EXPECT_EQ(LevelCycle::Wrap(-3, 4), 1);
    EXPECT_EQ(LevelCycle::SlotOf(11), -1);
}

}  // namespace
