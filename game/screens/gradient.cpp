/*
 * Tints a graphic's mesh in two passes: the first finds the lowest and highest vertex, the second
 * blends the two colours by height and multiplies the result into each vertex.
 */
#include "game/screens/gradient.h"

#include <algorithm>

namespace game {

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    const int n = vh.currentVertCount();
    if (n == 0) return;
    float bottom = 0, top = 0;
    engine::UIVertex v;
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        bottom = i == 0 ? v.position.y : std::min(bottom, v.position.y);
        top = i == 0 ? v.position.y : std::max(top, v.position.y);
    }
    const float height = top - bottom;
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        // With bottom 10 and top 30, a vertex at 15 gets u = 0.25; a flat mesh takes Color1
        // throughout.
        const float u = height > 0 ? (v.position.y - bottom) / height : 1.f;
        const engine::Color g{
            Color2.r + (Color1.r - Color2.r) * u, Color2.g + (Color1.g - Color2.g) * u,
            Color2.b + (Color1.b - Color2.b) * u, Color2.a + (Color1.a - Color2.a) * u};
        const engine::Color c = engine::ToColor(v.color);
        v.color = engine::ToColor32({c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a});
        vh.SetUIVertex(v, i);
    }
}

}  // namespace game
