#pragma once
// The game's one scene, built by code from assets/.

#include "engine/core/engine.h"

namespace content {

inline constexpr const char* kGameScene = "Game";

// Registers the scenes with the engine; LoadScene(kGameScene) then builds the game.
void RegisterScenes(engine::Engine& engine);

}  // namespace content
