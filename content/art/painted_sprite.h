#pragma once
// Pictures drawn in code: a sprite whose every pixel comes from a function of the pixel's
// centre, in pixels from the bottom left. Used for the gauge, the marks and the chest.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace content {

using PixelPainter = std::function<engine::Color(float x, float y)>;

std::shared_ptr<engine::Sprite> PaintSprite(int width, int height, const std::string& name,
                                            const PixelPainter& paint);

// Coverage of a shape edge at signed distance `d` (negative inside), one pixel wide.
float Coverage(float d);
// `top` over `bottom` by `top`'s alpha.
engine::Color Over(engine::Color top, engine::Color bottom);
// Distance from p to the segment a-b.
float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b);

}  // namespace content
