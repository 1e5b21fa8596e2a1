/*
 * Assembles the game's scene under one inactive root: the level controller first, then the canvas
 * with its wallet, coin effect and screen container. The single activation at the end lets the
 * components wake, so a field assigned after AddComponent, such as the screen list, is already
 * filled by then.
 */
#include "content/main_scene_builder.h"

#include "content/effect_templates.h"
#include "content/game_screens_builder.h"
#include "content/library_root.h"
#include "content/shop_builder.h"
#include "content/stick_figure.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "fight/actor.h"
#include "game/main_scene.h"
#include "game/main_ui.h"
#include "game/play_screen.h"

namespace content {

GameScene BuildMainScene(std::shared_ptr<const StageBuilder::Sources> sources) {
    GameScene scene;
    // The fight's layers collide as the fighters expect.
    StickFigureBuilder::ApplyLayerCollisions();
    engine::GameObject* root = engine::GameObject::Create(kMainSceneName);
    root->SetActive(false);
    auto* controller = root->AddComponent<game::MainScene>();
    // `sources` is moved away here and must not be read further down. A null pointer is allowed:
    // the world builder then reads the tables from the assets.
    scene.world = WorldBuilder::Build(root->transform(), std::move(sources));

    engine::GameObject* canvasObject =
        MakeScreenCanvas(kGameCanvasName, root->transform(), kGameCanvasSortingOrder);
    // The counter and the coins first: the screens find the counter by name when they wake.
    BuildWallet(canvasObject->transform());
    BuildGoldGetEffect(canvasObject->transform());
    auto* ui = canvasObject->AddComponent<game::MainUI>();
    ui->screenPrefabs = {TitleScreenTemplate(), PlayScreenTemplate(), WinScreenTemplate(),
                         LoseScreenTemplate()};
    root->SetActive(true);
    scene.controller = controller;
    return scene;
}

}  // namespace content
