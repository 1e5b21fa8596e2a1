/*
 * Makes sprites whose pixels come from a painter callback, and gives painters the arithmetic for
 * smooth shapes. A painter can take a distance such as SegmentDistance less a half width, turn it
 * into an alpha with Coverage, and stack the result on other colours with Over.
 */
#include "content/art/painted_sprite.h"

#include <algorithm>
#include <vector>

#include "engine/render/texture2d.h"

namespace content {

using engine::Color;

std::shared_ptr<engine::Sprite> PaintSprite(int width, int height, const std::string& name,
                                            const PixelPainter& paint) {
    // Painted when first drawn or read: many of these pictures wait for a screen that a short
    // run never opens, and the start of the game should not pay for them.
    auto source = [paint](std::vector<engine::Color32>& pixels, int w, int h) {
        // Clamping comes before the cast, since a float outside the range of uint8_t has no
        // defined conversion. Adding 0.5 rounds to nearest: 0.5 becomes 128.
        auto to8 = [](float v) {
            return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                pixels[static_cast<size_t>(y * w + x)] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
            }
        }
    };
    return engine::Sprite::Create(
        std::make_shared<engine::Texture2D>(width, height, name, std::move(source)));
}

// The edge itself (d = 0) is half covered; half a pixel inside gives 1 and half a pixel outside
// gives 0.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.f, 1.f);
}

Color Over(Color top, Color bottom) {
    const float a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping t keeps the nearest point between the ends. When a equals b, t is 0 and the result
    // is the distance to that point.
    const float t =
        len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0.f;
    const engine::Vector2 q = a + ab * t;
    const float dx = p.x - q.x, dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace content
