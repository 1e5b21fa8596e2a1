// The played game in the window, driven by scripts through the real `game` executable in fixed
// steps. At the phone's 540x960: the consent dialog, the title, posing, a fight, the win screen,
// a rewarded test ad, the shop and the skins; then, on a folder where the automatic player has
// won the first four stages, stage 5's menu, the settings popup and the tower's victory screen.
// At a wide 1280x720: the consent dialog and the first menu. A first stage fought to a draw shows
// the posing hint and the draw screen; on a folder won up to stage 3, the bonus stage's preview
// and the skin view in the wide window. Each picture is checked in a few regions with the
// screen's own colours, including where the screen before it differed and where one element
// would cover another (the win screen's buttons over the winner, the name tag over the head,
// under the SKIN button or over the stage's label in the skin view, the draw screen's button or
// the posing hint over the fighters), so a blank picture, a frozen one, the wrong screen or a
// layout that hides what the player looks at fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/level/tower_builder.h"
#include "content/screens/preview_builder.h"
#include "content/screens/ui_kit.h"
#include "engine/render/texture2d.h"
#include "tests/app/game_process.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using engine::Color;
namespace fs = std::filesystem;
namespace ui = content::ui;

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
constexpr Color kBanner{0.16f, 0.45f, 0.86f, 1};    // the test banner strip
constexpr Color kTagBox{0.25f, 0.335f, 0.435f, 1};  // the name tag's shade over the first sky
constexpr Color kCurrentDot{1, 0.85f, 0.2f, 1};     // the theme bar's dot of the coming stage
constexpr Color kClearedDot{0.55f, 0.85f, 0.45f, 1};
constexpr Color kClearedGlyph{0.07f, 0.12f, 0.09f, 1};     // a stage's glyph on a cleared dot
constexpr Color kTowerSlot{0.25f, 0.25f, 0.3f, 1};         // a part of the progress row not broken
constexpr Color kBarInPreview{0.596f, 0.145f, 0.114f, 1};  // a stage's bar in the second preview
constexpr Color kGemInPreview{0.22f, 0.75f, 0.66f, 1};     // a gem's mark, lit, in the preview
constexpr Color kDrawRed{0.86f, 0.25f, 0.22f, 1};          // the DRAW caption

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

// window_screens.txt at 540x960.
const std::vector<Screen>& PlayedScreens() {
    static const std::vector<Screen> screens = {
        {"consent.png",
         {{"the dialog's panel", 40, 300, 60, 600, ui::kPanel, 0.9f},
          {"Accept", 300, 670, 460, 690, ui::kGreen, 0.9f},
          {"Decline", 80, 670, 130, 690, ui::kGrey, 0.9f}}},
        {"title.png",
         {{"the first weapon tile", 40, 700, 60, 720, ui::kTile, 0.9f},
          {"the second weapon tile", 300, 780, 320, 800, ui::kTile, 0.9f},
          {"the ad's weapon tile", 380, 700, 400, 720, ui::kSpecialTile, 0.9f},
          {"no consent dialog", 40, 300, 60, 600, ui::kPanel, 0, 0.05f},
          // The fighter's head reaches up to about 368.
          {"the name tag, above the head", 112, 303, 350, 339, kTagBox, 0.9f, 1, 0.06f},
          {"the sky between the tag and the head", 180, 348, 290, 362, kTagBox, 0, 0.01f, 0.06f},
          {"no flag box on the tag without a country", 112, 305, 170, 337, ui::kWhite, 0, 0.01f}}},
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
        // The winner stands from about 455 (its raised weapon) to 765 (its feet).
        {"win.png",
         {{"VICTORY!", 100, 90, 440, 165, kVictory, 0.08f},
          {"the skin gauge's fill, above the winner", 140, 412, 210, 428, ui::kGreen, 0.8f},
          {"the x3 offer, below the winner", 40, 778, 240, 790, ui::kOrange, 0.9f},
          {"the winner's body", 240, 545, 300, 665, kFighter, 0.3f},
          {"the winner's legs", 240, 665, 300, 745, kFighter, 0.2f},
          {"no offer over the winner", 200, 440, 330, 765, ui::kOrange, 0, 0.01f},
          {"no gauge over the winner", 200, 440, 330, 765, ui::kGreen, 0, 0.01f}}},
        {"test_ad.png",
         {{"the test ad's card", 50, 300, 100, 650, kAdCard, 0.9f},
          {"the test ad's backdrop", 10, 700, 40, 900, kAdBackdrop, 0.9f},
          {"the close button", 445, 25, 460, 40, kAdClose, 0.9f},
          {"no x3 offer", 40, 778, 240, 790, ui::kOrange, 0, 0.05f}}},
        // Stage 3's menu: the second preview (shrunk beside the first) frames the bar whole.
        {"bar.png",
         {{"the bar, whole in the second preview", 434, 415, 450, 470, kBarInPreview, 0.9f, 1,
           0.08f},
          {"the preview's sky over the bar", 434, 400, 450, 406, kBarInPreview, 0, 0.01f, 0.08f},
          {"the preview's sky beside the bar", 395, 415, 425, 470,
           content::PreviewBuilder::kEnemyPreviewBackground, 0.9f, 1, 0.03f}}},
        {"shop.png",
         {{"the WEAPONS header", 40, 105, 150, 150, ui::kPanelHeader, 0.9f},
          {"the first weapon", 60, 190, 80, 210, ui::kTile, 0.9f},
          {"the RANDOM offer", 440, 770, 480, 830, ui::kOrange, 0.8f}}},
        {"skins.png",
         {{"the SKINS header", 30, 463, 150, 503, ui::kPanelHeader, 0.9f},
          {"a skin's buy button", 150, 694, 162, 738, ui::kGreen, 0.9f},
          {"no shop", 40, 105, 150, 150, ui::kPanelHeader, 0, 0.05f},
          // The camera close to the fighter would lift the player's tag over the label.
          {"STAGE 03, read over the sky", 155, 90, 385, 132, ui::kWhite, 0.15f},
          {"no name tag over the label", 150, 88, 390, 125, kTagBox, 0, 0.01f, 0.06f}}},
    };
    return screens;
}

// window_draw.txt at 540x960: the first stage's fighters stand from about 545 to 750.
const std::vector<Screen>& DrawScreens() {
    static const std::vector<Screen> screens = {
        {"tutorial.png",
         {{"the hint below the fighter, where START comes", 80, 775, 460, 845, ui::kWhite, 0.04f},
          {"no hint over the fighter", 100, 487, 440, 592, ui::kWhite, 0, 0.005f},
          {"no START yet", 150, 775, 390, 845, ui::kGreen, 0, 0.01f}}},
        {"draw.png",
         {{"DRAW", 140, 290, 400, 365, kDrawRed, 0.15f},
          {"the player, still standing", 160, 560, 270, 750, kFighter, 0.15f},
          {"NEXT, below the fighters' feet", 150, 790, 390, 850, ui::kGreen, 0.9f},
          {"no NEXT over the feet", 140, 735, 400, 768, ui::kGreen, 0, 0.01f}}},
    };
    return screens;
}

// window_bonus.txt at 540x960 from stage 4: the first gem hangs still at the preview's centre.
const std::vector<Screen>& BonusScreens() {
    static const std::vector<Screen> screens = {
        {"bonus.png",
         {{"the first gem, big enough to read in the preview", 420, 305, 432, 317, kGemInPreview,
           0.35f, 1, 0.15f},
          {"the preview's sky beside it", 385, 340, 410, 375,
           content::PreviewBuilder::kEnemyPreviewBackground, 0.9f, 1, 0.03f}}},
    };
    return screens;
}

// window_wide_skins.txt at 1280x720 from stage 4: the skin view in the wide window.
const std::vector<Screen>& WideSkinScreens() {
    static const std::vector<Screen> screens = {
        {"wide_skins.png",
         {{"the SKINS header", 30, 350, 500, 375, ui::kPanelHeader, 0.9f},
          {"STAGE 04, read over the sky", 550, 65, 730, 103, ui::kWhite, 0.12f},
          {"no name tag over the label", 540, 60, 740, 105, kTagBox, 0, 0.01f, 0.06f},
          {"the close button's left end (the whole button inside the window)", 1228, 332, 1236, 360,
           ui::kRed, 0.9f},
          {"the close button's right end", 1258, 332, 1266, 360, ui::kRed, 0.9f}}},
    };
    return screens;
}

// window_tower.txt at 540x960, from stage 5.
const std::vector<Screen>& TowerScreens() {
    static const Color kTower = content::TowerBuilder::TowerColor(0);
    static const std::vector<Screen> screens = {
        {"menu.png",
         {{"the name tag, above the head", 112, 303, 350, 339, kTagBox, 0.9f, 1, 0.06f},
          {"the sky between the tag and the head", 180, 348, 290, 362, kTagBox, 0, 0.01f, 0.06f},
          {"no flag box on the tag without a country", 112, 305, 170, 337, ui::kWhite, 0, 0.01f},
          {"the tag's flag end, clear of SKIN", 112, 303, 150, 339, ui::kPanelHeader, 0, 0.01f},
          {"SKIN, beside the legs", 16, 418, 40, 482, ui::kPanelHeader, 0.9f},
          {"the glyph of a cleared stage, dark on its dot", 215, 185, 250, 215, kClearedGlyph, 0.2f,
           1, 0.08f}}},
        {"settings.png",
         {{"a cleared dot of the theme bar, above the popup", 140, 175, 185, 220, kClearedDot, 0.9f,
           1, 0.08f},
          {"the coming stage's dot", 352, 175, 402, 205, kCurrentDot, 0.5f, 1, 0.08f},
          {"sky between the bar and the popup (left of the enemy preview)", 100, 232, 360, 244,
           ui::kPanel, 0, 0.01f, 0.03f},
          {"the popup's top edge", 100, 255, 440, 275, ui::kPanel, 0.9f, 1, 0.03f}}},
        {"tower_win.png",
         {{"VICTORY!", 100, 90, 440, 165, kVictory, 0.08f},
          {"the tower's picture", 190, 415, 350, 445, kTower, 0.9f, 1, 0.08f},
          {"the card under the tower's picture", 60, 460, 480, 560, ui::kPanel, 0.97f, 1, 0.03f},
          {"the card beside the tower's picture", 390, 210, 500, 450, ui::kPanel, 0.97f, 1, 0.03f},
          {"the progress row on the card", 128, 600, 146, 620, kTowerSlot, 0.9f, 1, 0.05f},
          {"the x3 offer, below the card", 40, 778, 240, 790, ui::kOrange, 0.9f},
          {"no card behind the buttons", 20, 770, 520, 860, ui::kPanel, 0, 0.01f, 0.03f}}},
    };
    return screens;
}

// window_wide.txt at 1280x720: the 720x1280 layout at 0.5625, centred.
const std::vector<Screen>& WideScreens() {
    static const std::vector<Screen> screens = {
        {"wide_consent.png",
         {{"the dialog's panel", 470, 200, 490, 460, ui::kPanel, 0.9f},
          {"Accept", 660, 500, 785, 510, ui::kGreen, 0.9f},
          {"Decline", 495, 500, 620, 510, ui::kGrey, 0.9f}}},
        {"wide_menu.png",
         {{"the first weapon tile", 470, 525, 490, 545, ui::kTile, 0.9f},
          {"the second weapon tile", 660, 600, 680, 615, ui::kTile, 0.9f},
          {"the ad's weapon tile", 720, 525, 740, 545, ui::kSpecialTile, 0.9f},
          {"the coming stage's dot", 545, 132, 575, 162, kCurrentDot, 0.9f, 1, 0.08f},
          {"no consent dialog", 470, 200, 490, 460, ui::kPanel, 0, 0.05f}}},
        {"wide_posing.png",
         {{"the test banner at the column's foot", 470, 665, 540, 710, kBanner, 0.9f},
          {"no banner beside the column", 100, 665, 400, 710, kBanner, 0, 0.02f}}},
    };
    return screens;
}

class GameScreensWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("game_screens_" + std::to_string(getpid()) + "_" + test);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Kept for a look when a check failed.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Plays `script` in the window at `size` in fixed steps, the pictures landing in `dir`; no
    // locale country, so the player's tag has no flag. True when the script ran to its end;
    // without a GL context `skipped` holds the game's output.
    bool Play(const std::string& size, const char* script, std::vector<std::string> extra = {}) {
        app::testing::GameProcess game;
        std::vector<std::string> args = {"--size",    size,           "--delta",
                                         "0.0166667", "--screenshot", (dir / "last.png").string(),
                                         "--script",  script};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_TRUE(game.Start(args, {"LC_ALL=C"}, true, dir.string()));
        const int code = game.Wait();
        if (game.output().find("no window could be opened") != std::string::npos) {
            skipped = game.output();
            return false;
        }
        EXPECT_EQ(code, 0) << game.output();
        return code == 0;
    }
    void Check(const std::vector<Screen>& screens, int width, int height) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(screen.picture);
            const fixture::Picture picture = fixture::ReadPicture(dir / screen.picture);
            ASSERT_EQ(picture.width, width);
            ASSERT_EQ(picture.height, height);
            for (const Region& r : screen.regions) {
                // The picture counts rows from the bottom.
                const float near = picture.FractionNear(r.x0, height - r.y1, r.x1, height - r.y0,
                                                        r.colour, r.tolerance);
                EXPECT_GE(near, r.min) << r.what << " in " << (dir / screen.picture).string();
                EXPECT_LE(near, r.max) << r.what << " in " << (dir / screen.picture).string();
            }
        }
    }
    fs::path dir;
    std::string skipped;
};

TEST_F(GameScreensWindowTest, AScriptPlaysFromTheConsentToTheSkinsAndEveryScreenShows) {
    const bool played = Play("540x960", SCREENS_SCRIPT);
    if (!skipped.empty()) GTEST_SKIP() << "desktop: no OpenGL context: " << skipped;
    ASSERT_TRUE(played);
    Check(PlayedScreens(), 540, 960);
}

TEST_F(GameScreensWindowTest, StageFivesMenuSettingsAndTowerVictoryShowWhatTheyCover) {
    // The automatic player wins stages 1 to 4 headless on the folder; the script goes on there
    // at once (a later start would first offer the gold earned while away).
    const std::string data = (dir / "data").string();
    const app::testing::GameRun autoplay =
        app::testing::RunGame({"--headless", "--autoplay", "4", "--data", data});
    ASSERT_EQ(autoplay.code, 0) << autoplay.output;
    const bool played = Play("540x960", TOWER_SCRIPT, {"--data", data});
    if (!skipped.empty()) GTEST_SKIP() << "desktop: no OpenGL context: " << skipped;
    ASSERT_TRUE(played);
    Check(TowerScreens(), 540, 960);
}

TEST_F(GameScreensWindowTest, TheFirstStageFoughtToADrawKeepsTheHintAndNextOffTheFighters) {
    const bool played = Play("540x960", DRAW_SCRIPT);
    if (!skipped.empty()) GTEST_SKIP() << "desktop: no OpenGL context: " << skipped;
    ASSERT_TRUE(played);
    Check(DrawScreens(), 540, 960);
}

TEST_F(GameScreensWindowTest, TheBonusStagesPreviewShowsItsGemsAndTheWideSkinViewItsLabel) {
    // Won up to stage 3 headless; the scripts go on there at once (no gold earned while away).
    const std::string data = (dir / "data").string();
    const app::testing::GameRun autoplay =
        app::testing::RunGame({"--headless", "--autoplay", "3", "--data", data});
    ASSERT_EQ(autoplay.code, 0) << autoplay.output;
    const bool played = Play("540x960", BONUS_SCRIPT, {"--data", data});
    if (!skipped.empty()) GTEST_SKIP() << "desktop: no OpenGL context: " << skipped;
    ASSERT_TRUE(played);
    Check(BonusScreens(), 540, 960);
    ASSERT_TRUE(Play("1280x720", WIDE_SKINS_SCRIPT, {"--data", data}));
    Check(WideSkinScreens(), 1280, 720);
}

TEST_F(GameScreensWindowTest, AWideWindowShowsThePortraitLayoutWhole) {
    const bool played = Play("1280x720", WIDE_SCRIPT);
    if (!skipped.empty()) GTEST_SKIP() << "desktop: no OpenGL context: " << skipped;
    ASSERT_TRUE(played);
    Check(WideScreens(), 1280, 720);
}

}  // namespace
