/*
 * Turns a string and its font settings into quads, and reports preferred sizes to the layout.
 * Setters ignore an unchanged value, otherwise they mark the vertices dirty and, where the
 * preferred size may change, the layout too. The mesh rebuild and the size queries share
 * GetGenerationSettings but use separate generators. While enabled, the text listens for its
 * font's texture being rebuilt, and the subscription follows font changes.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

// The font's listener captures this object, and a shared font may outlive it, so the listener must
// be removed here.
Text::~Text() {
    Unsubscribe();
}

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font_ == font) return;
    // Must come before the font is replaced: Unsubscribe removes the listener only while font_ is
    // still the subscribed font.
    Unsubscribe();
    font_ = std::move(font);
    if (IsActive()) Subscribe();
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontStyle(FontStyle style) {
    if (fontStyle_ == style) return;
    fontStyle_ = style;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor anchor) {
    if (alignment_ == anchor) return;
    alignment_ = anchor;
    // Alignment moves lines without resizing them, so the layout stays valid.
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool v) {
    if (richText_ == v) return;
    richText_ = v;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (horizontalOverflow_ == mode) return;
    horizontalOverflow_ = mode;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (verticalOverflow_ == mode) return;
    verticalOverflow_ = mode;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetResizeTextForBestFit(bool v) {
    if (bestFit_ == v) return;
    bestFit_ = v;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetResizeTextMinSize(int size) {
    if (minSize_ == size) return;
    minSize_ = size;
    // Preferred sizes are measured with best fit off, so its limits affect only the mesh.
    SetVerticesDirty();
}

void Text::SetResizeTextMaxSize(int size) {
    if (maxSize_ == size) return;
    maxSize_ = size;
    SetVerticesDirty();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.color = color();
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.fontStyle = fontStyle_;
    s.textAnchor = alignment_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    if (RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
    return s;
}

std::shared_ptr<Texture> Text::mainTexture() const {
    return font_ ? font_->texture() : nullptr;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!font_) return;
    Rect r = rectTransform()->rect();
    generator_.Populate(text_, GetGenerationSettings({r.width, r.height}));
    const std::vector<UIVertex>& verts = generator_.verts();
    // The generator writes four vertices per drawn glyph, so each step of four is one quad.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        UIVertex quad[4] = {verts[i], verts[i + 1], verts[i + 2], verts[i + 3]};
        vh.AddUIVertexQuad(quad);
    }
}

float Text::preferredWidth() const {
    if (!font_) return 0;
    // Zero extents are fine because the width is measured without wrapping or truncation. The
    // separate generator keeps the last mesh's lines and extents intact.
    return layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings({0, 0}));
}

float Text::preferredHeight() const {
    if (!font_) return 0;
    // Height depends on where lines wrap, so it uses the rect's current width.
    float width = rectTransform() ? rectTransform()->rect().width : 0;
    return layoutGenerator_.GetPreferredHeight(text_, GetGenerationSettings({width, 0}));
}

void Text::Subscribe() {
    // Returning when already subscribed to this font keeps a repeated call from adding a second
    // listener.
    if (!font_ || subscribed_ == font_.get()) return;
    Unsubscribe();
    subscribed_ = font_.get();
    fontToken_ = font_->textureRebuilt.Add([this](Font*) { FontTextureChanged(); });
}

void Text::Unsubscribe() {
    // The text holds its font, so the font outlives the subscription.
    if (subscribed_ && font_.get() == subscribed_) font_->textureRebuilt.Remove(fontToken_);
    subscribed_ = nullptr;
    fontToken_ = 0;
}

void Text::FontTextureChanged() {
    if (!IsActive()) return;
    SetAllDirty();
}

void Text::OnEnable() {
    Graphic::OnEnable();
    Subscribe();
}

void Text::OnDisable() {
    Unsubscribe();
    Graphic::OnDisable();
}

}  // namespace engine
