#pragma once
// The skin screens: the skin popup of the menu strip (a row of 9 tiles over the lower part of
// the screen, so the fighter stays in view above it) and the won-skin popup of the reward chain,
// whose picture frame shows the fighter wearing the won skin (given its texture by the game
// scene) with the skin's picture in a corner. The registry's skin pictures come from
// AssignSkinImages.

#include "engine/core/core.h"
#include "fight/data/resource_manager.h"
#include "game/popups/skin_popup.h"
#include "game/popups/skin_result_popup.h"

namespace content {

inline constexpr float kSkinTileSpacing = 210;
// The won-skin popup's raw image of the fighter wearing the skin, under the popup.
inline constexpr const char* kSkinViewPath = "Card/Picture/SkinView";

// One picture per skin, assets/sprites/skins/skin_NN.png, into characterImages.
void AssignSkinImages(game::ResourceManager& registry);

// Both hidden.
game::SkinPopup* BuildSkinPopup(engine::Transform* parent);
game::SkinResultPopup* BuildSkinResultPopup(engine::Transform* parent);

}  // namespace content
