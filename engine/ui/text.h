#pragma once
// A text: a string drawn in a font, laid out in the rect (see TextGenerator for the rules).
// Without a font it draws nothing. When its font's atlas is rebuilt the text rebuilds, and its
// material-dirty listeners hear of it (an underline asks for its glyph again then).

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_generator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);

    // The settings the text is laid out with in a rect of `extents`.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout of the last mesh rebuild.
    const TextGenerator& cachedTextGenerator() const { return generator_; }
    // The size best fit chose at the last rebuild (the font size without best fit).
    int fontSizeUsedForBestFit() const { return generator_.fontSizeUsedForBestFit(); }

    std::shared_ptr<Texture> mainTexture() const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void FontTextureChanged();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool richText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;
    Font* subscribed_ = nullptr;
    EventToken fontToken_ = 0;
};

}  // namespace engine
