// The played game in the window, driven by a script through the real `game` executable at the
// phone's 540x960 in fixed steps: the consent dialog, the title, posing, a fight, the win screen,
// a rewarded test ad, the shop and the skins. Each picture is checked in a few regions with the
// screen's own colours, including where the screen before it differed, so a blank picture, a
// frozen one or the wrong screen fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ui_kit.h"
#include "engine/render/texture2d.h"
#include "tests/app/game_process.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using engine::Color;
namespace fs = std::filesystem;
namespace ui = content::ui;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Colours drawn without a constant of the game's UI kit to name them.
constexpr Color kStaminaBar{0.157f, 0.251f, 0.129f, 1};  // the dark bar over the grass
constexpr Color kStaminaFill{0.95f, 0.75f, 0.23f, 1};    // its fill, gold once partly spent
constexpr Color kHandle{0.8f, 0.55f, 0.24f, 1};          // the orange handles over the fighter
constexpr Color kFighter{0.05f, 0.05f, 0.08f, 1};
constexpr Color kGrass{0.35f, 0.55f, 0.29f, 1};
constexpr Color kVictory{1, 0.84f, 0.25f, 1};
constexpr Color kAdCard{0.98f, 0.84f, 0.22f, 1};  // platform/outside/test_ad_overlay.cpp
constexpr Color kAdBackdrop{0.07f, 0.09f, 0.15f, 1};
constexpr Color kAdClose{0.85f, 0.2f, 0.2f, 1};

// A rect of the picture in pixels from the top-left, as the picture is looked at, and the share
// of it within `tolerance` of `colour`: at least `min`, at most `max`.
struct Region {
    const char* what;
    int x0, y0, x1, y1;
    Color colour;
    float min = 0;
    float max = 1;
    float tolerance = 0.1f;
};

struct Screen {
    const char* picture;
    std::vector<Region> regions;
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"consent.png",
         {{"the dialog's panel", 40, 300, 60, 600, ui::kPanel, 0.9f},
          {"Accept", 300, 670, 460, 690, ui::kGreen, 0.9f},
          {"Decline", 80, 670, 130, 690, ui::kGrey, 0.9f}}},
        {"title.png",
         {{"the first weapon tile", 40, 700, 60, 720, ui::kTile, 0.9f},
          {"the second weapon tile", 300, 780, 320, 800, ui::kTile, 0.9f},
          {"the ad's weapon tile", 380, 700, 400, 720, ui::kSpecialTile, 0.9f},
          {"no consent dialog", 40, 300, 60, 600, ui::kPanel, 0, 0.05f}}},
        {"posing.png",
         {{"START", 150, 775, 190, 800, ui::kGreen, 0.9f},
          {"the stamina gauge's fill", 100, 708, 300, 716, kStaminaFill, 0.9f},
          {"the stamina bar's spent end", 430, 705, 460, 720, kStaminaBar, 0.9f, 1, 0.08f},
          {"the handles", 170, 360, 350, 680, kHandle, 0.03f, 1, 0.12f},
          {"no weapon tiles", 40, 700, 60, 720, ui::kTile, 0, 0.05f}}},
        {"fight.png",
         {{"the running fighter", 220, 560, 340, 770, kFighter, 0.1f},
          {"the lit grass", 20, 720, 100, 800, kGrass, 0.9f},
          {"no START", 150, 775, 190, 800, ui::kGreen, 0, 0.05f},
          {"no stamina gauge", 100, 708, 300, 716, kStaminaFill, 0, 0.05f},
          {"no handles", 170, 360, 350, 680, kHandle, 0, 0.01f, 0.12f}}},
        {"win.png",
         {{"VICTORY!", 100, 130, 440, 200, kVictory, 0.08f},
          {"the x3 offer", 360, 670, 420, 740, ui::kOrange, 0.9f}}},
        {"test_ad.png",
         {{"the test ad's card", 50, 300, 100, 650, kAdCard, 0.9f},
          {"the test ad's backdrop", 10, 700, 40, 900, kAdBackdrop, 0.9f},
          {"the close button", 445, 25, 460, 40, kAdClose, 0.9f},
          {"no x3 offer", 360, 670, 420, 740, ui::kOrange, 0, 0.05f}}},
        {"shop.png",
         {{"the WEAPONS header", 40, 105, 150, 150, ui::kPanelHeader, 0.9f},
          {"the first weapon", 60, 190, 80, 210, ui::kTile, 0.9f},
          {"the RANDOM offer", 440, 770, 480, 830, ui::kOrange, 0.8f}}},
        {"skins.png",
         {{"the SKINS header", 30, 463, 150, 503, ui::kPanelHeader, 0.9f},
          {"a skin's buy button", 150, 694, 162, 738, ui::kGreen, 0.9f},
          {"no shop", 40, 105, 150, 150, ui::kPanelHeader, 0, 0.05f}}},
    };
    return screens;
}

class GameScreensWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("game_screens_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Kept for a look when a check failed.
        if (!HasFailure()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(GameScreensWindowTest, AScriptPlaysFromTheConsentToTheSkinsAndEveryScreenShows) {
    app::testing::GameProcess game;
    ASSERT_TRUE(game.Start({"--size", "540x960", "--delta", "0.0166667", "--screenshot",
                            (dir / "last.png").string(), "--script", SCREENS_SCRIPT},
                           {}, true, dir.string()));
    const int code = game.Wait();
    if (game.output().find("no window could be opened") != std::string::npos)
        GTEST_SKIP() << "desktop: no OpenGL context: " << game.output();
    ASSERT_EQ(code, 0) << game.output();

    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.picture);
        const fixture::Picture picture = fixture::ReadPicture(dir / screen.picture);
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        for (const Region& r : screen.regions) {
            // The picture counts rows from the bottom.
            const float near = picture.FractionNear(r.x0, kHeight - r.y1, r.x1, kHeight - r.y0,
                                                    r.colour, r.tolerance);
            EXPECT_GE(near, r.min) << r.what << " in " << (dir / screen.picture).string();
            EXPECT_LE(near, r.max) << r.what << " in " << (dir / screen.picture).string();
        }
    }
}

}  // namespace
