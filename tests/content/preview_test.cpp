// The pictures of the fight on the game's own scene, headless: each preview camera draws into a
// texture of its own before the screen's cameras (the recording names camera and texture), the
// play screen's preview or the won-skin popup shows that texture, and within the camera's view
// there is its subject and nothing else: the stage's enemy, the second enemy of a several-enemy
// stage, the stage's bar, the won-skin fighter wearing the skin. The won-skin fighter is in no
// other camera's view.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/scene/game_scene.h"
#include "content/screens/game_screens_builder.h"
#include "content/screens/preview_builder.h"
#include "content/screens/skin_builder.h"
#include "engine/app/player_prefs.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "fight/fighter/actor.h"
#include "fight/level/stage.h"
#include "fight/level/world.h"
#include "game/flow/main_scene.h"
#include "game/popups/reward_popup.h"
#include "game/popups/skin_result_popup.h"
#include "game/screens/play_screen.h"
#include "game/screens/title_contents.h"
#include "game/screens/win_screen.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "library/data/access_manager.h"
#include "platform/device/device_services.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/content/game_scene_fixture.h"
#include "tests/sdk/sdk_fixture.h"

namespace content {
namespace {

using engine::Camera;
using engine::Renderer;
using engine::Vector2;
using engine::Vector3;

constexpr float kDt = 1.f / 60.f;

// Whether any part of the renderer's box lies within the camera's view volume.
bool InView(const Camera& camera, const Renderer& renderer) {
    const engine::Bounds b = renderer.bounds();
    float x0 = 1e30f, y0 = 1e30f, z0 = 1e30f, x1 = -1e30f, y1 = -1e30f, z1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                             i & 4 ? b.max().z : b.min().z};
        const Vector3 v = camera.WorldToViewportPoint(corner);
        // A corner behind a perspective camera projects mirrored: count the box as seen.
        if (v.z <= 0 && !camera.orthographic()) return true;
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), z0 = std::min(z0, v.z);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y), z1 = std::max(z1, v.z);
    }
    return x1 > 0 && x0 < 1 && y1 > 0 && y0 < 1 && z1 > camera.nearClipPlane() &&
           z0 < camera.farClipPlane();
}

// Whether the whole of the renderer's box lies within the camera's picture.
bool WholeInView(const Camera& camera, const Renderer& renderer) {
    const engine::Bounds b = renderer.bounds();
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                             i & 4 ? b.max().z : b.min().z};
        const Vector3 v = camera.WorldToViewportPoint(corner);
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return false;
    }
    return true;
}

// The names (with their parents) of the renderers the camera draws that lie in its view.
std::vector<const Renderer*> SeenBy(const Camera& camera) {
    std::vector<const Renderer*> seen;
    for (const engine::CameraView& view : engine::RenderRegistry::Current()->BuildViews()) {
        if (view.camera != &camera) continue;
        for (const Renderer* r : view.renderers)
            if (r->isActiveAndEnabled() && InView(camera, *r)) seen.push_back(r);
    }
    return seen;
}

std::string PathOf(const engine::Transform* t) {
    std::string path;
    for (; t; t = t->parent())
        path = "/" + t->gameObject()->name() + path;
    return path;
}

Vector2 ScreenCentre(const engine::Transform* t) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    if (!rect) return {-1, -1};
    const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const auto corners = rect->GetWorldCorners();
    return engine::RectTransformUtility::WorldToScreenPoint(root ? root->eventCamera() : nullptr,
                                                            (corners[0] + corners[2]) * 0.5f);
}

class PreviewSceneTest : public testing::GameSceneTest {
protected:
    // The game's scene on a save at stage `stage`, recorded by the headless backend.
    void Load(int stage, const std::vector<std::pair<const char*, int>>& keys = {}) {
        GameSceneTest::Load(stage, keys, std::chrono::minutes(0));
    }
    void BeforeScene() override { backend = &engine::HeadlessBackend::Install(*engine); }

    void Tap(const engine::Transform* t) {
        engine::ScriptedInput input(&*engine);
        input.Tap(ScreenCentre(t));
        for (int i = 0; i < input.pending() + 2; ++i)
            engine->Step(kDt);
    }
    bool Reachable(const engine::Transform* t) const {
        const auto hits = engine::EventSystem::current()->RaycastAll(ScreenCentre(t));
        if (hits.empty() || !hits.front().gameObject) return false;
        for (const engine::Transform* h = hits.front().gameObject->transform(); h; h = h->parent())
            if (h == t) return true;
        return false;
    }

    // The camera as the last frame recorded it, and that it came before the screen's camera.
    void ExpectDrawnIntoItsTextureFirst(const std::string& camera) {
        const engine::RecordedFrame* frame = backend->lastFrame();
        ASSERT_NE(frame, nullptr);
        const auto& cameras = frame->cameras;
        auto at = [&](const std::string& name) {
            return std::find_if(cameras.begin(), cameras.end(),
                                [&](const engine::RecordedCamera& c) { return c.camera == name; });
        };
        ASSERT_NE(at(camera), cameras.end()) << camera << " drew nothing";
        EXPECT_EQ(at(camera)->target, camera + "Texture");
        ASSERT_NE(at("Main Camera"), cameras.end());
        EXPECT_EQ(at("Main Camera")->target, "");
        EXPECT_LT(at(camera) - cameras.begin(), at("Main Camera") - cameras.begin());
    }

    // The raw image shows what the camera draws, at full strength, on the screen.
    static void ExpectShows(const engine::RawImage* image, const Camera& camera) {
        ASSERT_NE(image, nullptr);
        ASSERT_NE(camera.targetTexture(), nullptr);
        EXPECT_EQ(image->texture(), camera.targetTexture());
        EXPECT_EQ(image->color().a, 1.f);
        EXPECT_TRUE(image->isActiveAndEnabled());
    }

    // What the camera sees in its view: something, and all of it under `subject`.
    static void ExpectSeesOnly(const Camera& camera, const engine::Transform* subject) {
        ASSERT_NE(subject, nullptr);
        const auto seen = SeenBy(camera);
        EXPECT_FALSE(seen.empty()) << camera.name() << " sees nothing";
        for (const Renderer* r : seen)
            EXPECT_TRUE(r->transform()->IsChildOf(subject))
                << camera.name() << " sees " << PathOf(r->transform());
    }

    engine::HeadlessBackend* backend = nullptr;
};

// A stage's title with its previews: which preview shows which camera, and what it frames.
struct PreviewCase {
    const char* name;
    int stage;
    size_t preview;  // element of the play screen's enemy previews
    enum class Subject { FirstEnemy, SecondEnemy, Obstacle } subject;
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.name;
}

class PreviewCaseTest : public PreviewSceneTest,
                        public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewCaseTest, ThePreviewShowsItsCamerasTextureAndTheCameraSeesOnlyItsSubject) {
    const PreviewCase& c = GetParam();
    Load(c.stage);
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    engine->Step(kDt);
    fight::World* world = main->world();
    const Camera* camera =
        c.preview == 0 ? world->enemyCamera.get() : world->additionalEnemyCamera.get();
    ASSERT_NE(camera, nullptr);
    ExpectDrawnIntoItsTextureFirst(camera->name());

    ASSERT_GT(play->enemyPreviews.size(), c.preview);
    engine::GameObject* preview = play->enemyPreviews[c.preview].get();
    ASSERT_TRUE(Up(preview)) << "the preview is hidden";
    engine::Transform* view = preview->transform()->Find(kEnemyPreviewViewName);
    ASSERT_NE(view, nullptr);
    ExpectShows(view->gameObject()->GetComponent<engine::RawImage>(), *camera);

    const engine::Transform* subject = nullptr;
    switch (c.subject) {
        case PreviewCase::Subject::FirstEnemy:
            subject = world->remoteActors.at(0)->transform();
            break;
        case PreviewCase::Subject::SecondEnemy:
            subject = world->remoteActors.at(1)->transform();
            break;
        case PreviewCase::Subject::Obstacle:
            subject = world->GetCurrentStage()->GetObstacle();
            break;
    }
    ExpectSeesOnly(*camera, subject);
    switch (c.subject) {
        case PreviewCase::Subject::FirstEnemy:
        case PreviewCase::Subject::SecondEnemy: {
            // Framed from the feet up as the first preview frames the stage's enemy: both
            // cameras see a fighter's feet at the foot of the picture.
            const Vector3 feet = subject->position();
            EXPECT_NEAR(camera->WorldToViewportPoint(feet).y, 0, 0.02f) << camera->name();
            break;
        }
        case PreviewCase::Subject::Obstacle:
            // The bar hangs over the run, higher than a fighter: it is framed whole.
            for (const Renderer* r : SeenBy(*camera))
                EXPECT_TRUE(WholeInView(*camera, *r)) << PathOf(r->transform()) << " is cut";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, PreviewCaseTest,
    ::testing::Values(PreviewCase{"StageOneEnemy", 1, 0, PreviewCase::Subject::FirstEnemy},
                      // Stage 8 lines up several enemies: the second preview frames the second one.
                      PreviewCase{"SeveralEnemiesFirst", 8, 0, PreviewCase::Subject::FirstEnemy},
                      PreviewCase{"SeveralEnemiesSecond", 8, 1, PreviewCase::Subject::SecondEnemy},
                      // Stage 3 has a bar over the run: the second preview shows the bar alone.
                      PreviewCase{"StageThreeBar", 3, 1, PreviewCase::Subject::Obstacle}),
    [](const ::testing::TestParamInfo<PreviewCase>& row) { return row.param.name; });

TEST_F(PreviewSceneTest, TheBonusStagesPreviewShowsItsGemsByMarksTheFightsCamerasLeaveOut) {
    Load(4);
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    engine->Step(kDt);
    ASSERT_EQ(main->world()->GetCurrentStageType(), fight::StageType::Bonus);
    auto marks = [](const std::vector<const Renderer*>& seen) {
        return std::count_if(seen.begin(), seen.end(), [](const Renderer* r) {
            return r->transform()->parent()->gameObject()->name() == "PreviewMark";
        });
    };
    const Camera* preview = main->world()->enemyCamera.get();
    ASSERT_NE(preview, nullptr);
    // The preview frames the run nine units wide: the gems in it show by their marks.
    const auto seen = SeenBy(*preview);
    EXPECT_GE(marks(seen), 2);
    for (const Renderer* r : seen) {
        if (r->transform()->parent()->gameObject()->name() != "PreviewMark") continue;
        const engine::Bounds b = r->bounds();
        const float across =
            preview->WorldToViewportPoint(b.max()).x - preview->WorldToViewportPoint(b.min()).x;
        EXPECT_GT(across, 0.12f) << PathOf(r->transform()) << " is a dot in the preview";
    }
    // The fight's own cameras draw the gems alone, at their size.
    for (const auto* rig : {main->world()->cameraUnit.get(), main->world()->bossCameraUnit.get()}) {
        ASSERT_NE(rig, nullptr);
        const Camera* camera = rig->GetComponentInChildren<Camera>(true);
        ASSERT_NE(camera, nullptr);
        EXPECT_FALSE(camera->SeesLayer(PreviewBuilder::kPreviewMarkLayer)) << camera->name();
    }
    const auto fight = SeenBy(*Camera::main());
    EXPECT_EQ(marks(fight), 0);
    EXPECT_TRUE(std::any_of(fight.begin(), fight.end(), [](const Renderer* r) {
        return r->transform()->parent()->gameObject()->name() == "Model";
    })) << "the fight's camera sees no gem";
}

TEST_F(PreviewSceneTest, TheWonSkinPopupShowsTheFighterWearingTheSkinSeenByItsCameraAlone) {
    // Stage 2 with the gauge about to fill: the chain offers the weapon, then the won skin.
    Load(2, {{"ResultSkinGauge", 80}});
    ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
    game::TitleContents* strip = play->titleContents();
    if (Up(strip->nameFieldPopup.get())) Tap(strip->nameSaveButton->transform());
    strip->weaponSelect->weaponPanels[0]->OnClick();
    play->ConsumeStamina(0.7f);
    ASSERT_TRUE(Until([&] { return Up(play->startButton->gameObject()); }, 2));
    play->startButton->Press();
    for (int i = 0; i < 20; ++i)
        engine->Step(kDt);
    fight::Actor* enemy = main->world()->remoteActor.get();
    ASSERT_NE(enemy, nullptr);
    main->world()->KillActor(enemy, nullptr, enemy->transform()->position());
    ASSERT_TRUE(Until([&] { return Reachable(win->nextButton->transform()); }, 8));
    Tap(win->nextButton->transform());
    game::RewardPopup* offer = win->weaponPopup.get();
    ASSERT_TRUE(Until([&] { return Up(offer->gameObject()); }, 6)) << "no weapon offer";
    Tap(offer->freeButton->transform());
    game::SkinResultPopup* popup = win->GetSkinResultPopup();
    ASSERT_TRUE(Until([&] { return Up(popup->gameObject()); }, 4)) << "no won skin";
    engine->Step(kDt);

    fight::Actor* fighter = main->skinViewActor.get();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->costumeIndex, popup->skinIndex);
    auto* cameraObject = engine::GameObject::Find("SkinViewCamera");
    ASSERT_NE(cameraObject, nullptr);
    const Camera* camera = cameraObject->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    ExpectDrawnIntoItsTextureFirst("SkinViewCamera");
    engine::Transform* view = popup->transform()->Find(kSkinViewPath);
    ASSERT_NE(view, nullptr);
    ExpectShows(view->gameObject()->GetComponent<engine::RawImage>(), *camera);
    ExpectSeesOnly(*camera, fighter->transform());
    // The skin's pieces are in the picture.
    const auto seen = SeenBy(*camera);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Renderer* r) {
        return r->gameObject()->name().rfind("Costume_", 0) == 0;
    })) << "the fighter wears no costume in the picture";

    // No other camera has it in view: not the fight's, not the enemy previews.
    for (Camera* other : Camera::allCameras()) {
        if (other == camera) continue;
        for (const Renderer* r : SeenBy(*other))
            EXPECT_FALSE(r->transform()->IsChildOf(fighter->transform()))
                << other->name() << " sees " << PathOf(r->transform());
    }
}

}  // namespace
}  // namespace content
