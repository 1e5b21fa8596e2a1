#pragma once
// The weapon screens as the play screen holds them: the gold counter, the weapon shop popup
// and the weapon row before a stage, built by code on a canvas rect given by the caller (the
// play screen, or a test's canvas). The registry must be awake first: the tiles take its
// pictures and its preset count.

#include "engine/core/core.h"
#include "game/shop/wallet.h"
#include "game/shop/weapon_select.h"
#include "game/shop/weapon_shop.h"

namespace content {

// Reference layout: 720 wide, portrait.
inline constexpr int kShopColumns = 3;
inline constexpr float kShopCell = 200;
inline constexpr int kReelPictures = 8;
inline constexpr float kReelPitch = 150;

// The counter "Wallet" in the top left corner.
game::Wallet* BuildWallet(engine::Transform* parent);
// The shop, hidden; 34 tiles in a three-column grid.
game::WeaponShop* BuildWeaponShop(engine::Transform* parent);
// The tile template of the shop.
engine::Prefab WeaponShopItemTemplate();
// The row near the bottom, hidden: two ordinary tiles (the second one a reel of 8 pictures), a
// spare and three special tiles with their names.
game::WeaponSelect* BuildWeaponSelect(engine::Transform* parent);

}  // namespace content
