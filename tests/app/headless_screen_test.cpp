// The screen of a headless run, prepared as `game --headless --size WxH` does before it builds
// the game's scene: the same screen a window of that size has, so that a script's touches, which
// are screen pixels, land on the same handles and move them by as much of the world.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/script_player.h"
#include "content/scene/game_scene.h"
#include "engine/app/application.h"
#include "engine/app/web_service.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "fight/posing/actor_control_set.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/handle_plane.h"
#include "platform/device/device_services.h"

namespace app {
namespace {

using namespace engine;

constexpr float kDt = 1.f / 60.f;

// Up to the weapon picked: the handles are shown over the fighter.
constexpr const char* kToPosing =
    "wait 3.5\n"
    "tap WeaponPanel1\n"
    "wait 0.3\n";

// One headless run: its engine, and so its screen facts.
struct HeadlessRun {
    // The start-up of RunHeadless, with --size WxH when both are above 0.
    void Start(int width, int height) {
        platform::Device::services().localeCountry = "US";
        PrepareApplication(engine, "", false);
        RunOptions options;
        options.width = width;
        options.height = height;
        PrepareHeadlessScreen(options);
        WebService::Of(engine).allowOnlyLoopback = true;
        content::RegisterScenes(engine);
        engine.LoadSceneNow(content::kGameScene);
    }

    int Play(const std::string& text) {
        Script script;
        ScriptError error;
        EXPECT_TRUE(Script::Parse(text, script, error)) << error.line << ": " << error.why;
        ScriptHost host;
        host.frame = [this] { engine.Step(kDt); };
        player = std::make_unique<ScriptPlayer>(engine, host, out, err);
        return player->Play(script);
    }

    Engine engine;
    std::ostringstream out, err;
    std::unique_ptr<ScriptPlayer> player;
};

TEST(HeadlessScreenTest, TheSizeAskedForIsTheScreenThePosingViewAndItsHandlesSee) {
    struct Case {
        int width, height;  // asked for; 0 asks for nothing
        int screenWidth, screenHeight;
        ScreenOrientation orientation;
    };
    const Case cases[] = {
        {0, 0, 720, 1280, ScreenOrientation::Portrait},  // the phone screen of the facts
        {540, 960, 540, 960, ScreenOrientation::Portrait},
        {360, 640, 360, 640, ScreenOrientation::Portrait},
        {1280, 720, 1280, 720, ScreenOrientation::LandscapeLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        HeadlessRun run;
        run.Start(c.width, c.height);
        ASSERT_EQ(run.Play(kToPosing), ScriptPlayer::kDone) << run.err.str();
        EXPECT_EQ(Screen::width(), c.screenWidth);
        EXPECT_EQ(Screen::height(), c.screenHeight);
        EXPECT_EQ(Screen::orientation(), c.orientation);

        Camera* camera = fight::ActorHandleUI::MainCamera();
        ASSERT_NE(camera, nullptr);
        const Rect view = camera->pixelRect();
        EXPECT_FLOAT_EQ(view.width, static_cast<float>(c.screenWidth));
        EXPECT_FLOAT_EQ(view.height, static_cast<float>(c.screenHeight));
        EXPECT_FLOAT_EQ(camera->aspect(),
                        static_cast<float>(c.screenWidth) / static_cast<float>(c.screenHeight));

        // Where a script touches the head's handle is where its point is on the posing plane:
        // a canvas or camera left at another screen size would put the touch beside it.
        Vector2 touch;
        ASSERT_TRUE(run.player->Locate("HandleSet_Head", touch));
        GameObject* head = GameObject::Find("HandleSet_Head");
        ASSERT_NE(head, nullptr);
        auto* handle = head->GetComponent<fight::ActorHandleUI>();
        ASSERT_TRUE(handle && handle->control() && handle->control()->Handle);
        const Vector3 point = handle->control()->Handle->position();
        const Vector3 touched =
            fight::ScreenToHandlePlane(*camera, Vector3(touch.x, touch.y, 0.f), point.z);
        EXPECT_NEAR(touched.x, point.x, 1e-3f);
        EXPECT_NEAR(touched.y, point.y, 1e-3f);
    }
}

// The window's reference at the phone's 540x960: the head swayed 70 px right and back spends
// enough stamina for START to show on the first stage. The same pixels on the facts' larger
// default screen are a shorter way on the posing plane, which is why a headless run must take
// the size it is given.
TEST(HeadlessScreenTest, TheHeadSwayAtTheWindowsSizeShowsStartAsTheWindowDoes) {
    HeadlessRun run;
    run.Start(540, 960);
    EXPECT_EQ(run.Play(std::string(kToPosing) + "drag HandleSet_Head 70 0 0.3\n"
                                                "drag HandleSet_Head -70 0 0.3\n"
                                                "wait 0.2\n"
                                                "expect START\n"),
              ScriptPlayer::kDone)
        << run.err.str();
}

}  // namespace
}  // namespace app
