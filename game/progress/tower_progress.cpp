/*
 * Moves the saved tower count on by one won stage and has the widgets draw it. The bar gets the
 * count from before the shot, the picture the count after it.
 */
#include "game/progress/tower_progress.h"

#include "engine/core/saturating.h"
#include "fight/data/player_prefs_manager.h"

namespace game {

TowerProgressStep TowerProgress::Advance(bool perfect, TowerProgressBar* bar,
                                         TowerContent* content) {
    TowerProgressStep step;
    step.brokenBefore = PlayerPrefsManager::GetTowerBreakNum();
    step.tower = PlayerPrefsManager::GetTowerNum();
    if (bar) bar->ShowProgress(step.brokenBefore, perfect);
    step.brokenAfter = step.brokenBefore + (perfect ? 2 : 1);
    PlayerPrefsManager::SetTowerBreakNum(step.brokenAfter);
    if (content) content->ShowTower(step.tower, step.brokenAfter);
    // A perfect shot can pass kParts by one; the surplus is dropped and the next tower starts at
    // 0. The returned step keeps the finished tower's numbers.
    if (step.brokenAfter >= kParts) {
        step.completed = true;
        PlayerPrefsManager::SetTowerBreakNum(0);
        PlayerPrefsManager::SetTowerNum(engine::SaturatingAdd(step.tower, 1));
    }
    return step;
}

}  // namespace game
