#pragma once
// A drawn frame read back for checks: pixels by position (origin bottom-left, as the screen
// counts), region averages and how much of a region is near a colour.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/core/math.h"

namespace fixture {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // bottom row first

    engine::Color At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    }
    // Mean colour of the square of side 2 * half + 1 around (x, y).
    engine::Color Mean(int x, int y, int half = 2) const {
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx, ++n) {
                const engine::Color c = At(x + dx, y + dy);
                r += c.r, g += c.g, b += c.b;
            }
        return {r / n, g / n, b / n, 1};
    }
    // The share of pixels of the rect [x0, x1) x [y0, y1) within `tolerance` of `c` per channel.
    float FractionNear(int x0, int y0, int x1, int y1, engine::Color c, float tolerance) const {
        int near = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n)
                if (Distance(At(x, y), c) <= tolerance) ++near;
        return n ? static_cast<float>(near) / static_cast<float>(n) : 0.f;
    }
    static float Distance(engine::Color a, engine::Color b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    }
};

inline engine::Color Scale(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline engine::Color Mix(engine::Color a, engine::Color b, float t) {  // a at 0, b at 1
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace fixture

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
}  // namespace engine
