#include "content/game_scene.h"

#include "content/library_root.h"
#include "library/game_manager.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, [] {
        // The library root first: everything else may show an overlay box or use a singleton.
        // A root that survives from an earlier load makes this one deactivate itself.
        BuildLibraryRoot();
        // The scene's other objects join here as the game's layers arrive.

        // The start-up routine, after the scene's objects exist and before their first frame.
        tarnwick::GameManager::RunOnStart();
    });
}

}  // namespace content
