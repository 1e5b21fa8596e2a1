// The scripted player on a small scene: which elements count as visible and where a tap lands,
// taps and drags as the event system sees them, the back key, pictures, expectations, and a
// failing command stopping the script with its line.
#include "app/script_player.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_util.h"

namespace app {
namespace {

using namespace engine;
using test::MakeCanvas;
using test::MakeElement;
using test::MakeImage;

constexpr float kDt = 1.f / 60.f;

Text* MakeText(const char* name, Transform* parent, float x, float y, float w, float h,
               const char* text) {
    Text* t = MakeElement(name, parent, x, y, w, h)->AddComponent<Text>();
    t->SetFont(Font::Default());
    t->SetText(text);
    return t;
}

// Notes the drag it gets: how often, and how far the finger went from the press.
class DragRecorder : public Behaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        travelled = e.position - e.pressPosition;
    }
    void OnEndDrag(PointerEventData& e) override {
        ++ends;
        travelled = e.position - e.pressPosition;
        endedAt = Time::unscaledTime();
    }
    int begins = 0, drags = 0, ends = 0;
    Vector2 travelled{0, 0};
    float endedAt = 0;
};

class BackCounter : public Behaviour {
public:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) ++presses;
    }
    int presses = 0;
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(720, 1280);
        Canvas* canvas = MakeCanvas("Canvas");
        Transform* root = canvas->transform();

        Image* play = MakeImage("PlayButton", root, 100, 100, 200, 80);
        play->gameObject()->AddComponent<Button>()->onClick.Add([this] { ++playClicks; });
        MakeText("Label", play->transform(), 0, 0, 200, 80, "PLAY")->SetRaycastTarget(false);

        Image* quit = MakeImage("QuitButton", root, 400, 100, 200, 80);
        quit->gameObject()->AddComponent<Button>()->onClick.Add([] { Application::Quit(); });

        MakeText("Hidden", root, 0, 300, 100, 50, "secret")->gameObject()->SetActive(false);
        GameObject* faded = MakeElement("FadedGroup", root, 0, 0, 720, 1280);
        faded->AddComponent<CanvasGroup>()->SetAlpha(0);
        MakeText("Faded", faded->transform(), 0, 350, 100, 50, "ghost");
        MakeText("Empty", root, 0, 380, 100, 20, "");
        MakeImage("Far", root, 2000, 0, 100, 100);
        GameObject* viewport = MakeElement("Viewport", root, 0, 600, 100, 100);
        viewport->AddComponent<RectMask2D>();
        MakeImage("Clipped", viewport->transform(), 200, 0, 50, 50);

        // Two of one name: the one drawn on top is the one a finger meets.
        MakeImage("Twin", root, 0, 400, 100, 100);
        Canvas* top = MakeCanvas("TopCanvas", 5);
        MakeImage("Twin", top->transform(), 500, 400, 100, 100);

        slider = MakeImage("Slider", root, 100, 800, 300, 60)
                     ->gameObject()
                     ->AddComponent<DragRecorder>();
        back = GameObject::Create("Keys")->AddComponent<BackCounter>();

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->transform()->SetPosition({0, 0, -10});
        GameObject::Create("Ball")->transform()->SetPosition({1, 2, 0});
        GameObject::Create("BehindCamera")->transform()->SetPosition({0, 0, -20});
        engine.Step(kDt);  // canvases laid out, starts run
    }

    ScriptHost Host() {
        ScriptHost host;
        host.frame = [this] { engine.Step(kDt); };
        return host;
    }

    // Plays `text` (which must parse) and answers the exit code.
    int Play(const std::string& text, ScriptHost host) {
        Script script;
        ScriptError error;
        EXPECT_TRUE(Script::Parse(text, script, error)) << error.line << ": " << error.why;
        ScriptPlayer player(engine, std::move(host), out, err);
        return player.Play(script);
    }
    int Play(const std::string& text) { return Play(text, Host()); }

    Engine engine;
    std::ostringstream out, err;
    int playClicks = 0;
    DragRecorder* slider = nullptr;
    BackCounter* back = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ScriptPlayerTest, ATapLandsOnTheCentreOfTheTopmostVisibleElementByNameOrText) {
    ScriptPlayer player(engine, Host(), out, err);
    struct Case {
        const char* name;
        bool found;
        Vector2 at;
    } cases[] = {
        {"PlayButton", true, {200, 140}},
        {"PLAY", true, {200, 140}},   // by the text
        {"Label", true, {200, 140}},  // the text's own object
        {"Twin", true, {550, 450}},   // the one in the canvas drawn on top
        {"Slider", true, {250, 830}},
        {"Canvas", true, {360, 640}},  // an element without a graphic of its own, shown by others
        {"play", false, {}},           // names and texts match exactly
        {"Hidden", false, {}},         // inactive
        {"secret", false, {}},
        {"Faded", false, {}},  // its canvas group is transparent
        {"ghost", false, {}},
        {"Empty", false, {}},    // a text with nothing to show
        {"Far", false, {}},      // off the screen
        {"Clipped", false, {}},  // outside its rect mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector2 at{-1, -1};
        EXPECT_EQ(player.Locate(c.name, at), c.found);
        if (c.found) {
            EXPECT_NEAR(at.x, c.at.x, 0.01f);
            EXPECT_NEAR(at.y, c.at.y, 0.01f);
        }
    }
}

TEST_F(ScriptPlayerTest, ASceneObjectIsWhereTheMainCameraSeesIt) {
    ScriptPlayer player(engine, Host(), out, err);
    Vector2 at;
    ASSERT_TRUE(player.Locate("Ball", at));
    const Vector3 expected = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
    EXPECT_GT(at.x, 360);  // right of and above the middle
    EXPECT_GT(at.y, 640);
    EXPECT_FALSE(player.Locate("BehindCamera", at));
    EXPECT_FALSE(player.Locate("Nowhere", at));

    camera->gameObject()->SetTag("Untagged");  // no main camera: no scene object can be seen
    EXPECT_FALSE(player.Locate("Ball", at));
}

TEST_F(ScriptPlayerTest, TapsClickButtonsAndTheScriptPrintsEachCommand) {
    EXPECT_EQ(Play("# two taps\ntap PlayButton\n\ntap PLAY\n"), ScriptPlayer::kDone);
    EXPECT_EQ(playClicks, 2);
    EXPECT_NE(out.str().find("script 2: tap PlayButton\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("script 4: tap PLAY\n"), std::string::npos);
    EXPECT_NE(out.str().find("script: done, 2 commands"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptPlayerTest, ADragMovesTheFingerByTheOffsetOverItsSeconds) {
    const float start = Time::unscaledTime();
    EXPECT_EQ(Play("drag Slider 120 -30 0.5"), ScriptPlayer::kDone) << err.str();
    EXPECT_EQ(slider->begins, 1);
    EXPECT_EQ(slider->ends, 1);
    EXPECT_GE(slider->drags, 25);  // about one move a frame for half a second
    EXPECT_NEAR(slider->travelled.x, 120, 0.01f);
    EXPECT_NEAR(slider->travelled.y, -30, 0.01f);
    EXPECT_GE(slider->endedAt - start, 0.5f);
    EXPECT_LT(slider->endedAt - start, 0.5f + 4 * kDt);

    // A drag of no time still moves the finger before it lifts.
    EXPECT_EQ(Play("drag Slider 50 0 0"), ScriptPlayer::kDone) << err.str();
    EXPECT_EQ(slider->ends, 2);
    EXPECT_NEAR(slider->travelled.x, 50, 0.01f);
}

TEST_F(ScriptPlayerTest, WaitRunsFramesForItsRealTimeAndKeyBackPressesOnce) {
    const double start = engine.time().unscaledTime;
    EXPECT_EQ(Play("wait 1\nwait 0\nkey back"), ScriptPlayer::kDone);
    EXPECT_NEAR(engine.time().unscaledTime - start, 1 + 2 * kDt, 1e-4);
    EXPECT_EQ(back->presses, 1);
}

TEST_F(ScriptPlayerTest, ExpectLooksForAVisibleTextThatContainsIt) {
    EXPECT_EQ(Play("expect LA\nexpect PLAY"), ScriptPlayer::kDone);
    EXPECT_EQ(Play("expect PLAY\nexpect ghost\ntap PlayButton"), ScriptPlayer::kFailed);
    EXPECT_EQ(playClicks, 0);  // nothing after the failed line runs
    EXPECT_EQ(err.str(),
              "script: line 2: no visible text contains \"ghost\"; visible texts: \"PLAY\"\n");
}

TEST_F(ScriptPlayerTest, ACommandThatCannotBeDoneStopsTheScriptWithItsLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 0.1\ntap Hidden", "script: line 2: nothing visible is named \"Hidden\""},
        {"drag Far 10 10 1", "script: line 1: nothing visible is named \"Far\""},
        // Once the game has quit, the rest cannot run.
        {"tap QuitButton\nwait 5\ntap PLAY", "script: line 2: the game has quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        err.str("");
        EXPECT_EQ(Play(c.script), ScriptPlayer::kFailed);
        EXPECT_EQ(err.str().rfind(c.error, 0), 0u) << err.str();
    }
    EXPECT_EQ(playClicks, 0);
}

TEST_F(ScriptPlayerTest, ShotsGoToTheHostOrAreSkippedWhereNothingIsDrawn) {
    // Headless: the picture is skipped and said so.
    EXPECT_EQ(Play("shot a.png\nexpect PLAY"), ScriptPlayer::kDone);
    EXPECT_NE(out.str().find("script 1: headless draws nothing: no picture a.png"),
              std::string::npos)
        << out.str();

    std::vector<std::string> written;
    ScriptHost host = Host();
    host.shot = [&](const std::string& path, std::string& why) {
        written.push_back(path);
        if (path == "full/disk.png") why = "no room";
        return path != "full/disk.png";
    };
    EXPECT_EQ(Play("shot one.png\nshot full/disk.png\nshot two.png", host), ScriptPlayer::kFailed);
    EXPECT_EQ(written, (std::vector<std::string>{"one.png", "full/disk.png"}));
    EXPECT_NE(err.str().find("script: line 2: no room"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace app
