/*
 * Runs a skin tile on top of the saved player data. Awake finds the parts and hooks up the two
 * buttons, Setup copies the saved state into the fields and marks, and the press handlers write
 * changes back. Those handlers then ask the popup to refresh its panels, because each tile keeps
 * its own isLocked and isSelected, which go stale when another tile changes the selection.
 */
#include "game/shop/skin_panel.h"

#include "engine/core/parse_number.h"
#include "engine/ui/text.h"
#include "fight/data/player_prefs_manager.h"
#include "game/popups/skin_popup.h"
#include "game/shop/wallet.h"

namespace game {

namespace {

// Gives null for a missing child, so a tile with fewer parts still works; the users of these parts
// test for null.
engine::GameObject* Child(engine::Transform* t, int i) {
    return t && i < t->childCount() ? t->GetChild(i)->gameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

int SkinPanel::ParseCost(const std::string& text) {
    const std::optional<int> value = engine::ParseNumber<int>(text);
    // A price of 0 is accepted; "-5" falls back to kPrice.
    if (!value || *value < 0) {
        engine::Debug::LogWarning("SkinPanel: the price '" + text +
                                  "' is not a whole number; the tile counts " +
                                  std::to_string(kPrice));
        return kPrice;
    }
    return *value;
}

void SkinPanel::Awake() {
    engine::Transform* t = transform();
    if (!button) button = GetComponent<engine::Button>();
    if (engine::GameObject* picture = Child(t, 0)) {
        // Parts already assigned are kept; the search by position fills only the empty ones.
        if (!lockedView) lockedView = Child(picture->transform(), 1);
    }
    if (engine::GameObject* buy = Child(t, 1)) {
        if (!buyButton) buyButton = buy->GetComponent<engine::Button>();
        if (auto* text = buy->GetComponentInChildren<engine::Text>(true)) {
            cost = ParseCost(text->text());
        } else {
            engine::Debug::LogWarning("SkinPanel: no price text; the tile counts " +
                                      std::to_string(kPrice));
        }
    }
    if (!adLock) adLock = Child(t, 2);
    if (!selectedMark) selectedMark = Child(t, 3);
    if (!unselectedMark) unselectedMark = Child(t, 4);
    if (!noGoldMark) noGoldMark = Child(t, 5);
    if (!wallet) wallet = Wallet::Find();
    if (!popup) popup = GetComponentInParent<SkinPopup>(true);
    if (button) button->onClick.Add([this] { OnClickPanel(); });
    if (buyButton) buyButton->onClick.Add([this] { BuySkin(); });
}

// Must run again after the saved state changes, as isLocked is set nowhere else.
void SkinPanel::Setup(int skin) {
    index = skin;
    isLocked = PlayerPrefsManager::GetSkinState(index) != LockState::Unlock;
    isSelected = index == PlayerPrefsManager::GetSelectedSkin();
    gold = PlayerPrefsManager::GetGold();
    // Everything is hidden first, so a tile reused for another skin or state keeps no mark from
    // before; the branch below turns on only what applies.
    SetActive(lockedView, false);
    SetActive(adLock, false);
    SetActive(selectedMark, false);
    SetActive(unselectedMark, false);
    SetActive(noGoldMark, false);
    // The price belongs to a skin still for sale: an owned skin is never paid for twice.
    if (buyButton) buyButton->gameObject()->SetActive(isLocked);
    if (!isLocked) {
        SetActive(isSelected ? selectedMark : unselectedMark, true);
    } else {
        SetActive(lockedView, true);
        // Strictly less: gold equal to the cost leaves the mark hidden.
        SetActive(noGoldMark, gold < cost);
    }
}

// Three cases: a locked skin is only tried on, the selected one is taken off, and another owned
// one is put on.
void SkinPanel::OnClickPanel() {
    if (isLocked) {
        // A try-on: nothing is saved.
        if (popup) popup->WearCostume(index);
        return;
    }
    if (isSelected) {
        isSelected = false;
        // -1 stands for no skin; no tile with an index from 0 up matches it in Setup.
        PlayerPrefsManager::SetSelectedSkin(-1);
        if (popup) popup->WearCostume(-1);
    } else {
        isSelected = true;
        PlayerPrefsManager::SetSelectedSkin(index);
        if (popup) popup->WearCostume(index);
    }
    if (popup) popup->RefreshPanels();
}

void SkinPanel::BuySkin() {
    // Reads the stored gold rather than the `gold` field, which dates from the last Setup.
    const int stored = PlayerPrefsManager::GetGold();
    if (stored < kPrice) return;
    // Asks the saved state, not isLocked, so a second press before the next Setup takes no gold.
    // Nothing is written until both tests have passed.
    if (PlayerPrefsManager::GetSkinState(index) == LockState::Unlock) return;
    PlayerPrefsManager::SetGold(stored - kPrice);
    // Comes after SetGold, because the wallet shows the stored amount.
    if (wallet) wallet->Refresh(false, 0.2f);
    PlayerPrefsManager::SetSkinState(index, LockState::Unlock);
    isSelected = true;
    PlayerPrefsManager::SetSelectedSkin(index);
    if (popup) {
        popup->WearCostume(index);
        popup->RefreshPanels();
    }
}

}  // namespace game
