#pragma once
// One finger on the touch screen, as the input reports it for the current frame.

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0;          // since the touch last changed, seconds of real time
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
