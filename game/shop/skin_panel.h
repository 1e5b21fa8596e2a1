#pragma once
// One tile of the skin popup: buy the skin for 1000 gold, select it, deselect it, or try a
// locked skin on the fighter. Its parts are found by position among its children:
//   child 0: the picture, holding the locked view as its child 1;
//   child 1: the buy button with the price text;
//   children 2..5: the ad lock (kept hidden), the selected mark, the unselected mark and the
//   not-enough-gold mark.

#include "engine/core/core.h"
#include "engine/ui/button.h"

namespace game {

class SkinPopup;
class Wallet;

class SkinPanel : public engine::Behaviour {
public:
    static constexpr int kPrice = 1000;

    engine::Ref<engine::Button> button;
    int cost = kPrice;
    engine::Ref<engine::GameObject> lockedView;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::GameObject> adLock;
    engine::Ref<engine::GameObject> selectedMark;
    engine::Ref<engine::GameObject> unselectedMark;
    engine::Ref<engine::GameObject> noGoldMark;

    int index = 0;
    bool isLocked = true;
    bool isSelected = false;
    int gold = 0;
    engine::Ref<Wallet> wallet;
    engine::Ref<SkinPopup> popup;

    void Awake() override;

    void Setup(int skin);
    void OnClickPanel();
    void BuySkin();

    // The price on the tile; a text that is not a whole number gives the fixed price.
    static int ParseCost(const std::string& text);
};

}  // namespace game
