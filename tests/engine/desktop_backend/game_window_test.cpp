// The game's scene, built by content/ as the game builds it, in the window: the library root's
// start-up logo in the PNG of a frame, then, after its two seconds of real time, what lies
// behind it. Pixels are checked where the overlay places the logo, with the logo's own colours.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/scene/game_scene.h"
#include "content/scene/library_root.h"
#include "engine/app/application.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/texture2d.h"
#include "engine/ui/rect_transform.h"
#include "library/screens/logo_screen.h"
#include "library/shell/game_manager.h"
#include "library/ui/common_ui.h"
#include "platform/device/device_services.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;

// The phone-shaped window of the game's screenshot run: the overlay scales its 720-wide
// reference to half.
constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr float kStep = 0.1f;  // the longest step the backend takes

// assets/sprites/logo.png as tools/make_logo.py draws it: 256 pixels square, a ring and a stick
// fighter on a dark rounded square, positions from the top left.
constexpr float kLogoSize = 256;
constexpr Color kLogoBackground{24 / 255.f, 28 / 255.f, 38 / 255.f, 1};
constexpr Color kRing{236 / 255.f, 178 / 255.f, 52 / 255.f, 1};
constexpr Color kFigure{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
constexpr Vector2 kRingCentre{128, 128};
constexpr float kRingRadius = 100;
constexpr Vector2 kBodyMiddle{128, 128};  // on the body's line from (128, 96) to (128, 160)
constexpr Vector2 kHeadTop{128, 61};      // on the head's circle around (128, 76), radius 15
constexpr Vector2 kBetweenRingAndArm{60, 128};

// The renderer's clear colour: the game's scene has no camera yet, so nothing else lies behind
// the overlay.
constexpr Color kBehind{0, 0, 0, 1};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        platform::Device::services().localeCountry = "US";
        // The library root alone, as the game scene builds it first: nothing of the game
        // behind the overlay, so what shows through is the clear colour.
        engine_.RegisterScene("LibraryOnly", [] {
            content::BuildLibraryRoot();
            tarnwick::GameManager::RunOnStart();
        });
        engine_.LoadSceneNow("LibraryOnly");
    }

    // Runs frames until `seconds` of real time have passed since start-up.
    void RunUntil(float seconds) {
        while (Time::realtimeSinceStartup() < seconds - 1e-4f)
            backend_.RunFrame(kStep);
    }

    // The last frame as the PNG file the backend writes, decoded again.
    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    // The logo picture's rect on the screen (pixels from the bottom left) from the overlay's
    // own layout.
    static Rect LogoRect() {
        tarnwick::CommonUI* ui = tarnwick::CommonUI::Instance();
        if (!ui || !ui->logoScreen) return {};
        Transform* logo = ui->logoScreen->transform()->Find("Logo");
        auto* rect = dynamic_cast<RectTransform*>(logo);
        if (!rect) return {};
        const std::array<Vector3, 4> corners = rect->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }

    // Where a point of the logo image (pixels from its top left) lands on the screen.
    static std::pair<int, int> OnScreen(const Rect& logo, Vector2 image) {
        return {static_cast<int>(logo.x + image.x / kLogoSize * logo.width),
                static_cast<int>(logo.y + (1 - image.y / kLogoSize) * logo.height)};
    }

    static float FractionIn(const Picture& p, const Rect& r, Color c, float tolerance) {
        return p.FractionNear(static_cast<int>(r.x), static_cast<int>(r.y),
                              static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height), c,
                              tolerance);
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
};

TEST_F(GameWindowTest, TheLogoShowsWhereTheOverlayPutsItForTwoSecondsThenWhatIsBehind) {
    // The overlay puts the 320-unit logo 60 units above the middle of its 720 x 1280 reference.
    const Rect logo = LogoRect();
    EXPECT_NEAR(logo.width, 160, 0.5f);
    EXPECT_NEAR(logo.height, 160, 0.5f);
    EXPECT_NEAR(logo.x + logo.width / 2, kWidth / 2.f, 0.5f);
    EXPECT_NEAR(logo.y + logo.height / 2, kHeight / 2.f + 30, 0.5f);
    ASSERT_GT(logo.width, 100);

    // Just short of two seconds the logo is on top of everything.
    RunUntil(1.8f);
    ASSERT_TRUE(tarnwick::LogoScreen::Active());
    Picture p = Screenshot("game_logo_shown.png");
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    // The ring at its four compass points, the fighter's body and the top of its head (which
    // would be empty space with the picture upside down), the dark square between.
    const float r = kRingRadius;
    for (Vector2 at :
         {Vector2{kRingCentre.x, kRingCentre.y - r}, Vector2{kRingCentre.x + r, kRingCentre.y},
          Vector2{kRingCentre.x, kRingCentre.y + r}, Vector2{kRingCentre.x - r, kRingCentre.y}}) {
        const auto [x, y] = OnScreen(logo, at);
        EXPECT_LT(Picture::Distance(p.Mean(x, y, 1), kRing), 0.1f)
            << "ring at " << at.x << "," << at.y << ": " << p.Mean(x, y, 1);
    }
    for (Vector2 at : {kBodyMiddle, kHeadTop}) {
        const auto [x, y] = OnScreen(logo, at);
        EXPECT_LT(Picture::Distance(p.Mean(x, y, 1), kFigure), 0.1f)
            << "figure at " << at.x << "," << at.y << ": " << p.Mean(x, y, 1);
    }
    const auto [bx, by] = OnScreen(logo, kBetweenRingAndArm);
    EXPECT_LT(Picture::Distance(p.Mean(bx, by, 1), kLogoBackground), 0.03f) << p.Mean(bx, by, 1);

    // Across the rect: the logo's dark square mostly, a tenth of ring, nothing of what is behind.
    EXPECT_GT(FractionIn(p, logo, kLogoBackground, 0.03f), 0.5f);
    const float ring = FractionIn(p, logo, kRing, 0.1f);
    EXPECT_GT(ring, 0.05f);
    EXPECT_LT(ring, 0.15f);
    EXPECT_EQ(FractionIn(p, logo, kBehind, 0.03f), 0.f);
    // Around the logo the logo screen's backdrop covers the screen, with no ring colour.
    const Rect below{0, 0, static_cast<float>(kWidth), logo.y - 2};
    EXPECT_GT(FractionIn(p, below, kLogoBackground, 0.03f), 0.99f);
    EXPECT_EQ(FractionIn(p, below, kRing, 0.2f), 0.f);

    // Past two seconds of real time the logo has gone and the screen shows what is behind it.
    RunUntil(2.5f);
    EXPECT_FALSE(tarnwick::LogoScreen::Active());
    p = Screenshot("game_logo_gone.png");
    EXPECT_GT(FractionIn(p, logo, kBehind, 0.03f), 0.99f);
    EXPECT_EQ(FractionIn(p, logo, kRing, 0.2f), 0.f);
    EXPECT_GT(FractionIn(p, below, kBehind, 0.03f), 0.99f);
}

}  // namespace
