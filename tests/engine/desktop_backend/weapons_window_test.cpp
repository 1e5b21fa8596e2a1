// The weapon content in the window: a row of weapon templates held at a fighter's hand height
// under the game's light, and the reward coin effect spread over the interface. Pixels are
// checked where the camera and the canvas put each weapon and each coin.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/level/effect_templates.h"
#include "content/weapons/weapon_templates.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "fight/effects/gold_get_effect.h"
#include "fight/weapons/weapon.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;
using game::WeaponType;

// The game's portrait window.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kHandHeight = 1.0f;
constexpr float kSpacing = 0.56f;
constexpr Color kSkyTop{0.35f, 0.55f, 0.85f, 1};
constexpr Color kSkyBottom{0.75f, 0.85f, 0.95f, 1};
constexpr Color kGround{0.45f, 0.62f, 0.35f, 1};

struct Shown {
    WeaponType type;
    float roll;  // guns and bows aim to the right
};
const Shown kRow[] = {
    {WeaponType::ShortSword, 0},  {WeaponType::Katana, 0},     {WeaponType::RoundShield, 0},
    {WeaponType::MorningStar, 0}, {WeaponType::TwoHandAxe, 0}, {WeaponType::Pistol, -90},
    {WeaponType::MasterSword, 0},
};

class WeaponsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        Random::InitState(11);
        BuildScene();
    }

    void BuildScene() {
        auto sky = std::make_shared<Material>("Skybox/Gradient", "Sky");
        sky->SetColor("_SkyColor", kSkyTop);
        sky->SetColor("_GroundColor", kSkyBottom);
        RenderSettings::SetSkybox(sky);
        RenderSettings::SetAmbientLight({0.45f, 0.45f, 0.48f, 1});
        RenderSettings::SetAmbientIntensity(1.f);
        RenderSettings::SetFog(false);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 1.5f, -8.5f});
        cam->transform()->LookAt({0, 1.25f, 0});
        camera_ = cam->AddComponent<Camera>();
        camera_->SetFieldOfView(50.f);

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Euler(35, -30, 0));
        sun->AddComponent<Light>()->intensity = 0.75f;

        auto groundMaterial = std::make_shared<Material>("Standard", "Ground");
        groundMaterial->SetColor(kGround);
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Plane(60, 60, 1));
        ground->AddComponent<MeshRenderer>()->SetSharedMaterial(groundMaterial);

        const float x0 = -kSpacing * (static_cast<float>(std::size(kRow)) - 1) / 2;
        for (size_t i = 0; i < std::size(kRow); ++i) {
            GameObject* w = content::WeaponTemplate(kRow[i].type).Instantiate(nullptr);
            w->transform()->SetPosition({x0 + kSpacing * static_cast<float>(i), kHandHeight, 0});
            w->transform()->SetRotation(Euler(0, 0, kRow[i].roll));
            weapons_.emplace_back(w);
        }

        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        auto* rect = static_cast<RectTransform*>(canvas->transform());
        rect->SetSizeDelta({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        coins_ = content::BuildGoldGetEffect(canvas->transform());
        coins_->SetStartPosition({0, 290});
        coins_->SetTargetPosition({-200, 420});
        coins_->SetSpreadLength(140);
        coins_->SetMoveDelay(0.6f);
    }

    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    // Where a point of a weapon's model (in the weapon's own space) lands on the screen.
    std::pair<int, int> OnScreen(GameObject* weapon, Vector3 local) const {
        const Vector3 s = camera_->WorldToScreenPoint(weapon->transform()->TransformPoint(local));
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    Ref<Camera> camera_;
    std::vector<Ref<GameObject>> weapons_;
    fight::GoldGetEffect* coins_ = nullptr;
};

TEST_F(WeaponsWindowTest, ARowOfWeaponsAtHandHeightAndTheCoinEffect) {
    coins_->PlayGoldEffect(20, nullptr, nullptr);
    // Twenty frames to show every coin, a few more for the spread; the flight waits 0.6 s.
    for (int i = 0; i < 30; ++i)
        backend_.RunFrame(1.f / 60.f);
    Picture p = Screenshot("weapons_row.png");
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    // Each weapon covers the screen where its head or blade is, and the sky shows between them.
    const Vector3 headOf[] = {{0, 0.35f, 0},     {0, 0.55f, 0},     {0.15f, 0, -0.02f},
                              {0, 0.5f, -0.09f}, {0.15f, 0.82f, 0}, {0, 0.1f, 0},
                              {0, 0.6f, 0}};
    for (size_t i = 0; i < std::size(kRow); ++i) {
        SCOPED_TRACE(std::string(game::WeaponTypeName(kRow[i].type)));
        const auto [x, y] = OnScreen(weapons_[i].get(), headOf[i]);
        ASSERT_GT(x, 0);
        ASSERT_LT(x, kWidth);
        // The sky in the gap towards the next weapon, at the same height.
        const int gapX = x + static_cast<int>(camera_->WorldToScreenPoint({kSpacing / 2, 0, 0}).x -
                                              camera_->WorldToScreenPoint({0, 0, 0}).x);
        const Color on = p.Mean(x, y, 1);
        const Color sky = p.Mean(gapX, y + 150, 1);
        EXPECT_GT(Picture::Distance(on, sky), 0.15f) << on << " against " << sky;
        if (kRow[i].type == WeaponType::RoundShield) {
            EXPECT_GT(on.r, on.g + 0.25f) << on;
        }
    }
    // The hand height: every grip sits on one screen row.
    const int gripY = OnScreen(weapons_[0].get(), {0, 0, 0}).second;
    for (const auto& w : weapons_)
        EXPECT_EQ(OnScreen(w.get(), {0, 0, 0}).second, gripY);

    // The coins, gold where the canvas puts them (origin bottom left, the effect fills it): the
    // face, or the rim or shine of a coin drawn over it; never the sky.
    int gold = 0, face = 0;
    for (const auto& coin : coins_->coins()) {
        ASSERT_TRUE(coin->gameObject()->activeSelf());
        const Vector2 at = coin->position();
        const int x = kWidth / 2 + static_cast<int>(at.x);
        const int y = kHeight / 2 + static_cast<int>(at.y);
        const Color c = p.Mean(x, y, 1);
        if (c.r > 0.7f && c.g > 0.4f && c.b < 0.45f) ++gold;
        if (Picture::Distance(c, content::kCoinColor) < 0.12f) ++face;
    }
    EXPECT_EQ(gold, 20);
    EXPECT_GE(face, 12);
}

}  // namespace
