#pragma once
// The weapon shop popup of the menu strip: every ordinary preset as a tile of a three-column
// scrolling grid in preset order. Owned presets are selected for the next fight; locked ones
// come from a random unlock paid with gold at a rising price or with a rewarded ad; the stage
// reward presets show the stage that gives them, or an ad panel once that stage is behind.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shop/ad_button.h"
#include "game/shop/weapon_shop_item.h"
#include "library/animation/ui_animation_reverser.h"

namespace game {

class Wallet;

class WeaponShop : public engine::Behaviour {
public:
    static constexpr const char* kRandomPlacement = "unlock_weapon_random";

    engine::Event<> onClose;

    engine::Prefab itemTemplate;
    engine::Ref<engine::RectTransform> itemParent;
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::Button> goldButton;
    engine::Ref<engine::Text> goldCostText;
    // Stands in for the gold button while the player lacks gold; it has no handler.
    engine::Ref<engine::GameObject> goldLockButton;
    engine::Ref<engine::Text> goldLockCostText;
    engine::Ref<AdButton> adButton;
    engine::Ref<engine::GameObject> unlockWeaponPopup;
    engine::Ref<engine::Image> unlockWeaponImage;
    engine::Ref<engine::Button> unlockWeaponPopupButton;
    engine::Ref<tarnwick::UIAnimationReverser> unlockWeaponPopupReverser;
    engine::Ref<engine::Button> closeButton;
    int baseCost = 500;
    int increaseCost = 100;

    std::vector<engine::Ref<WeaponShopItem>> items;
    int itemCount = 0;
    std::vector<int> shopPool;
    int cost = 0;
    engine::Ref<Wallet> wallet;
    float contentHeight = 0;
    float rowHeight = 0;
    int pendingAdPreset = -1;

    void Awake() override;
    void Start() override;

    void Setup();
    void Show();
    void BuyRandomWeapon();
    void UnlockRandomWeapon();
    void UnlockWeapon(int preset);
    void RefreshItems();
    void DismissUnlockPopup();

private:
    void OnItemAdClicked(int preset) { pendingAdPreset = preset; }
    void OnItemAdFinished(int preset);
    void SetScroll(float y);

    engine::Coroutine dismissRoutine_;
};

}  // namespace game
