/*
 * Builds drop shadows and outlines by rewriting a graphic's mesh as one longer triangle stream.
 * ModifyMesh reads the faces out of the helper, appends tinted, shifted copies through
 * ApplyShadow, then the original faces, and puts the result back. Copies come first because later
 * triangles draw over earlier ones.
 */
#include "engine/ui/shadow.h"

#include <algorithm>

namespace engine {

void Shadow::SetEffectColor(Color c) {
    effectColor_ = c;
    Refresh();
}

void Shadow::SetEffectDistance(Vector2 d) {
    effectDistance_ = glm::clamp(d, Vector2(-600, -600), Vector2(600, 600));
    Refresh();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    Refresh();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& out, const std::vector<UIVertex>& stream, float x,
                         float y) const {
    Color32 c = ToColor32(effectColor_);
    for (UIVertex v : stream) {
        v.position.x += x;
        v.position.y += y;
        Color32 shadow = c;
        // The product is computed as int, so 255 * 255 cannot overflow; effect alpha 128 on a
        // vertex of alpha 128 gives 16384 / 255 = 64.
        if (useGraphicAlpha_) shadow.a = static_cast<unsigned char>((c.a * v.color.a) / 255);
        v.color = shadow;
        out.push_back(v);
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    std::vector<UIVertex> out;
    out.reserve(stream.size() * 2);
    ApplyShadow(out, stream, effectDistance_.x, effectDistance_.y);
    out.insert(out.end(), stream.begin(), stream.end());  // the graphic over its shadow
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    std::vector<UIVertex> out;
    out.reserve(stream.size() * 5);
    // Distance (1, -1) yields copies at (1, -1), (1, 1), (-1, -1) and (-1, 1); with the original
    // that is five streams, hence the reserve.
    Vector2 d = effectDistance();
    ApplyShadow(out, stream, d.x, d.y);
    ApplyShadow(out, stream, d.x, -d.y);
    ApplyShadow(out, stream, -d.x, d.y);
    ApplyShadow(out, stream, -d.x, -d.y);
    out.insert(out.end(), stream.begin(), stream.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

}  // namespace engine
