/*
 * Hides every tower's root, then shows the wanted one with its broken parts and turns the widget
 * on. An index outside the list logs a warning and leaves the widget on with no tower in it.
 */
#include "game/progress/tower_content.h"

#include <string>

namespace game {

void TowerContent::ShowTower(int towerIndex, int brokenParts) {
    for (auto& item : items)
        if (item.Root) item.Root->SetActive(false);
    if (towerIndex < 0 || towerIndex >= static_cast<int>(items.size())) {
        engine::Debug::LogWarning("TowerContent: no tower " + std::to_string(towerIndex) +
                                  " among " + std::to_string(items.size()));
        gameObject()->SetActive(true);
        return;
    }
    TowerContentItem& item = items[towerIndex];
    if (item.Root) item.Root->SetActive(true);
    // Sets each part both ways, so parts left on by an earlier call go off: with brokenParts 2,
    // only parts 0 and 1 show.
    for (int i = 0; i < static_cast<int>(item.Parts.size()); ++i)
        if (item.Parts[i]) item.Parts[i]->SetActive(i < brokenParts);
    gameObject()->SetActive(true);
}

}  // namespace game
