#include "content/scene/game_scene.h"

#include "content/scene/library_root.h"
#include "content/scene/main_scene_builder.h"
#include "content/scene/registry_builder.h"
#include "content/scene/sdk_settings.h"
#include "content/screens/consent_dialog_builder.h"
#include "engine/core/game_object.h"
#include "game/flow/main_scene.h"
#include "game/screens/play_screen.h"
#include "library/shell/game_manager.h"
#include "platform/outside/test_ad_overlay.h"
#include "sdk/facade/qxsdk_manager.h"
#include "sdk/services/sdk_service_installer.h"

namespace content {

namespace {

qxsdk::FrameworkOptions FrameworkOptionsFor(ConsentAnswer consent) {
    using Vantrel::Privacy::ConsentStatus;
    using Vantrel::Privacy::ConsentType;
    qxsdk::FrameworkOptions options;
    if (consent == ConsentAnswer::Scripted) {
        options.consentScript = Vantrel::Privacy::ConsentService::Script{
            1, [](ConsentType) { return ConsentStatus::Granted; }};
    }
    return options;
}

}  // namespace

void RegisterScenes(engine::Engine& engine, GameSceneOptions options) {
    engine.RegisterScene(kGameScene, [options] {
        // The library root first: everything else may show an overlay box or use a singleton,
        // and the first run's loop volume needs the sound manager.
        BuildLibraryRoot();
        // The game's data: the registry of weapons and art, and the saved progress.
        BuildResourceManager();
        BuildPlayerPrefsManager();
        // The SDK bridge on its own object; the publisher framework's start starts the SDK.
        engine::GameObject::Create("QXSDKManager")->AddComponent<qxsdk::QXSDKManager>();
        SdkSettings::Apply();
        // On the first run the framework asks for consent as it starts.
        qxsdk::SdkServiceInstaller::StartFramework(FrameworkOptionsFor(options.consent));
        if (options.consent == ConsentAnswer::Dialog) BuildConsentDialog();
        // Ads of the simulated network show as full-screen test ads over the game.
        platform::TestAdOverlay::Install();
        // The game controller with the level controller and every screen.
        BuildMainScene();

        // The start-up routine, after the scene's objects exist and before their first frame.
        tarnwick::GameManager::RunOnStart();
    });
}

}  // namespace content
