/*
 * Builds the game's scene under an inactive root, wakes it in one step and then connects the
 * cameras' pictures to the screens. That last step can't move earlier, because the screens it
 * searches exist only once the container has woken. The world and the skin view are kept in the
 * returned struct, and the preview step takes its cameras from there.
 */
#include "content/scene/main_scene_builder.h"

#include "content/fighter/stick_figure.h"
#include "content/level/effect_templates.h"
#include "content/scene/library_root.h"
#include "content/screens/game_screens_builder.h"
#include "content/screens/preview_builder.h"
#include "content/screens/shop_builder.h"
#include "content/screens/skin_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "game/flow/main_scene.h"
#include "game/popups/skin_result_popup.h"
#include "game/screens/main_ui.h"
#include "game/screens/play_screen.h"
#include "game/screens/win_screen.h"

namespace content {

namespace {

engine::RawImage* RawImageAt(engine::Transform* parent, const char* path) {
    // A null parent, a path that matches nothing and an object without a raw image all end in
    // null. PreviewBuilder::Show accepts that, so callers pass the result on unchecked.
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::RawImage>() : nullptr;
}

// The screens exist once the container woke: their previews get the cameras' pictures.
void ShowPreviews(const GameScene& scene, game::MainUI& ui) {
    const fight::World* world = scene.world.world.get();
    if (auto* play = ui.GetScreen<game::PlayScreen>(); play && world) {
        const engine::Camera* cameras[] = {world->enemyCamera.get(),
                                           world->additionalEnemyCamera.get()};
        // Pairs preview i with camera i and stops at the shorter list: with one preview only
        // `enemyCamera` is used, and a third preview would be left untouched. An empty preview
        // slot becomes a null parent and so a null image.
        for (size_t i = 0; i < play->enemyPreviews.size() && i < std::size(cameras); ++i) {
            engine::GameObject* preview = play->enemyPreviews[i].get();
            PreviewBuilder::Show(
                RawImageAt(preview ? preview->transform() : nullptr, kEnemyPreviewViewName),
                cameras[i]);
        }
    }
    // Independent of the block above: a missing play screen or world doesn't keep the won-skin
    // popup from getting its picture.
    if (auto* win = ui.GetScreen<game::WinScreen>()) {
        game::SkinResultPopup* popup = win->GetSkinResultPopup();
        PreviewBuilder::Show(RawImageAt(popup ? popup->transform() : nullptr, kSkinViewPath),
                             scene.skinView.camera.get());
    }
}

}  // namespace

GameScene BuildMainScene(std::shared_ptr<const StageBuilder::Sources> sources) {
    GameScene scene;
    // The fight's layers collide as the fighters expect.
    StickFigureBuilder::ApplyLayerCollisions();
    engine::GameObject* root = engine::GameObject::Create(kMainSceneName);
    root->SetActive(false);
    auto* controller = root->AddComponent<game::MainScene>();
    // `sources` is moved away here and must not be read further down; null makes the world builder
    // load the tables itself.
    scene.world = WorldBuilder::Build(root->transform(), std::move(sources));
    // The fighter that wears a won skin on its popup, set before the controller wakes.
    scene.skinView = PreviewBuilder::BuildSkinView(root->transform());
    controller->skinViewActor = scene.skinView.fighter.actor;

    engine::GameObject* canvasObject =
        MakeScreenCanvas(kGameCanvasName, root->transform(), kGameCanvasSortingOrder);
    // The counter and the coins first: the screens find the counter by name when they wake.
    BuildWallet(canvasObject->transform());
    BuildGoldGetEffect(canvasObject->transform());
    auto* ui = canvasObject->AddComponent<game::MainUI>();
    // Has to be filled while the root is still inactive, since the container makes its screens
    // from this list when it wakes.
    ui->screenPrefabs = {TitleScreenTemplate(), PlayScreenTemplate(), WinScreenTemplate(),
                         LoseScreenTemplate()};
    root->SetActive(true);
    scene.controller = controller;
    // Needs `scene.world` and `scene.skinView` filled as well as the screens awake, so it comes
    // after the activation.
    ShowPreviews(scene, *ui);
    return scene;
}

}  // namespace content
