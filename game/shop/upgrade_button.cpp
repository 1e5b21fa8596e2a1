/*
 * Adds payment in gold to the ad button. Show chooses the way of paying, OnClick either takes the
 * gold or hands the press to the base class, and both ways end in onUpgrade. Setup has to come
 * before Show, which compares the gold with the cost stored there.
 */
#include "game/shop/upgrade_button.h"

#include "fight/data/player_prefs_manager.h"
#include "game/shop/wallet.h"

namespace game {

void UpgradeButton::OnCreate() {
    AdButton::OnCreate();
    if (!wallet) wallet = Wallet::Find();
    onAdReady.Add([this] {
        if (adPanel) adPanel->SetActive(true);
    });
    onFinishAd.Add([this] { onUpgrade.Invoke(); });
}

void UpgradeButton::Setup(int level, int upgradeCost) {
    cost = upgradeCost;
    if (levelText) levelText->SetText("LV." + std::to_string(level));
    if (costText) costText->SetText(std::to_string(cost));
    AdButton::Setup();
    if (adPanel) adPanel->SetActive(false);
}

void UpgradeButton::Show() {
    gameObject()->SetActive(true);
    // Gold equal to the cost still pays: 150 gold for a cost of 150 leaves 0.
    payByAd = PlayerPrefsManager::GetGold() < cost;
    if (payByAd) AdButton::Show();
}

void UpgradeButton::OnClick() {
    const int gold = PlayerPrefsManager::GetGold();
    // Gold spent elsewhere since Show sends the press to the ad: gold never goes negative.
    if (payByAd || gold < cost) {
        // Set before the ad is asked for, so currency() already says "ad" when onUpgrade is
        // raised.
        payByAd = true;
        AdButton::OnClick();
        return;
    }
    PlayerPrefsManager::SetGold(gold - cost);
    if (wallet) wallet->Refresh(true, 0.2f);
    onUpgrade.Invoke();
}

}  // namespace game
