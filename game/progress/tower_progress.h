#pragma once
// The tower progress of a won tower stage as the result screen shows it: the marks of the parts
// broken before and now, the picture of the tower, and the saved count moved on by the shot
// (two parts for a perfect one). A finished tower starts the count again on the next tower.

#include "game/progress/tower_content.h"
#include "game/progress/tower_progress_bar.h"

namespace game {

struct TowerProgressStep {
    int brokenBefore = 0;
    int brokenAfter = 0;  // before the count starts again
    int tower = 0;
    bool completed = false;  // the chest opens
};

class TowerProgress {
public:
    static constexpr int kParts = TowerProgressBar::kParts;

    // Either widget may be missing; the saved count moves on all the same.
    static TowerProgressStep Advance(bool perfect, TowerProgressBar* bar, TowerContent* content);
};

}  // namespace game
