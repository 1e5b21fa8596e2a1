/*
 * Keeps the skin row and the free-skin offer in step with the saved skin states. Setup collects
 * the locked skins and refreshes the tiles; Show scrolls the row and, if that list is not empty,
 * starts a routine that waits for an ad. A finished ad unlocks a random locked skin, selects it
 * and runs Setup and Show again. Setup must come before Show, which relies on the list being
 * current.
 */
#include "game/popups/skin_popup.h"

#include <algorithm>

#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"
#include "game/shop/ad_button.h"
#include "game/shop/skin_panel.h"

namespace game {

// Skin numbers run from 0 to this count minus one, so the number of character images decides which
// saved states are looked at.
int SkinPopup::SkinCount() {
    return static_cast<int>(ResourceManager::GetCharacterImages().size());
}

void SkinPopup::Awake() {
    if (freeButton) freeButton->onClick.Add([this] { ShowFreeSkinAd(); });
    if (freeOfflineButton) freeOfflineButton->onClick.Add([this] { OnClickFreeOffline(); });
    if (closeButton) closeButton->onClick.Add([this] { onClose.Invoke(); });
}

void SkinPopup::Setup() {
    lockedSkins.clear();
    for (int i = 0; i < SkinCount(); ++i) {
        if (PlayerPrefsManager::GetSkinState(i) != LockState::Unlock) lockedSkins.push_back(i);
    }
    RefreshPanels();
}

void SkinPopup::RefreshPanels() {
    for (size_t i = 0; i < panels.size(); ++i) {
        // A tile's position in the list is its skin number, so reordering panels changes what each
        // one stands for.
        if (panels[i]) panels[i]->Setup(static_cast<int>(i));
    }
}

void SkinPopup::Show() {
    // The spacing is measured from the first two tiles only while it is 0; a value set beforehand
    // or measured earlier is kept.
    if (panelSpacing == 0 && panels.size() > 1 && panels[0] && panels[1]) {
        panelSpacing =
            panels[1]->transform()->localPosition().x - panels[0]->transform()->localPosition().x;
    }
    if (panelParent) {
        // A negative selection, the default look, scrolls to the first tile.
        const float selected =
            static_cast<float>(std::max(PlayerPrefsManager::GetSelectedSkin(), 0));
        const engine::Vector2 at = panelParent->anchoredPosition();
        // The row moves left by one spacing per skin: with spacing 300 and skin 2 selected, x
        // becomes -600.
        panelParent->SetAnchoredPosition({-(panelSpacing * selected), at.y});
    }
    gameObject()->SetActive(true);
    // Both start hidden, so when nothing is locked no offer appears.
    if (freeButton) freeButton->gameObject()->SetActive(false);
    if (freeOfflineButton) freeOfflineButton->gameObject()->SetActive(false);
    if (!lockedSkins.empty()) {
        // Ends the wait of an earlier Show, so only one routine switches the buttons. It stops
        // every other coroutine of this popup too.
        StopAllCoroutines();
        StartCoroutine(WaitAdRoutine());
    }
}

// Shows the offline button while it checks for an ad each frame, then swaps it for the free
// button. The placement is read anew on each check.
engine::Routine SkinPopup::WaitAdRoutine() {
    if (freeOfflineButton) freeOfflineButton->gameObject()->SetActive(true);
    while (!AdButton::AdAvailable(placement))
        co_await engine::NextFrame();
    if (freeButton) freeButton->gameObject()->SetActive(true);
    if (freeOfflineButton) freeOfflineButton->gameObject()->SetActive(false);
}

void SkinPopup::ShowFreeSkinAd() {
    AdButton::AskForAd(this, placement, [this] { OnFinishAd(); });
}

void SkinPopup::OnFinishAd() {
    // Drawn among the skins locked now: a skin bought since the last Setup is not drawn again.
    std::vector<int> locked;
    for (int i = 0; i < SkinCount(); ++i) {
        if (PlayerPrefsManager::GetSkinState(i) != LockState::Unlock) locked.push_back(i);
    }
    if (locked.empty()) {
        engine::Debug::Log("SkinPopup.OnFinishAd: every skin is already unlocked");
        // Nothing to give, but the list and tiles were evidently out of date, so they are
        // refreshed.
        Setup();
        return;
    }
    // The draw picks a position in the list, not a skin number: with locked skins 1, 4 and 6,
    // position 2 gives skin 6.
    const int skin =
        locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    engine::Debug::Log("SkinPopup.OnFinishAd. index:" + std::to_string(skin));
    // Both values are saved before Setup and Show, which read them back to refresh the tiles and
    // scroll to the new skin.
    PlayerPrefsManager::SetSkinState(skin, LockState::Unlock);
    PlayerPrefsManager::SetSelectedSkin(skin);
    WearCostume(skin);
    Setup();
    Show();
}

void SkinPopup::OnClickFreeOffline() {
    AdButton::ShowAdCaution();
}

void SkinPopup::WearCostume(int skin) const {
    if (wearCostume) wearCostume(skin);
}

}  // namespace game
