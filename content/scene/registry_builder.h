#pragma once
// The registry and the saved-progress manager as the game's scene holds them: an object
// "ResourceManager" with every weapon template, the block and gem effects and the weapon
// sprites from assets/sprites/weapons/, and an object "PlayerPrefsManager".

#include "engine/core/game_object.h"
#include "fight/data/resource_manager.h"

namespace content {

inline constexpr const char* kWeaponSpriteFolder = "sprites/weapons";

// assets/sprites/weapons/preset_NN.png and special_NN.png, as the sprite tool names them.
std::string WeaponSpritePath(int preset, bool special);

// Built inactive with every reference in place, then activated, so it wakes complete.
game::ResourceManager* BuildResourceManager(engine::Transform* parent = nullptr);
engine::GameObject* BuildPlayerPrefsManager(engine::Transform* parent = nullptr);

}  // namespace content
