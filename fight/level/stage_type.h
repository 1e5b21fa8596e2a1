#pragma once
// The kind of a level and where a level number falls in the cycle of 11: eight normal stages
// (two of them followed by the catapult shot at a tower), a bonus, a VIP and a boss stage.
// Shared by the fight and the game flow; pure arithmetic, no scene.

#include <cstdint>

namespace fight {

enum class StageType : int32_t {
    None = -1,
    Normal = 0,
    Bonus = 1,
    Vip = 2,
    Boss = 3,
};

// Everything a level number decides before anything is built.
struct LevelCycleInfo {
    int cycle = 0;     // c = (N - 1) / 11
    int position = 0;  // p = (N - 1) mod 11
    StageType type = StageType::None;
    int slot = -1;            // the normal slot 0..7, -1 on other kinds
    bool towerStage = false;  // p 4 and 9
    // "NormalStageOrder" written at a rebuilding load: c*8 + s + 1 on Normal, c*8 + 8 on Boss,
    // 0 (not written) on Bonus and Vip.
    int stageOrder = 0;
    // The raw index into the kind's template list (c*8 + s for Normal, c otherwise) and the
    // wrapped one (-1 when the list is empty).
    int rawTemplate = 0;
    int templateIndex = -1;
    bool ambience = false;  // Normal with a built index below 4
    const char* music = "musicloop";
};

class LevelCycle {
public:
    static constexpr int kCycleLength = 11;
    static constexpr int kNormalPerCycle = 8;
    static constexpr int kAmbienceTemplates = 4;

    // A level below 1 counts as 1, so a damaged saved stage number cannot give a negative p.
    static StageType GetStageType(int level, int& cycle, int& position);
    // The normal slot of a cycle position, -1 for the bonus, VIP and boss positions.
    static int SlotOf(int position);
    static bool IsTowerPosition(int position);
    // `templateCount` is the length of the list the level's kind builds from.
    static LevelCycleInfo Describe(int level, int templateCount);
    // index mod count, never negative; -1 for an empty list.
    static int Wrap(int index, int count);
};

}  // namespace fight
