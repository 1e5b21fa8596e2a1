// The game's screens in the window on the real scene: the title screen, the play screen's menu
// of stage 1, the win screen after a kill and the lose screen. Pixels are checked where the
// 720 x 1280 layout puts the screens' big buttons and captions, scaled to 540 x 960.

#include <gtest/gtest.h>

#include <string>

#include "content/scene/library_root.h"
#include "content/scene/main_scene_builder.h"
#include "content/scene/registry_builder.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "game/flow/main_scene.h"
#include "game/screens/lose_screen.h"
#include "game/screens/play_screen.h"
#include "game/screens/title_screen.h"
#include "game/screens/win_screen.h"
#include "platform/device/device_services.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 1.f / 60.f;
constexpr float kScale = 540.f / 720.f;

bool Greenish(Color c) {
    return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.2f;
}

class ScreensWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        platform::Device::services().localeCountry = "US";
        Random::InitState(5);
        content::BuildLibraryRoot();
        content::BuildResourceManager();
        content::BuildPlayerPrefsManager();
        scene_ = content::BuildMainScene();
        main_ = scene_.controller.get();
        // The logo ends and the first stage's menu comes up.
        Seconds(4);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep); ++i)
            backend_.RunFrame(kStep);
    }
    // A point of the 720 x 1280 layout, measured from the bottom centre.
    static Color At(const Picture& p, float x, float yFromBottom) {
        return p.Mean(static_cast<int>(kWidth / 2.f + x * kScale),
                      static_cast<int>(yFromBottom * kScale), 3);
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    content::GameScene scene_;
    game::MainScene* main_ = nullptr;
};

TEST_F(ScreensWindowTest, TheMenuOfStageOne) {
    ASSERT_TRUE(main_ && main_->playScreen());
    const Picture p = fixture::SaveAndReadScreenshot(backend_, "screens_play.png");
    ASSERT_EQ(p.width, kWidth);
    // The stage label, white on the sky.
    const Color label = At(p, 0, 1280 - 150);
    EXPECT_GT(label.r + label.g + label.b, 2.4f);
}

TEST_F(ScreensWindowTest, TheWinScreenAfterAKill) {
    main_->world()->onEnemyKilled.Invoke();
    Seconds(4.5f);  // the wait, the result, then the next button
    ASSERT_TRUE(main_->winScreen()->gameObject()->activeSelf());
    const Picture p = fixture::SaveAndReadScreenshot(backend_, "screens_win.png");
    EXPECT_TRUE(Greenish(At(p, 140, 180))) << "the next button";
}

TEST_F(ScreensWindowTest, TheLoseScreen) {
    main_->playScreen()->Hide();
    main_->loseScreen()->ShowLoseScreen(false);
    Seconds(0.2f);
    const Picture p = fixture::SaveAndReadScreenshot(backend_, "screens_lose.png");
    EXPECT_TRUE(Greenish(At(p, 100, 240))) << "the next button";
    const Color title = At(p, -150, 640 + 200);
    EXPECT_GT(title.r, title.g + 0.3f) << "the red caption";
}

TEST_F(ScreensWindowTest, TheTitleScreen) {
    main_->playScreen()->Hide();
    main_->mainUI()->GetScreen<game::TitleScreen>()->Show();
    Seconds(0.2f);
    const Picture p = fixture::SaveAndReadScreenshot(backend_, "screens_title.png");
    EXPECT_TRUE(Greenish(At(p, 120, 260))) << "the play button";
}

}  // namespace
