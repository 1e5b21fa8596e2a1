#include "library/ui/underline.h"

#include "engine/core/log.h"
#include "engine/ui/font.h"

namespace tarnwick {

using engine::CharacterInfo;
using engine::UIVertex;
using engine::Vector2;

void Underline::Awake() {
    text_ = GetComponent<engine::Text>();
    if (!text_ || !text_->font()) {
        engine::Object::Destroy(this);
        engine::Debug::LogWarning("Text.font is null");
        return;
    }
    materialToken_ = text_->onDirtyMaterial.Add([this] { OnFontMaterialChanged(); });
    text_->font()->RequestCharactersInTexture("*", text_->fontSize(), text_->fontStyle());
}

void Underline::OnDestroy() {
    if (text_ && materialToken_) text_->onDirtyMaterial.Remove(materialToken_);
    materialToken_ = 0;
}

void Underline::OnFontMaterialChanged() {
    // The font texture may have been rebuilt: put "*" back into it.
    if (text_ && text_->font()) {
        text_->font()->RequestCharactersInTexture("*", text_->fontSize(), text_->fontStyle());
    }
}

Vector2 Underline::GetUnderlineCharUV() const {
    CharacterInfo info;
    if (!text_ || !text_->font() ||
        !text_->font()->GetCharacterInfo(U'*', info, text_->fontSize(), text_->fontStyle())) {
        engine::Debug::LogWarning("GetCharacterInfo failed");
        return {0, 0};
    }
    return (info.uvBottomLeft + info.uvBottomRight + info.uvTopRight + info.uvTopLeft) * 0.25f;
}

void Underline::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.currentVertCount() <= 2) return;
    vh.GetUIVertexStream(verts_);
    verts_.reserve(verts_.size() + 6);

    UIVertex left, right;
    vh.PopulateUIVertex(left, 3);  // bottom-left of the first character
    vh.PopulateUIVertex(right,
                        static_cast<int>(verts_.size() * 2 / 3) - 2);  // bottom-right of the last
    const float x1 = left.position.x, x2 = right.position.x;
    const float y = (left.position.y + right.position.y) / 2;
    const float top = y - LineOffset, bottom = y - LineOffset - LineThickness;

    UIVertex v;
    v.color = engine::ToColor32(UnderlineColor);
    v.uv0 = GetUnderlineCharUV();
    data_.assign(4, v);
    data_[0].position = {x1, top, 0};
    data_[1].position = {x2, top, 0};
    data_[2].position = {x2, bottom, 0};
    data_[3].position = {x1, bottom, 0};
    for (int i : {0, 1, 2, 2, 3, 0})
        verts_.push_back(data_[static_cast<size_t>(i)]);
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts_);
}

}  // namespace tarnwick
