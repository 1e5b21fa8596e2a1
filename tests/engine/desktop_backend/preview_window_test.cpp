// The pictures of the fight in the played game's window, by script through the real `game`
// executable at the phone's 540x960 in fixed steps: the first stage's enemy preview shows the
// red enemy on the preview's own background, and the won-skin popup shows the dark fighter in
// the won skin's red over the popup's picture frame. Without the preview cameras drawn, both
// pictures are empty: the preview would show the sky, the popup only its frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/screens/preview_builder.h"
#include "content/screens/ui_kit.h"
#include "engine/app/key_value_store.h"
#include "tests/app/game_process.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using engine::Color;
namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A rect in pixels from the top left, as the picture is looked at.
struct Area {
    int x0, y0, x1, y1;
};

// The share of the area's pixels whose colour passes `test`.
float ShareOf(const fixture::Picture& p, Area a, const std::function<bool(Color)>& test) {
    int n = 0, hits = 0;
    for (int y = kHeight - a.y1; y < kHeight - a.y0; ++y)
        for (int x = a.x0; x < a.x1; ++x, ++n)
            hits += test(p.At(x, y)) ? 1 : 0;
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.f;
}

std::function<bool(Color)> Near(Color c, float tolerance = 0.06f) {
    return [c, tolerance](Color seen) { return fixture::Picture::Distance(seen, c) <= tolerance; };
}

// The enemy's dark red body, lit or in shade.
bool EnemyRed(Color c) {
    return c.r > 0.05f && c.r > c.g + 0.05f && c.r > c.b + 0.05f && c.g < 0.12f;
}
// The player's near-black body as the skin view lights it.
bool FighterDark(Color c) {
    return std::max({c.r, c.g, c.b}) < 0.25f;
}
// The red of the won skin's headband.
bool CostumeRed(Color c) {
    return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f;
}

// Where the layout puts the pictures at 540x960 (the canvas at 0.75 of its 720 x 1280).
constexpr Area kEnemyPreview{378, 250, 507, 380};      // the first preview's picture, inset
constexpr Area kBesideThePreview{300, 250, 360, 330};  // the sky to its left
constexpr Area kSkinFighter{222, 300, 390, 540};  // the popup's picture right of the skin's icon
constexpr Area kSkinIcon{150, 300, 222, 372};

class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("preview_window_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override {
        // Kept for a look when a check failed.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs the script in the window; false (the test skipped) without an OpenGL context.
    bool Play(const char* script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--size",    "540x960",      "--delta",
                                         "0.0166667", "--screenshot", (dir / "last.png").string(),
                                         "--script",  script};
        args.insert(args.end(), extra.begin(), extra.end());
        app::testing::GameProcess game;
        EXPECT_TRUE(
            game.Start(args, {"XDG_DATA_HOME=" + (dir / "xdg").string()}, true, dir.string()));
        const int code = game.Wait();
        if (game.output().find("no window could be opened") != std::string::npos) return false;
        EXPECT_EQ(code, 0) << game.output();
        return code == 0;
    }

    fixture::Picture Read(const char* name) const {
        fixture::Picture p = fixture::ReadPicture(dir / name);
        EXPECT_EQ(p.width, kWidth);
        EXPECT_EQ(p.height, kHeight);
        return p;
    }

    fs::path dir;
};

TEST_F(PreviewWindowTest, TheFirstStagesPreviewShowsTheEnemyOnItsOwnBackground) {
    if (!Play(ENEMY_PREVIEW_SCRIPT)) {
        if (!HasFailure()) GTEST_SKIP() << "desktop: no OpenGL context";
        return;
    }
    const fixture::Picture p = Read("preview.png");
    ASSERT_EQ(p.width, kWidth);
    const std::string where = (dir / "preview.png").string();
    EXPECT_GT(ShareOf(p, kEnemyPreview, Near(content::PreviewBuilder::kEnemyPreviewBackground)),
              0.6f)
        << "the preview camera's background in " << where;
    EXPECT_GT(ShareOf(p, kEnemyPreview, EnemyRed), 0.03f) << "the enemy in " << where;
    // The enemy stands out of the fight's own view at this moment: the red is the preview's.
    EXPECT_EQ(ShareOf(p, kBesideThePreview, EnemyRed), 0.f) << where;
}

TEST_F(PreviewWindowTest, TheWonSkinPopupShowsTheFighterWearingTheSkin) {
    {
        // A save at stage 2 with the gauge one step from full.
        auto store = engine::KeyValueStore::OpenFile((dir / "save" / "prefs.db").string());
        store->SetInt("StageNum", 2);
        store->SetInt("ResultSkinGauge", 80);
    }
    if (!Play(SKIN_PREVIEW_SCRIPT, {"--data", (dir / "save").string()})) {
        if (!HasFailure()) GTEST_SKIP() << "desktop: no OpenGL context";
        return;
    }
    const fixture::Picture p = Read("skin.png");
    ASSERT_EQ(p.width, kWidth);
    const std::string where = (dir / "skin.png").string();
    // The camera's clear background lets the picture frame show around the fighter.
    EXPECT_GT(ShareOf(p, kSkinFighter, Near(content::ui::kTile)), 0.7f) << where;
    EXPECT_GT(ShareOf(p, kSkinFighter, FighterDark), 0.03f) << "the fighter in " << where;
    EXPECT_GT(ShareOf(p, kSkinFighter, CostumeRed), 0.001f) << "the skin in " << where;
    // The skin's own picture keeps its corner.
    EXPECT_GT(ShareOf(p, kSkinIcon, FighterDark), 0.05f) << "the skin's icon in " << where;
}

}  // namespace
