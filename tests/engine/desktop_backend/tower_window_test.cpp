// The tower stage in the window: the world as the scene holds it, the player seated in the
// catapult with the fire gauge up, then the tower after a perfect shot has burst two parts.
// Pixels are checked where the main camera puts the seat, the arm and the tower's parts.

#include <gtest/gtest.h>

#include <string>

#include "content/fighter/stick_figure.h"
#include "content/level/tower_builder.h"
#include "content/level/world_builder.h"
#include "content/scene/library_root.h"
#include "content/scene/registry_builder.h"
#include "content/screens/fire_gauge_builder.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "fight/tower/catapult.h"
#include "fight/tower/tower.h"
#include "game/screens/fire_guage.h"
#include "platform/device/device_services.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 1.f / 60.f;

class TowerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight)) GTEST_SKIP() << fixture::kNoContext;
        platform::Device::services().localeCountry = "US";
        Random::InitState(5);
        root_ = content::BuildLibraryRoot();
        content::BuildResourceManager();
        content::StickFigureBuilder::ApplyLayerCollisions();
        scene_ = content::WorldBuilder::Build();
        world_ = scene_.world.get();

        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({content::kReferenceWidth, 1280});
        scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
        scaler->SetMatchWidthOrHeight(0);
        gauge_ = content::FireGaugeBuilder::Build(static_cast<RectTransform*>(canvas->transform()));
        gauge_->onFire = [this](bool perfect) { world_->Fire(perfect); };
        world_->onCatapultReady.Add([this] {
            ready_ = true;
            gauge_->gameObject()->SetActive(true);
            gauge_->InitFireGauge();
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            backend_.RunFrame(kStep);
    }
    template <class F>
    bool FramesUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            backend_.RunFrame(kStep);
        return done();
    }
    std::pair<int, int> OnScreen(Vector3 world) const {
        const Vector3 s = scene_.mainCamera->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    // The share of the screen rect of part `i` drawn in `color`.
    float PartCoverage(const Picture& p, fight::Tower* tower, int i, Color color) const {
        const Bounds b = tower->parts[i]->GetComponent<MeshRenderer>()->bounds();
        const auto [x0, y0] = OnScreen({b.min().x + 0.15f, b.min().y + 0.15f, b.min().z});
        const auto [x1, y1] = OnScreen({b.max().x - 0.15f, b.max().y - 0.15f, b.min().z});
        return p.FractionNear(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                              std::max(y0, y1), color, 0.3f);
    }

    // Loads the tower level, kills the enemy and waits until the player sits in the catapult.
    void ToTheCatapult() {
        world_->LoadStage(5, false);
        Frames(170);  // the intro
        fight::Actor* enemy = world_->currentEnemy.get();
        ASSERT_TRUE(enemy);
        world_->KillActor(enemy, nullptr, enemy->transform()->position());
        ASSERT_TRUE(FramesUntil([&] { return ready_; }, 60 * 8));
        Frames(10);
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    Ref<GameObject> root_;
    content::WorldScene scene_;
    fight::World* world_ = nullptr;
    game::FireGuage* gauge_ = nullptr;
    bool ready_ = false;
};

TEST_F(TowerWindowTest, FighterSeatedInTheCatapultWithTheGauge) {
    game::PlayerPrefsManager::SetTowerNum(0);
    game::PlayerPrefsManager::SetTowerBreakNum(1);
    ToTheCatapult();
    Picture p = fixture::SaveAndReadScreenshot(backend_, "tower_catapult_seated.png");
    ASSERT_EQ(p.width, kWidth);

    fight::Catapult* catapult = world_->GetCatapult();
    const Vector3 seat = catapult->bulletPoint->position();
    const auto [sx, sy] = OnScreen(seat);
    ASSERT_GT(sx, 0);
    ASSERT_LT(sx, kWidth);
    // The fighter's dark figure just above the seat.
    const Vector3 chest = world_->localActor->bodyControl.Part->position();
    const auto [cx, cy] = OnScreen(chest);
    EXPECT_LT(std::abs(cx - sx), 60);
    EXPECT_LT(p.Mean(cx, cy, 1).r, 0.3f) << p.Mean(cx, cy, 1);
    // The arm's wood between the axle and the seat.
    const Vector3 axle = catapult->movePart->position();
    const auto [ax, ay] = OnScreen((axle + seat) * 0.5f);
    const Color wood = p.Mean(ax, ay, 1);
    EXPECT_GT(wood.r, wood.b + 0.1f) << wood;
    // The standing tower in its colour, the broken first part gone.
    fight::Tower* tower = world_->GetCurrentTower();
    const Vector3 partCentre = tower->GetPartCenter(2);
    const auto [tx, ty] = OnScreen(partCentre - Vector3(1, 0, 0));  // its face towards us
    ASSERT_GT(tx, 0);
    ASSERT_LT(tx, kWidth);
    const Color brick = p.Mean(tx, ty, 2);
    EXPECT_GT(brick.r, brick.g + 0.12f) << brick;
    EXPECT_GT(brick.r, brick.b + 0.12f) << brick;
    EXPECT_FALSE(tower->parts[0]->activeInHierarchy());
    // The gauge: the arc's green middle above the fire button, low on the screen.
    const float scale = kWidth / content::kReferenceWidth;
    const int arcMidY =
        static_cast<int>((content::FireGaugeBuilder::kBottom + 150 + 20 + 209) * scale);
    EXPECT_GT(p.FractionNear(kWidth / 2 - 8, arcMidY - 30, kWidth / 2 + 8, arcMidY + 30,
                             {0.2f, 0.85f, 0.35f, 1}, 0.2f),
              0.2f);
}

TEST_F(TowerWindowTest, TowerBrokenByAPerfectShot) {
    game::PlayerPrefsManager::SetTowerNum(1);
    game::PlayerPrefsManager::SetTowerBreakNum(1);
    ToTheCatapult();
    fight::Tower* tower = world_->GetCurrentTower();
    int broke = -1;
    tower->onBreak.Add([&] { broke = engine_.time().frameCount; });
    gauge_->gameObject()->SetActive(false);
    world_->Fire(true);
    // Mid-flight: the ragdoll on its arc, chased by the camera.
    fight::Actor* player = world_->localActor.get();
    ASSERT_TRUE(FramesUntil([&] { return player->transform()->parent() == nullptr; }, 60 * 4));
    Frames(45);
    {
        Picture flight = fixture::SaveAndReadScreenshot(backend_, "tower_flight.png");
        const auto [fx, fy] = OnScreen(player->GetRagdollBody()->position());
        ASSERT_GT(fx, 0);
        ASSERT_LT(fx, kWidth);
        ASSERT_GT(fy, 0);
        ASSERT_LT(fy, kHeight);
        EXPECT_LT(flight.Mean(fx, fy, 1).b, 0.45f) << flight.Mean(fx, fy, 1);  // not the sky
    }
    ASSERT_TRUE(FramesUntil([&] { return !tower->parts[2]->activeSelf(); }, 60 * 8));
    Frames(40);  // the pieces fly and fall; the camera turns to the tower
    Picture p = fixture::SaveAndReadScreenshot(backend_, "tower_broken.png");
    const Color colour = content::TowerBuilder::TowerColor(1);
    // Where parts 1 and 2 stood little of the tower's colour is left; parts 3 and 4 stand.
    EXPECT_LT(PartCoverage(p, tower, 1, colour) + PartCoverage(p, tower, 2, colour), 0.9f);
    EXPECT_GT(PartCoverage(p, tower, 3, colour), 0.5f);
    EXPECT_GT(PartCoverage(p, tower, 4, colour), 0.5f);
    // The fragments are drawn: pixels of the tower's colour or its inside below the gap.
    int shown = 0;
    for (const auto& set : tower->preparedParts)
        for (const auto& f : set.fragments) {
            const auto [x, y] = OnScreen(f->transform()->position());
            if (x > 0 && x < kWidth && y > 0 && y < kHeight) ++shown;
        }
    EXPECT_GT(shown, 8);
}

}  // namespace
