#pragma once
// The game's one scene, built by code from assets/.

#include "engine/core/engine.h"

namespace content {

inline constexpr const char* kGameScene = "Game";

// Who answers the first run's consent prompt.
enum class ConsentAnswer {
    Scripted,  // a scripted player grants both types one frame after it opens (headless)
    Dialog,    // the player, in the consent dialog (the window)
};

struct GameSceneOptions {
    ConsentAnswer consent = ConsentAnswer::Scripted;
};

// Registers the scenes with the engine; LoadScene(kGameScene) then builds the game.
void RegisterScenes(engine::Engine& engine, GameSceneOptions options = {});

}  // namespace content
