// The window's events as the engine's input: mouse as touch 0, positions from the bottom left,
// keys, wheel and the release of everything held when the window loses focus.

#include "engine/backends/desktop/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

using namespace engine;
using desktop::SdlInput;

// Fields not set here stay zero, so the input code gets just a type, a button and a position. x
// and y are window units from the top left, before any scaling.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event's button mask stays zero, so a drag has to be told from the press sent earlier, not
// from the motion itself.
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Only the key code is filled in, so the mapping must go by it and not by the scancode.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Events go straight to SdlInput with no window opened, so these tests need no display and never
// skip.
class SdlInputTest : public ::testing::Test {
protected:
    // Two pixels per window unit on both axes and 600 pixels of height to flip y: window y 5
    // becomes 600 - 10 = 590.
    void SetUp() override { input_.SetScale(2, 2, 600); }  // a high-density 400 x 300 window
    // Feeds the events, then runs one frame so the input applies them.
    void Frame(std::initializer_list<SDL_Event> events) {
        // An empty list still steps the engine; the tests use that to let one-frame states run
        // out.
        for (const SDL_Event& e : events)
            input_.Handle(e, feed());
        engine_.Step(1.f / 60.f);
    }
    InputFeed& feed() { return engine_.GetOrAddService<InputState>(engine_).feed(); }
    // Reads touch 0 without checking that it exists, so a touch must be down or just ended.
    TouchPhase Phase() const { return Input::GetTouch(0).phase; }

    Engine engine_;
    SdlInput input_;
};

TEST_F(SdlInputTest, TheLeftButtonIsTouchZeroThroughItsPhases) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, 10, 20)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Phase(), TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Window (10, 20) from the top left is pixel (20, 600 - 40) from the bottom left.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 560));
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 560, 0));

    // x becomes 30 * 2 = 60, and y stays at 560 because the window y is still 20.
    Frame({Motion(30, 20)});
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 560));
    Frame({});
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));

    // The released touch stays for this one frame as Ended; the empty frame after it drops the
    // touch.
    Frame({Button(SDL_MOUSEBUTTONUP, 30, 20)});
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, OtherButtonsAndHoveringAreMouseOnly) {
    Frame({Motion(5, 5), Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(Input::touchCount(), 0);
    // SDL numbers the right button 3, while the engine's index for it is 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 590, 0));
}

TEST_F(SdlInputTest, KeysMapToKeyCodesAndRepeatsAreNotNewPresses) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Two SDL keys share Escape, one of them Android's back key. Caps Lock has no counterpart here
    // and must give None.
    const Case cases[] = {{SDLK_a, KeyCode::A},           {SDLK_7, KeyCode::Alpha7},
                          {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_SPACE, KeyCode::Space},   {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_F5, KeyCode::F5},         {SDLK_LSHIFT, KeyCode::LeftShift},
                          {SDLK_CAPSLOCK, KeyCode::None}};
    for (const Case& c : cases)
        EXPECT_EQ(SdlInput::KeyCodeOf(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE, true)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame({Key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlInputTest, TheWheelIsTheScrollAxis) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // SDL fills both the whole and the precise amount, so the event carries both.
    e.wheel.y = 1;
    e.wheel.preciseY = 1;
    Frame({e});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1);
    // The amount is still 1; the flipped direction alone turns the sign.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Frame({e});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -1);
    // The axis holds one frame's scrolling, so it falls back to 0 without a new event.
    Frame({});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(SdlInputTest, LosingFocusReleasesWhatIsHeld) {
    Frame({Key(SDL_KEYDOWN, SDLK_d), Button(SDL_MOUSEBUTTONDOWN, 10, 10)});
    // This only feeds the releases; they show after the next step.
    input_.ReleaseAll(feed());
    engine_.Step(1.f / 60.f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled, not Ended, so a lost focus can be told from a finger that was lifted.
    EXPECT_EQ(Phase(), TouchPhase::Canceled);
    // The release that arrives later is not a second one.
    Frame({Button(SDL_MOUSEBUTTONUP, 10, 10), Key(SDL_KEYUP, SDLK_d)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace
