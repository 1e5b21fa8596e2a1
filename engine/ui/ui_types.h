#pragma once
// Small value types shared by the UI: vertices, text anchors, paddings, and rectangle helpers
// over engine::Rect (x, y the lower-left corner, width and height).

#include <cstdint>

#include "engine/app/application.h"
#include "engine/core/math.h"

namespace engine {

// One vertex of a UI mesh, in the local space of its graphic's rect transform.
struct UIVertex {
    Vector3 position{0, 0, 0};
    Color32 color{255, 255, 255, 255};
    Vector2 uv0{0, 0};
    Vector2 uv1{0, 0};
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};

    bool operator==(const UIVertex&) const = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Fraction along x (0 left, 0.5 centre, 1 right) and down from the top (0 upper ... 1 lower).
inline float AnchorColumn(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float AnchorRow(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

namespace RectUtil {
inline Vector2 Min(const Rect& r) {
    return {r.x, r.y};
}
inline Vector2 Max(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}
inline Vector2 Size(const Rect& r) {
    return {r.width, r.height};
}
inline Vector2 Center(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
inline Rect MinMax(Vector2 lo, Vector2 hi) {
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
// Edges count as inside.
inline bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}
// The overlap of two rects; empty (zero size) when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(Min(a), Min(b));
    Vector2 hi = glm::max(glm::min(Max(a), Max(b)), lo);
    return MinMax(lo, hi);
}
}  // namespace RectUtil

}  // namespace engine
