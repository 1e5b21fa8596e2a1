#pragma once
// Mouse events pushed into SDL's queue as the window system delivers them, for window tests
// that drive the game through the mouse.

#include <SDL.h>

#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/math.h"

namespace fixture {

// Pushes one mouse event of `type` (motion, button down or up of the left button) at `screen`,
// a point in drawable pixels counted from the bottom left of a screen `screenHeight` high.
// `leftHeld` marks motion events as moving with the left button down. False when SDL refused.
inline bool PushMouse(engine::desktop::DesktopBackend& backend, Uint32 type, engine::Vector2 screen,
                      int screenHeight, bool leftHeld = false) {
    SDL_Window* window = backend.window().handle();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const int x = static_cast<int>(screen.x * ww / backend.window().drawableWidth());
    const int y =
        static_cast<int>((screenHeight - screen.y) * wh / backend.window().drawableHeight());
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
        if (leftHeld) e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return SDL_PushEvent(&e) == 1;
}

}  // namespace fixture
