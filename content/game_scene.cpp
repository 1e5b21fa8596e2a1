#include "content/game_scene.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, [] {
        // The scene's objects join here as the game's layers arrive.
    });
}

}  // namespace content
