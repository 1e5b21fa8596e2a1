#include "content/game_scene.h"

#include "content/library_root.h"
#include "content/main_scene_builder.h"
#include "content/registry_builder.h"
#include "engine/core/game_object.h"
#include "game/main_scene.h"
#include "game/play_screen.h"
#include "library/game_manager.h"
#include "platform/vantrel/core.h"
#include "sdk/qxsdk_manager.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, [] {
        // The library root first: everything else may show an overlay box or use a singleton,
        // and the first run's loop volume needs the sound manager.
        BuildLibraryRoot();
        // The game's data: the registry of weapons and art, and the saved progress.
        BuildResourceManager();
        BuildPlayerPrefsManager();
        // The SDK bridge on its own object; the publisher framework's start starts the SDK.
        engine::GameObject::Create("QXSDKManager")->AddComponent<qxsdk::QXSDKManager>();
        Vantrel::Core::Initialize();
        // The game controller with the level controller and every screen.
        BuildMainScene();

        // The start-up routine, after the scene's objects exist and before their first frame.
        tarnwick::GameManager::RunOnStart();
    });
}

}  // namespace content
