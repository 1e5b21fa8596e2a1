#pragma once
// Underlines a UI text by appending one quad to the text's mesh, drawn with the texture
// coordinate of the solid centre of the "*" glyph so it uses the text's own material.

#include <vector>

#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertex_helper.h"

namespace tarnwick {

class Underline : public engine::BaseMeshEffect {
public:
    engine::Color UnderlineColor = engine::Color::black();
    float LineOffset = 1;
    float LineThickness = 2;

    void Awake() override;
    void OnDestroy() override;
    void OnFontMaterialChanged();
    engine::Vector2 GetUnderlineCharUV() const;
    void ModifyMesh(engine::VertexHelper& vh) override;

private:
    engine::Ref<engine::Text> text_;
    engine::EventToken materialToken_ = 0;
    // Shared by every underline and reused on every rebuild.
    static inline std::vector<engine::UIVertex> verts_;
    static inline std::vector<engine::UIVertex> data_;
};

}  // namespace tarnwick
