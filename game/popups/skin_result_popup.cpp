#include "game/popups/skin_result_popup.h"

#include <cstdio>

#include "fight/data/player_prefs_manager.h"
#include "game/shop/ad_button.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace game {

std::string SkinResultPopup::PlacementOf(int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string("get_skin") + digits;
}

void SkinResultPopup::Awake() {
    if (useItButton) useItButton->onClick.Add([this] { OnClickUseIt(); });
    if (useItOfflineButton) useItOfflineButton->onClick.Add([this] { OnClickUseItOffline(); });
    if (noThanksButton) noThanksButton->onClick.Add([this] { ClosePopup(); });
}

void SkinResultPopup::Setup(int index, std::shared_ptr<engine::Sprite> sprite) {
    skinIndex = index;
    if (skin && sprite) skin->SetSprite(std::move(sprite));
}

void SkinResultPopup::Show() {
    gameObject()->SetActive(true);
    onShown.Invoke(skinIndex);
    // No routine is stopped here: the delayed "no thanks" must survive the ad watch.
    if (noThanksButton) {
        noThanksButton->gameObject()->SetActive(false);
        tarnwick::MonoBehaviourExtensions::HandleActive(this, noThanksButton->gameObject(), true,
                                                        1.0f);
    }
    StartCoroutine(WaitAdRoutine());
}

engine::Routine SkinResultPopup::WaitAdRoutine() {
    if (useItButton) useItButton->gameObject()->SetActive(false);
    if (useItOfflineButton) useItOfflineButton->gameObject()->SetActive(true);
    while (!AdButton::AdAvailable(placement))
        co_await engine::NextFrame();
    if (useItButton) useItButton->gameObject()->SetActive(true);
    if (useItOfflineButton) useItOfflineButton->gameObject()->SetActive(false);
}

void SkinResultPopup::OnClickUseIt() {
    // The popup stays open: a cancelled or failed ad must leave "no thanks" to the player.
    placement = PlacementOf(skinIndex);
    AdButton::AskForAd(this, placement, [this] { OnFinishAd(); });
}

void SkinResultPopup::OnClickUseItOffline() {
    AdButton::ShowAdCaution();
}

void SkinResultPopup::OnFinishAd() {
    PlayerPrefsManager::SetSkinState(skinIndex, LockState::Unlock);
    PlayerPrefsManager::SetSelectedSkin(skinIndex);
    onFinishAd.Invoke();
    ClosePopup();
}

void SkinResultPopup::ClosePopup() {
    // Once only: an ad paying out after "no thanks" must not move the chain on a second time.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    onClose.Invoke();
}

}  // namespace game
