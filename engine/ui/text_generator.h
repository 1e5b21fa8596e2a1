#pragma once
// Lays out a text in a rectangle with a font: rich-text tags, line breaks, wrapping at spaces,
// alignment, truncation and best fit. The result is one quad per visible character (corners in
// the order top-left, top-right, bottom-right, bottom-left) in the rect's local space, and the
// lines.
//
// Wrapping breaks a line at its last space before it gets too wide (the space is dropped); a word
// wider than a whole line is broken between characters. Lines are `lineSpacing` times the font's
// line height apart. With vertical truncation, lines that do not fit in the rect are left out.
// Best fit takes the largest size between the minimum and maximum at which the whole text fits
// (the minimum when none does).
//
// Rich text (when on): <b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N>, each closed by
// its </tag>. Tags that are not understood are shown as text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/ui_types.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color = Color::white();
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents{0, 0};
    Vector2 pivot{0.5f, 0.5f};
};

struct UILineInfo {
    int startCharIdx = 0;  // index into the text's code points (tags included)
    float height = 0;
    float topY = 0;
    float width = 0;
};

class TextGenerator {
public:
    // Lays out `text` (UTF-8); false when there is no usable font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Visible characters (the ones with a quad).
    int characterCountVisible() const { return static_cast<int>(verts_.size() / 4); }
    int fontSizeUsedForBestFit() const { return fontSizeUsed_; }
    // The box of the laid-out lines in the rect's local space.
    Rect rectExtents() const { return extents_; }

    // The width of the widest line without wrapping, at the settings' size.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    // The height of all lines, wrapped to the settings' width, at the settings' size.
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    struct Item;
    struct Line;
    static std::vector<Item> Parse(std::string_view text, bool richText, FontStyle base);
    // Parses and lays out at one size; fills lines_ (and verts_ when `emit`). Answers whether
    // the whole text fits the extents.
    bool Layout(const std::vector<Item>& items, const TextGenerationSettings& s, int size,
                bool emit);

    std::vector<UIVertex> verts_;
    std::vector<UILineInfo> lines_;
    int fontSizeUsed_ = 0;
    Rect extents_{};
};

}  // namespace engine
