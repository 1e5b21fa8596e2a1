/*
 * Draws one shop tile from its lock state and turns clicks into events for the shop. SetPreset
 * fixes which weapon the tile stands for, and Setup then picks one look: owned, plain lock, reward
 * stage or ad. OnClick relies on what Setup left behind, reading the state and whether the ad
 * panel is active.
 */
#include "game/shop/weapon_shop_item.h"

#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"

namespace game {

namespace {
const engine::Color kOwned{1, 1, 1, 1};
const engine::Color kSilhouette{0, 0, 0, 1};

void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}
}  // namespace

void WeaponShopItem::OnCreate() {
    AdButton::OnCreate();
    placement = kPlacement;
}

void WeaponShopItem::SetPreset(int presetIndex) {
    index = presetIndex;
    const auto& images = ResourceManager::GetWeaponImages();
    if (weaponImage && index >= 0 && index < static_cast<int>(images.size()))
        weaponImage->SetSprite(images[static_cast<size_t>(index)]);
}

std::string WeaponShopItem::StageLabel(int rewardStage) {
    std::string label = unlockStageFormat;
    // Integer division groups the stages by five from stage 2 on: stage 7 gives (7 - 2) / 5 + 1 =
    // 2, so "2-2". The replaced length 3 is that of "{0}".
    const std::string value = std::to_string((rewardStage - 2) / 5 + 1) + "-2";
    label.replace(label.find("{0}"), 3, value);
    return label;
}

void WeaponShopItem::Setup(LockState lockState) {
    AdButton::Setup();
    state = lockState;
    SetActive(lockPanel, false);
    SetActive(adPanel, false);
    SetActive(stagePanel, false);
    SetActive(useMark, false);
    if (state == LockState::Unlock) {
        if (weaponImage) weaponImage->SetColor(kOwned);
        SetInteractable(true);
        SetActive(useMark, index == PlayerPrefsManager::GetSelectedWeaponPreset());
        return;
    }
    if (weaponImage) weaponImage->SetColor(kSilhouette);
    const auto& rewardStages = ResourceManager::GetWeaponRewardStages();
    const auto reward = rewardStages.find(index);
    if (reward == rewardStages.end()) {
        SetActive(lockPanel, true);
        SetInteractable(false);
        return;
    }
    const int stage = reward->second;
    // Reaching the reward stage is not enough; it must be passed. Stage 13 keeps its label while
    // the player is at 13 and turns into an ad at 14, whereas stage 7 is granted outright at 8.
    if (stage >= PlayerPrefsManager::GetStageNum()) {
        SetActive(stagePanel, true);
        if (stageText) stageText->SetText(StageLabel(stage));
        SetInteractable(true);
    } else if (stage <= 10) {
        // The early reward stage is behind the player: the preset is theirs.
        PlayerPrefsManager::SetWeaponState(index, LockState::Unlock);
        // The nested call takes the owned branch and returns there, so it goes no deeper.
        Setup(LockState::Unlock);
    } else {
        SetActive(adPanel, true);
        SetInteractable(true);
    }
}

void WeaponShopItem::OnClick() {
    if (state == LockState::Unlock) {
        PlayerPrefsManager::SetSelectedWeaponPreset(index);
        onSelected.Invoke(index);
    } else if (adPanel && adPanel->activeSelf()) {
        // The shop notes the clicked preset in this event, so it must precede the ad; otherwise
        // the finish could arrive with no matching pending preset.
        onAdClicked.Invoke(index);
        AdButton::OnClick();
    }
}

void WeaponShopItem::OnFinishAd() {
    AdButton::OnFinishAd();
    onAdUnlocked.Invoke(index);
}

}  // namespace game
