/*
 * Runs a weapon shop in which a random locked weapon is bought with gold or won through an ad, and
 * particular ones through their own tiles. Awake gathers the tiles and wires the buttons; Setup
 * then reads the saved lock states and fills shopPool, and Show derives the price and the visible
 * buttons from that pool. Setup must therefore come before Show, the order UnlockWeapon follows.
 * Gold purchases, the random ad and the tile ads all end in UnlockWeapon, which saves the unlock,
 * redraws the shop and presents the popup.
 */
#include "game/shop/weapon_shop.h"

#include <algorithm>

#include "engine/core/saturating.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"
#include "game/shop/wallet.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"

namespace game {

using tarnwick::MonoBehaviourExtensions;

void WeaponShop::Awake() {
    itemCount = static_cast<int>(ResourceManager::GetWeaponPresets().size());
    if (!wallet) wallet = Wallet::Find();
    // Placed tiles are collected before any are instantiated, so the new children of itemParent
    // are not counted among them. With 12 presets and 9 placed tiles, the first 9 are reused and 3
    // are made from the template.
    std::vector<WeaponShopItem*> placed;
    if (itemParent) {
        for (int i = 0; i < itemParent->childCount(); ++i) {
            if (auto* item = itemParent->GetChild(i)->GetComponent<WeaponShopItem>())
                placed.push_back(item);
        }
    }
    for (int i = 0; i < itemCount; ++i) {
        WeaponShopItem* item = i < static_cast<int>(placed.size()) ? placed[i] : nullptr;
        if (!item && itemTemplate.valid() && itemParent)
            item = engine::Instantiate<WeaponShopItem>(itemTemplate, itemParent.get());
        if (!item) {
            engine::Debug::LogWarning("WeaponShop: no tile for preset " + std::to_string(i));
            continue;
        }
        item->onAdClicked.Add([this](int p) { OnItemAdClicked(p); });
        item->onAdUnlocked.Add([this](int p) { OnItemAdFinished(p); });
        item->onSelected.Add([this](int) { RefreshItems(); });
        item->SetPreset(i);
        items.push_back(item);
    }
    if (goldButton) goldButton->onClick.Add([this] { BuyRandomWeapon(); });
    if (adButton) {
        adButton->placement = kRandomPlacement;
        adButton->onFinishAd.Add([this] { UnlockRandomWeapon(); });
    }
    if (unlockWeaponPopupButton)
        unlockWeaponPopupButton->onClick.Add([this] {
            if (unlockWeaponPopup) unlockWeaponPopup->SetActive(false);
        });
    if (closeButton) closeButton->onClick.Add([this] { onClose.Invoke(); });
}

void WeaponShop::Start() {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]) items[i]->SetPreset(static_cast<int>(i));
    }
}

void WeaponShop::Setup() {
    shopPool.clear();
    const auto& rewardStages = ResourceManager::GetWeaponRewardStages();
    for (size_t i = 0; i < items.size(); ++i) {
        const int preset = static_cast<int>(i);
        // The state is read before the tile's Setup, which may itself save an unlock for an early
        // reward preset. The pool stays right regardless, because reward presets are kept out of
        // it whatever their state.
        const LockState state = PlayerPrefsManager::GetWeaponState(preset);
        if (items[i]) {
            // The tile may still be waiting for Start to learn its preset.
            if (items[i]->index != preset) items[i]->SetPreset(preset);
            items[i]->Setup(state);
        }
        if (state != LockState::Unlock && !rewardStages.contains(preset))
            shopPool.push_back(preset);
    }
    if (unlockWeaponPopup) unlockWeaponPopup->SetActive(false);
}

void WeaponShop::Show() {
    gameObject()->SetActive(true);
    if (adButton) adButton->Show();
    // With nothing left to draw, cost keeps its last value; BuyRandomWeapon checks the pool before
    // it looks at the price.
    if (shopPool.empty()) {
        if (adButton) adButton->Hide();
        if (goldButton) goldButton->gameObject()->SetActive(false);
        if (goldLockButton) goldLockButton->SetActive(false);
    } else {
        if (adButton) adButton->Setup();
        // The price grows with the number of gold purchases: with the defaults, 3 earlier
        // purchases give 500 + 100 * 3 = 800. Saturating arithmetic keeps a huge count from
        // wrapping to a negative price.
        cost = engine::SaturatingAdd(
            baseCost,
            engine::SaturatingMul(increaseCost, PlayerPrefsManager::GetBuyGoldWeaponNum()));
        const std::string text = std::to_string(cost);
        if (goldCostText) goldCostText->SetText(text);
        if (goldLockCostText) goldLockCostText->SetText(text);
        // Having exactly the price is enough, matching the test in BuyRandomWeapon. One of the two
        // gold buttons is shown and the other hidden.
        const bool affordable = PlayerPrefsManager::GetGold() >= cost;
        if (goldButton) goldButton->gameObject()->SetActive(affordable);
        if (goldLockButton) goldLockButton->SetActive(!affordable);
    }
    contentHeight = itemParent ? itemParent->rect().height : 0;
    rowHeight = grid ? grid->cellSize().y + static_cast<float>(grid->padding().top) +
                           static_cast<float>(grid->padding().bottom)
                     : 0;
    SetScroll(0);
}

void WeaponShop::BuyRandomWeapon() {
    // An empty pool costs nothing.
    if (shopPool.empty()) return;
    const int gold = PlayerPrefsManager::GetGold();
    if (gold < cost) return;
    // The count and the gold are saved before the unlock, since UnlockWeapon calls Show, which
    // computes the next price from them. With the default prices, 650 gold and one earlier
    // purchase, 600 is paid, 50 remains and the next price is 700.
    PlayerPrefsManager::SetBuyGoldWeaponNum(
        engine::SaturatingAdd(PlayerPrefsManager::GetBuyGoldWeaponNum(), 1));
    PlayerPrefsManager::SetGold(gold - cost);
    if (wallet) wallet->Refresh(false, 0.2f);
    UnlockRandomWeapon();
}

void WeaponShop::UnlockRandomWeapon() {
    if (shopPool.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(shopPool.size()));
    UnlockWeapon(shopPool[static_cast<size_t>(pick)]);
}

void WeaponShop::UnlockWeapon(int preset) {
    PlayerPrefsManager::SetWeaponState(preset, LockState::Unlock);
    PlayerPrefsManager::SetSelectedWeaponPreset(preset);
    // Setup hides the popup and Show scrolls to the top, so the popup and the final scroll
    // position have to be set after both.
    Setup();
    Show();
    tarnwick::SoundManager::PlayOneShot("victory", 0.5f);
    if (unlockWeaponPopup) {
        const auto& images = ResourceManager::GetWeaponImages();
        if (unlockWeaponImage && preset >= 0 && preset < static_cast<int>(images.size()))
            unlockWeaponImage->SetSprite(images[static_cast<size_t>(preset)]);
        unlockWeaponPopup->SetActive(true);
        // Owned by the shop, which stays open, so the dismissal is not lost with the popup.
        MonoBehaviourExtensions::SafeDelayExecute(this, dismissRoutine_, 1.5f,
                                                  [this] { DismissUnlockPopup(); });
    }
    // Three tiles fill a row, so preset 7 lies in row 7 / 3 = 2 and a row height of 220 scrolls to
    // 440, if the content is that tall. std::clamp needs an upper bound no lower than the lower
    // one, hence the std::max.
    SetScroll(
        std::clamp(rowHeight * static_cast<float>(preset / 3), 0.f, std::max(contentHeight, 0.f)));
}

void WeaponShop::DismissUnlockPopup() {
    if (unlockWeaponPopupReverser) unlockWeaponPopupReverser->StartAnimation();
    // The reverser gets 0.35 seconds to play before the popup is switched off; this second delay
    // reuses the handle of the first.
    MonoBehaviourExtensions::SafeDelayExecute(this, dismissRoutine_, 0.35f, [this] {
        if (unlockWeaponPopup) unlockWeaponPopup->SetActive(false);
    });
}

void WeaponShop::OnItemAdFinished(int preset) {
    // An ad counts for a tile when that tile was the last one clicked. This path leaves the
    // purchase count alone, so the gold price does not rise.
    if (preset == pendingAdPreset) UnlockWeapon(preset);
}

// Selecting a weapon moves the use mark, so the previously selected tile has to be redrawn along
// with the new one.
void WeaponShop::RefreshItems() {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]) items[i]->Setup(PlayerPrefsManager::GetWeaponState(static_cast<int>(i)));
    }
}

void WeaponShop::SetScroll(float y) {
    if (itemParent) itemParent->SetAnchoredPosition({0, y});
}

}  // namespace game
