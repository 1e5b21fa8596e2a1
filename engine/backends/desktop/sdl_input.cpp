/*
 * Turns SDL events into calls on the engine's InputFeed and remembers what is down. Handle feeds a
 * release only for a key or button it has recorded as pressed, and ReleaseAll uses the same
 * records to let everything go at once. A left-button drag is fed twice, as the mouse and as touch
 * 0. SetScale has to be called before positions mean anything, since ToScreen flips y by the
 * drawable height, which starts at 0.
 */
#include "engine/backends/desktop/sdl_input.h"

#include <algorithm>

namespace engine::desktop {

// Goes by the key's meaning in the current layout, not by its place on the keyboard. Keys without
// a counterpart give None, which Handle drops.
KeyCode SdlInput::KeyCodeOf(SDL_Keycode key) {
    // Printable keys share their ASCII codes with the engine's key codes.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        // Both Enter keys share one code, and so one entry in held_.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: break;
    }
    // Counts from F1, so F5 becomes KeyCode::F1 + 4. This needs the engine's F1 to F12 to be
    // consecutive, as SDL's are.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

// With a scale of 2 and a drawable 1200 pixels high, the window point (100, 50) becomes (200,
// 1100).
Vector2 SdlInput::ToScreen(int x, int y) const {
    return {static_cast<float>(x) * scaleX_,
            static_cast<float>(drawableHeight_) - static_cast<float>(y) * scaleY_};
}

// The result tells whether the event is of a kind handled here. It is also true when nothing is
// fed, as for key repeats, unmapped keys and mouse events made from touches.
bool SdlInput::Handle(const SDL_Event& e, InputFeed& feed) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // held keys stay down; repeats are not new presses
            const KeyCode key = KeyCodeOf(e.key.keysym.sym);
            if (key == KeyCode::None) return true;
            if (e.type == SDL_KEYDOWN) {
                // Each code is held once, so that one release or one ReleaseAll clears it.
                if (std::find(held_.begin(), held_.end(), key) == held_.end()) held_.push_back(key);
                feed.KeyDown(key);
            } else {
                auto it = std::find(held_.begin(), held_.end(), key);
                if (it == held_.end()) return true;  // released already (focus was lost)
                held_.erase(it);
                feed.KeyUp(key);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            feed.Text(e.text.text);
            return true;
        case SDL_MOUSEMOTION: {
            // SDL also makes mouse events out of finger touches, marked with this id. They are
            // left out here and for the buttons below.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            pointer_ = ToScreen(e.motion.x, e.motion.y);
            feed.MouseMove(pointer_);
            if (touching_) feed.TouchMove(0, pointer_);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return true;
            pointer_ = ToScreen(e.button.x, e.button.y);
            // The position goes first, so that the press or release is fed with the pointer
            // already where it happened.
            feed.MouseMove(pointer_);
            // Only a change is fed. A release that arrives after ReleaseAll finds the button up
            // already and is dropped.
            if (buttons_[button] != down) {
                buttons_[button] = down;
                feed.MouseButton(button, down);
            }
            // Touch 0 begins and ends with the left button; the motion events between become its
            // moves.
            if (button == 0 && down != touching_) {
                touching_ = down;
                if (down)
                    feed.TouchBegin(0, pointer_);
                else
                    feed.TouchEnd(0, pointer_);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so it is turned back and scrolling has
            // one direction for the game.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y != 0) feed.MouseWheel(y);
            return true;
        }
        default:
            return false;
    }
}

// The touch is cancelled, not ended, so the feed can tell it from a finger lifted on purpose. The
// records are cleared as well, so a second call feeds nothing.
void SdlInput::ReleaseAll(InputFeed& feed) {
    for (KeyCode key : held_)
        feed.KeyUp(key);
    held_.clear();
    for (int b = 0; b < 3; ++b) {
        if (buttons_[b]) feed.MouseButton(b, false);
        buttons_[b] = false;
    }
    if (touching_) feed.TouchCancel(0);
    touching_ = false;
}

}  // namespace engine::desktop
