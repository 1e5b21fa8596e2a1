// Keys, buttons and touches as a frame sees them, fed through the input feed and the script.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace engine {
namespace {

// Feeds key, mouse, touch and text events into the engine's input feed, directly or through a
// ScriptedInput, and checks what the static Input queries report. Queued events become visible
// only at a following Step, so the tests feed, step by kDt and then query, and the order of these
// calls is part of what is tested. The feed exists only while an Engine does.
constexpr float kDt = 1.f / 60.f;

// gtest builds a new fixture for each test, so every test starts with its own Engine and no key
// held over from another.
class InputTest : public ::testing::Test {
protected:
    // Dereferences without a check. Input::feed() is null when there is no engine, so this relies
    // on the member below being alive.
    InputFeed& feed() { return *Input::feed(); }
    Engine engine;
};

// Down and up are edges that last one frame, while GetKey is the state between them: true in
// frames 1 and 2, and already false in frame 3, where GetKeyUp is true.
TEST_F(InputTest, KeyDownAndUpHoldForExactlyTheFrameAfterTheEvent) {
    feed().KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // nothing before the next frame
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    engine.Step(kDt);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    feed().KeyUp(KeyCode::Escape);
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    engine.Step(kDt);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    // Frame 1 takes the press of Space and stops at its release; frame 2 takes the release and
    // then A. Events keep the order in which they were fed, at the cost of a frame's delay for A.
    feed().KeyDown(KeyCode::Space);
    feed().KeyUp(KeyCode::Space);
    feed().KeyDown(KeyCode::A);  // queued after the release, so it waits with it
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, KeyNamesAndUnknownNames) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"space", KeyCode::Space},  {"Escape", KeyCode::Escape}, {"a", KeyCode::A},
                 {"7", KeyCode::Alpha7},     {"f3", KeyCode::F3},         {"up", KeyCode::UpArrow},
                 {"nonsense", KeyCode::None}};
    // A name that matches nothing gives KeyCode::None, so a caller can tell it from a real key.
    for (const Case& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    LogCapture log;
    // The same bad name is asked for twice but may warn once, so a query made every frame does not
    // flood the log.
    EXPECT_FALSE(Input::GetKeyDown("nonsense"));
    EXPECT_FALSE(Input::GetKeyDown("nonsense"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);  // reported once
}

TEST_F(InputTest, MouseButtonsPositionAndWheel) {
    feed().MouseMove({100, 50});
    feed().MouseButton(0, true);
    // Wheel events fed before one frame add up, 0.1 + 0.1 = 0.2, and the axis is back at 0 in the
    // next frame because nothing new was fed.
    feed().MouseWheel(0.1f);
    feed().MouseWheel(0.1f);
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Fire1 follows mouse button 0 through its down, held and up states.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    feed().MouseMove({130, 40});
    engine.Step(kDt);
    // The mouse axes give the movement since the last frame: 130 - 100 = 30 and 40 - 50 = -10.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    feed().MouseButton(0, false);
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    ScriptedInput script;
    script.SetPointer(ScriptedInput::Pointer::Touch);
    // Each action takes one frame, so five actions fill the five rows below. The second move goes
    // to the point already reached, which makes it Stationary and not Moved.
    script.PointerDown({10, 10}).Wait(1).PointerMove({15, 30}).PointerMove({15, 30}).PointerUp(
        {20, 30});
    struct Expect {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    } frames[] = {
        {TouchPhase::Began, {10, 10}, {0, 0}},  {TouchPhase::Stationary, {10, 10}, {0, 0}},
        {TouchPhase::Moved, {15, 30}, {5, 20}}, {TouchPhase::Stationary, {15, 30}, {0, 0}},
        {TouchPhase::Ended, {20, 30}, {5, 0}},
    };
    // The delta is measured from the previous frame, as in 15 - 10 = 5 and 30 - 10 = 20. The
    // release carries its own movement too, from x 15 to 20.
    for (const Expect& e : frames) {
        engine.Step(kDt);
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
        EXPECT_FALSE(Input::GetMouseButton(0));  // a touch-only pointer leaves the mouse alone
    }
    engine.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(script.done());
}

TEST_F(InputTest, ATouchThatBeginsAndEndsBetweenFramesStillShowsItsBeginning) {
    feed().TouchBegin(3, {1, 2});
    feed().TouchEnd(3, {1, 2});
    engine.Step(kDt);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));  // the first touch is Fire1
    // The end waited for this frame; taken together with the beginning, it would have hidden the
    // Began phase.
    engine.Step(kDt);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    engine.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAndACancel) {
    feed().TouchBegin(0, {0, 0});
    feed().TouchBegin(1, {50, 50});
    engine.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 2);
    feed().TouchCancel(0);
    feed().TouchMove(1, {60, 50});
    engine.Step(kDt);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The cancelled touch kept index 0 for one frame. Now finger 1 moves up from index 1 to 0, so
    // a finger must be followed by fingerId and not by index.
    engine.Step(kDt);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    LogCapture log;
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch and a warning
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(InputTest, ScriptedTapDriveTouchAndMouseLikeTheWindow) {
    ScriptedInput script;
    // The tap fills frames 1 and 2, down then up, and the key press follows in frames 3 and 4.
    script.Tap({200, 300}).PressKey(KeyCode::Escape);
    engine.Step(kDt);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 300, 0));
    engine.Step(kDt);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    engine.Step(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(script.done());
}

TEST_F(InputTest, ScriptedDragMovesInEvenSteps) {
    ScriptedInput script;
    // One frame for the press, three moves of {30, 10} and one frame for the release at the end
    // point make five frames, so {90, 30} is seen twice.
    script.Drag({0, 0}, {90, 30}, 3);
    std::vector<Vector2> seen;
    for (int i = 0; i < 5; ++i) {
        engine.Step(kDt);
        seen.push_back(Input::GetTouch(0).position);
    }
    std::vector<Vector2> expected{{0, 0}, {30, 10}, {60, 20}, {90, 30}, {90, 30}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, AxesFromKeysTypedTextAndUnknownNames) {
    feed().KeyDown(KeyCode::RightArrow);
    feed().KeyDown(KeyCode::S);
    feed().Text("Hé");
    engine.Step(kDt);
    // GetAxis reads the full 1 in the first frame of the press, with no ramp.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1);
    EXPECT_EQ(Input::inputString(), "Hé");
    engine.Step(kDt);
    EXPECT_EQ(Input::inputString(), "");
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Warp"), 0);
    EXPECT_FALSE(Input::GetButton("Fire9"));
    // Two different unknown names, an axis and a button, give one warning each.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

// A plain TEST without the fixture, so no Engine is alive: queries must return idle values and not
// follow the null feed.
TEST(InputWithoutEngineTest, ReadsIdle) {
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::feed(), nullptr);
}

}  // namespace
}  // namespace engine
