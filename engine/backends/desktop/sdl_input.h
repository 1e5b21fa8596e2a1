#pragma once
// The window's input as the engine's: SDL events fed to the engine's InputFeed. The left mouse
// button and the pointer are touch 0 as well as the mouse (the phone's touch screen on the
// desktop); positions are pixels with the origin at the bottom left; the wheel is the
// "Mouse ScrollWheel" axis; Escape is also the back key.

#include <SDL.h>

#include <vector>

#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"

namespace engine::desktop {

class SdlInput {
public:
    // Window coordinates to screen pixels: the drawable size over the window size (high-density
    // screens), and the drawable height for the flip to a bottom-left origin.
    void SetScale(float x, float y, int drawableHeight) {
        scaleX_ = x;
        scaleY_ = y;
        drawableHeight_ = drawableHeight;
    }

    // True when the event was input and went to the feed.
    bool Handle(const SDL_Event& e, InputFeed& feed);
    // Releases what is held (keys, buttons, the touch) when the window loses focus, so nothing
    // stays pressed while the game cannot hear the release.
    void ReleaseAll(InputFeed& feed);

    static KeyCode KeyCodeOf(SDL_Keycode key);
    // Window coordinates (origin top-left) to screen pixels (origin bottom-left).
    Vector2 ToScreen(int x, int y) const;

private:
    float scaleX_ = 1;
    float scaleY_ = 1;
    int drawableHeight_ = 0;
    bool touching_ = false;
    bool buttons_[3] = {false, false, false};
    Vector2 pointer_{0, 0};
    std::vector<KeyCode> held_;
};

}  // namespace engine::desktop
