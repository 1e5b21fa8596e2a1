/*
 * Draws a texture as a single quad over the rect; the setters only mark what has to be rebuilt,
 * and OnPopulateMesh fills the mesh.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (uvRect_ == r) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    float w = static_cast<float>(texture_->width()) * uvRect_.width;
    float h = static_cast<float>(texture_->height()) * uvRect_.height;
    // Joined anchors take no share of the parent, so the size delta is the size itself: a texture
    // 256 pixels wide with a uv width of 0.5 gives 128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({w, h});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    Color32 c = ToColor32(color());
    float u0 = uvRect_.x, v0 = uvRect_.y, u1 = uvRect_.x + uvRect_.width,
          v1 = uvRect_.y + uvRect_.height;
    vh.Clear();
    // Corners run bottom-left, top-left, top-right, bottom-right; the triangle indices below rely
    // on that order.
    vh.AddVert({r.x, r.y, 0}, c, {u0, v0});
    vh.AddVert({r.x, r.y + r.height, 0}, c, {u0, v1});
    vh.AddVert({r.x + r.width, r.y + r.height, 0}, c, {u1, v1});
    vh.AddVert({r.x + r.width, r.y, 0}, c, {u1, v0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
