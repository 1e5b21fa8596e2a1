#pragma once
// Templates of the library's ready-made settings and social screens. No container of this game
// holds them; a game that uses them places them in its screen container. Both are built hidden,
// each with a full-screen backdrop named "Blind" behind its panel.

#include "engine/core/game_object.h"

namespace tarnwick {
class SettingsScreen;
class SocialScreen;
}  // namespace tarnwick

namespace content {

inline constexpr const char* kSettingsScreenName = "SettingsScreen";
inline constexpr const char* kSettingsPanelName = "Panel";
inline constexpr const char* kSocialScreenName = "SocialScreen";

tarnwick::SettingsScreen* BuildSettingsScreen(engine::Transform* parent);
tarnwick::SocialScreen* BuildSocialScreen(engine::Transform* parent, int characterId);

}  // namespace content
