#pragma once
// A drop shadow: a copy of the graphic's faces in the effect colour, offset by the effect
// distance and drawn behind the graphic. With `useGraphicAlpha` the copy's alpha is the effect
// alpha times each vertex's own alpha.

#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    // Clamped to +-600 on each axis.
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Appends to `out` a copy of the stream offset by (x, y), in the effect colour.
    void ApplyShadow(std::vector<UIVertex>& out, const std::vector<UIVertex>& stream, float x,
                     float y) const;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// Four shadows at the corners of the effect distance, outlining the graphic.
class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
