#include "content/game_scene.h"

#include "content/library_root.h"
#include "content/registry_builder.h"
#include "library/game_manager.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, [] {
        // The library root first: everything else may show an overlay box or use a singleton.
        // A root that survives from an earlier load makes this one deactivate itself.
        BuildLibraryRoot();
        // The game's data: the registry of weapons and art, and the saved progress.
        BuildResourceManager();
        BuildPlayerPrefsManager();
        // The scene's other objects join here as the game's layers arrive.

        // The start-up routine, after the scene's objects exist and before their first frame.
        tarnwick::GameManager::RunOnStart();
    });
}

}  // namespace content
