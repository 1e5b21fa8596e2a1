#pragma once
// An upgrade paid with gold while the player has enough, otherwise with a rewarded ad. It shows
// its level ("LV.n") and its price; the way of paying is decided when it is shown.

#include <string>

#include "engine/ui/text.h"
#include "game/shop/ad_button.h"

namespace game {

class Wallet;

class UpgradeButton : public AdButton {
public:
    static constexpr const char* levelFormat = "LV.{0}";

    engine::Event<> onUpgrade;
    // The look of the button while it is paid by an ad.
    engine::Ref<engine::GameObject> adPanel;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<Wallet> wallet;
    int cost = 0;
    bool payByAd = false;

    void OnCreate() override;
    void Setup(int level, int upgradeCost);
    void Show() override;
    void OnClick() override;

    // How the last upgrade was paid, as the analytics event names it.
    const char* currency() const { return payByAd ? "ad" : "coins"; }
};

}  // namespace game
