#pragma once
// What a backend (the window, or a test script) reports to the input: raw events, queued in
// order between frames and applied at the start of the next frame. Safe from any thread.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        MouseWheel,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Text,
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int id = 0;  // mouse button (0 left, 1 right, 2 middle) or finger id
    Vector2 position{0, 0};
    float value = 0;  // wheel
    std::string text;
};

class InputFeed {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Pixels, origin bottom-left.
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down);
    // Positive scrolls up, in the units of the "Mouse ScrollWheel" axis.
    void MouseWheel(float delta);
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    // Typed text (UTF-8), for text fields.
    void Text(std::string utf8);
    void Push(InputEvent event);

    // Used by the input: takes every queued event; what it could not apply this frame goes back
    // to the front of the queue.
    std::vector<InputEvent> TakeAll();
    void PutBack(std::vector<InputEvent> events);
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<InputEvent> queue_;
};

}  // namespace engine
