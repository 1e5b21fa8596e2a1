/*
 * Draws the tower marks and resets the chest for each showing. ShowProgress clears all marks
 * before setting new ones and leaves the chest closed; OpenChest then only swaps the two chest
 * pictures.
 */
#include "game/progress/tower_progress_bar.h"

#include <algorithm>

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void TowerProgressBar::Awake() {
    // The resting place is taken once, before anything moves the chest; ShowProgress returns it
    // there.
    if (chest) chestHome = chest->anchoredPosition();
}

void TowerProgressBar::ShowProgress(int brokenBefore, bool perfect) {
    for (auto& mark : checks)
        SetShown(mark, false);
    for (auto& mark : nows)
        SetShown(mark, false);
    for (int i = 0; i < static_cast<int>(checks.size()) && i < brokenBefore; ++i)
        SetShown(checks[i], true);
    const int end = brokenBefore + (perfect ? 2 : 1);
    // Parts broken by this shot: with 1 broken before and a perfect shot, end is 3 and marks 1 and
    // 2 light up, as far as kParts allows.
    for (int i = std::max(brokenBefore, 0); i < end && i < kParts; ++i)
        if (i < static_cast<int>(nows.size())) SetShown(nows[i], true);
    if (chest) {
        chest->SetAnchoredPosition(chestHome);
        chest->SetLocalScale({1, 1, 1});
        chest->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(true);
    SetShown(chestClose, true);
    SetShown(chestOpen, false);
}

void TowerProgressBar::OpenChest() {
    SetShown(chestClose, false);
    SetShown(chestOpen, true);
}

}  // namespace game
