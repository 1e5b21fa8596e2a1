#pragma once
// The game's four screens as templates for the screen container (title, play, win, lose), drawn
// on the 720 x 1280 portrait canvas with the UI kit's pictures and the default font. The
// registry must be awake and the gold counter "Wallet" in the scene before the play screen is
// made: its menu strip and upgrade button find them when they wake.

#include <memory>

#include "engine/core/core.h"
#include "engine/ui/sprite.h"

namespace content {

inline constexpr const char* kTermsOfServicePage = "https://stickfighter.tarnwick.example/terms";
inline constexpr const char* kPrivacyPolicyPage = "https://stickfighter.tarnwick.example/privacy";
inline constexpr int kThemeCount = 6;
// The raw image inside each of the play screen's enemy previews.
inline constexpr const char* kEnemyPreviewViewName = "View";

engine::Prefab TitleScreenTemplate();
engine::Prefab PlayScreenTemplate();
engine::Prefab WinScreenTemplate();
engine::Prefab LoseScreenTemplate();

// One picture per theme: a sky and ground in the theme's colours.
std::shared_ptr<engine::Sprite> ThemeSprite(int theme);

}  // namespace content
