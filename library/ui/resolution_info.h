#pragma once
// Layout values for one screen shape, and the screen's shape class as the device manager has
// measured it. A component of a value that is 0 leaves the element as it is.

#include "engine/core/math.h"

namespace tarnwick {

struct ResolutionInfo {
    engine::Vector2 Pos{0, 0};               // anchored position
    float Scale = 0;                         // uniform local scale
    engine::Vector2 Size{0, 0};              // size delta
    engine::Vector2 OffsetHorizontal{0, 0};  // x: left inset, y: right inset
    engine::Vector2 OffsetVertical{0, 0};    // x: top inset, y: bottom inset
};

// Tested in this order; None when the ratio is not positive (nothing measured).
enum class ScreenClass { None, Standard, Galaxy, GalaxyTab, Ipad };

ScreenClass CurrentScreenClass();

}  // namespace tarnwick
