/*
 * Lays out rich text and emits four vertices per drawn glyph. Parse turns UTF-8 into a flat list
 * of items with their style, size and colour resolved, and Layout breaks that list into lines,
 * measures them and optionally writes vertices. Populate may run Layout several times to search
 * for a best-fit size, then once more to emit. The preferred-size queries run it without emitting
 * and read the line records. Each Layout call replaces the lines and extents, so these describe
 * the latest call, even when it only measured.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/ui/utf8.h"

namespace engine {

// One character left after the tags are taken out, carrying all the formatting that applies to it,
// so Layout needs no tag state.
struct TextGenerator::Item {
    char32_t ch = 0;
    int source = 0;   // code point index in the text
    int sizeTag = 0;  // 0: the base size
    FontStyle style = FontStyle::Normal;
    bool hasColor = false;
    Color32 color;
    bool lineBreak = false;
};

// A half-open range of items. The width leaves out trailing spaces, and the height includes line
// spacing while the ascent does not.
struct TextGenerator::Line {
    size_t begin = 0, end = 0;  // items
    float width = 0, height = 0, ascent = 0;
};

namespace {

// The match is exact and case-sensitive; on failure `out` is left untouched.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"red", Color::red()},          {"green", {0, 0.5f, 0, 1}},
        {"lime", Color::green()},       {"blue", Color::blue()},
        {"white", Color::white()},      {"black", Color::black()},
        {"yellow", {1, 1, 0, 1}},       {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},      {"grey", Color::gray()},
        {"gray", Color::gray()},        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
    };
    for (const Named& n : kNames) {
        if (name == n.name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

// Tags can only add to the base style: bold on an Italic base gives BoldAndItalic, and closing the
// tag returns to Italic.
FontStyle Combine(FontStyle base, bool bold, bool italic) {
    bold = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    italic = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

}  // namespace

// Recognised tags update counters and stacks and produce no item. An unknown or malformed tag
// stays as literal text, starting with its '<'. For "a<b>c" the items are 'a' with source 0 and
// 'c' with source 4, so sources index the original code points, tags included.
std::vector<TextGenerator::Item> TextGenerator::Parse(std::string_view text, bool richText,
                                                      FontStyle base) {
    std::u32string cps = DecodeUtf8(text);
    std::vector<TextGenerator::Item> items;
    items.reserve(cps.size());
    int bold = 0, italic = 0;
    std::vector<Color32> colors;
    std::vector<int> sizes;
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t ch = cps[i];
        if (richText && ch == U'<') {
            size_t close = cps.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::string tag = EncodeUtf8(std::u32string_view(cps).substr(i + 1, close - i - 1));
                bool known = true;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    // A closing tag with nothing open is swallowed, and the clamp keeps it from
                    // cancelling a later opening tag.
                    bold = std::max(0, bold - 1);
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i") {
                    italic = std::max(0, italic - 1);
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    // One pair of double quotes around the colour is optional.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    Color c;
                    if ((value.rfind('#', 0) == 0 && TryParseHtmlColor(value.c_str(), c)) ||
                        NamedColor(value, c))
                        colors.push_back(ToColor32(c));
                    else
                        known = false;
                } else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    int n = 0;
                    bool digits = tag.size() > 5;
                    for (size_t k = 5; k < tag.size(); ++k) {
                        // Digits stop being added once n reaches 10000, so n never exceeds 99999
                        // and a long number cannot overflow.
                        if (tag[k] < '0' || tag[k] > '9')
                            digits = false;
                        else if (n < 10000)
                            n = n * 10 + (tag[k] - '0');
                    }
                    if (digits && n > 0)
                        sizes.push_back(n);
                    else
                        known = false;
                } else if (tag == "/size") {
                    if (!sizes.empty()) sizes.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        // Dropping carriage returns makes "\r\n" a single line break.
        if (ch == U'\r') continue;
        TextGenerator::Item item;
        item.ch = ch;
        item.source = static_cast<int>(i);
        item.lineBreak = ch == U'\n';
        item.style = Combine(base, bold > 0, italic > 0);
        // The innermost open size wins, as does the innermost colour below.
        item.sizeTag = sizes.empty() ? 0 : sizes.back();
        if (!colors.empty()) {
            item.hasColor = true;
            item.color = colors.back();
        }
        items.push_back(item);
    }
    return items;
}

// Returns whether the text fits at `size`, which applies to items without a size tag. The font
// must be non-null, as it is dereferenced at once. Without `emit` no vertices are touched and no
// glyphs are requested, which keeps the best-fit trials to measuring.
bool TextGenerator::Layout(const std::vector<Item>& items, const TextGenerationSettings& s,
                           int size, bool emit) {
    lines_.clear();
    if (emit) verts_.clear();
    const Font& font = *s.font;
    const float W = s.generationExtents.x, H = s.generationExtents.y;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto sizeOf = [size](const Item& it) { return it.sizeTag > 0 ? it.sizeTag : size; };

    std::vector<float> advance(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].lineBreak)
            advance[i] =
                static_cast<float>(font.Advance(items[i].ch, sizeOf(items[i]), items[i].style));
    }

    // Break into lines.
    std::vector<Line> lines;
    auto close = [&](size_t begin, size_t end) {
        Line l;
        l.begin = begin;
        l.end = end;
        // Trailing spaces do not count towards the width, so they do not shift centred or
        // right-aligned lines.
        size_t last = end;
        while (last > begin && items[last - 1].ch == U' ')
            --last;
        for (size_t k = begin; k < last; ++k)
            l.width += advance[k];
        lines.push_back(l);
    };
    size_t start = 0;
    float pen = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.lineBreak) {
            close(start, i);
            start = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces never cause a wrap and may hang past the edge. Requiring i > start leaves at
        // least one item on a line, so a glyph wider than the rect gets its own line. The small
        // tolerance absorbs float rounding when a line fills the width exactly.
        if (wrap && it.ch != U' ' && i > start && pen + advance[i] > W + 0.001f) {
            // Break at the last space if the line has one. With W = 50 and advances of 10, "abc
            // defg" overflows at 'e': the line closes as "abc", the space belongs to neither line,
            // and the pen restarts at 10 for the 'd' already passed.
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                close(start, lastSpace);
                start = lastSpace + 1;
                pen = 0;
                for (size_t k = start; k < i; ++k)
                    pen += advance[k];
            } else {
                close(start, i);
                start = i;
                pen = 0;
            }
            lastSpace = SIZE_MAX;
        }
        if (it.ch == U' ') lastSpace = i;
        pen += advance[i];
    }
    // Closes the last line even when it is empty, so empty text still has one line and a preferred
    // height.
    close(start, items.size());

    // Heights, and which lines fit.
    bool fits = true;
    float total = 0;
    size_t kept = 0;
    for (Line& l : lines) {
        float lineHeight = 0, ascent = 0;
        // A line without items has no glyph to measure, so it takes its height from the base size
        // and style.
        if (l.begin == l.end) {
            lineHeight = font.LineHeight(size, s.fontStyle);
            ascent = font.Ascent(size, s.fontStyle);
        }
        for (size_t k = l.begin; k < l.end; ++k) {
            lineHeight = std::max(lineHeight, font.LineHeight(sizeOf(items[k]), items[k].style));
            ascent = std::max(ascent, font.Ascent(sizeOf(items[k]), items[k].style));
        }
        // Spacing scales the height but not the ascent, so it moves the following lines and leaves
        // the first baseline in place.
        l.height = lineHeight * s.lineSpacing;
        l.ascent = ascent;
        if (s.horizontalOverflow == HorizontalWrapMode::Overflow && l.width > W + 0.001f)
            fits = false;
        // The first line that does not fit ends the text, and later lines are dropped even if they
        // are shorter.
        if (s.verticalOverflow == VerticalWrapMode::Truncate && total + l.height > H + 0.001f) {
            fits = false;
            break;
        }
        total += l.height;
        ++kept;
    }
    lines.resize(kept);

    // Positions are relative to the pivot. For a 100x40 rect with pivot (0.5, 0.5) the box starts
    // at (-50, -20); a total height of 30 with row factor 0.5 puts the top at 20 - 5 = 15.
    Rect box{-s.pivot.x * W, -s.pivot.y * H, W, H};
    float top = box.y + box.height - (H - total) * AnchorRow(s.textAnchor);
    float column = AnchorColumn(s.textAnchor);
    float y = top;
    float minX = Mathf::Infinity, maxWidth = 0;
    if (emit) {
        // Glyphs are put into the atlas by size and style before any is read, since a request
        // may rebuild the atlas.
        std::map<std::pair<int, int>, std::u32string> wanted;
        for (const Line& l : lines) {
            for (size_t k = l.begin; k < l.end; ++k)
                wanted[{sizeOf(items[k]), static_cast<int>(items[k].style)}].push_back(items[k].ch);
        }
        for (auto& [key, chars] : wanted)
            s.font->RequestCharacters(chars, key.first, static_cast<FontStyle>(key.second));
    }
    Color32 base = ToColor32(s.color);
    for (const Line& l : lines) {
        float x = box.x + (W - l.width) * column;
        minX = std::min(minX, x);
        maxWidth = std::max(maxWidth, l.width);
        UILineInfo info;
        // An empty line after a final break has no item of its own, so it points just past the
        // last one: 3 for "ab\n".
        info.startCharIdx = l.begin < items.size() ? items[l.begin].source
                                                   : (items.empty() ? 0 : items.back().source + 1);
        info.height = l.height;
        info.topY = y;
        info.width = l.width;
        lines_.push_back(info);
        float baseline = y - l.ascent;
        if (emit) {
            float penX = x;
            for (size_t k = l.begin; k < l.end; ++k) {
                const Item& it = items[k];
                CharacterInfo ci;
                // Spaces and glyphs without area get no quad, but the pen still advances past them
                // below.
                if (it.ch != U' ' && font.GetCharacterInfo(it.ch, ci, sizeOf(it), it.style) &&
                    ci.glyphWidth() > 0 && ci.glyphHeight() > 0) {
                    float x0 = penX + static_cast<float>(ci.minX);
                    float x1 = penX + static_cast<float>(ci.maxX);
                    float y0 = baseline + static_cast<float>(ci.minY);
                    float y1 = baseline + static_cast<float>(ci.maxY);
                    UIVertex v;
                    v.color = it.hasColor ? it.color : base;
                    // Corners go top-left, top-right, bottom-right, bottom-left, and the consumer
                    // takes them in fours.
                    v.position = {x0, y1, 0};
                    v.uv0 = ci.uvTopLeft;
                    verts_.push_back(v);
                    v.position = {x1, y1, 0};
                    v.uv0 = ci.uvTopRight;
                    verts_.push_back(v);
                    v.position = {x1, y0, 0};
                    v.uv0 = ci.uvBottomRight;
                    verts_.push_back(v);
                    v.position = {x0, y0, 0};
                    v.uv0 = ci.uvBottomLeft;
                    verts_.push_back(v);
                }
                penX += advance[k];
            }
        }
        y -= l.height;
    }
    // When even the first line was truncated, minX is still infinite and needs a finite value.
    if (lines.empty()) minX = box.x;
    extents_ = {minX, top - total, maxWidth, total};
    return fits;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    verts_.clear();
    lines_.clear();
    fontSizeUsed_ = s.fontSize;
    extents_ = {};
    if (!s.font || !s.font->valid()) return false;
    std::vector<Item> items = Parse(text, s.richText, s.fontStyle);
    int size = std::max(1, s.fontSize);
    if (s.resizeTextForBestFit) {
        // Limits are made usable first: the minimum is at least 1, and a maximum below the minimum
        // is raised to it.
        int lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize);
        size = lo;
        // Binary search for the largest fitting size, relying on smaller sizes fitting whenever a
        // larger one does. From 10 to 40 with 29 as the limit it tries 25, 33, 29, 31 and 30, and
        // keeps 29. If nothing fits, the minimum remains.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (Layout(items, s, mid, false)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fontSizeUsed_ = size;
    // The emitting pass must come last, so that the stored lines and extents belong to the chosen
    // size.
    Layout(items, s, size, true);
    return true;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& s) {
    if (!s.font || !s.font->valid()) return 0;
    TextGenerationSettings t = s;
    // With overflow only explicit breaks end a line, so the widest line is the natural width
    // whatever the extents.
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    t.verticalOverflow = VerticalWrapMode::Overflow;
    t.resizeTextForBestFit = false;
    Layout(Parse(text, t.richText, t.fontStyle), t, std::max(1, t.fontSize), false);
    float w = 0;
    for (const UILineInfo& l : lines_)
        w = std::max(w, l.width);
    return w;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& s) {
    if (!s.font || !s.font->valid()) return 0;
    TextGenerationSettings t = s;
    // The horizontal mode is kept, so wrapping text is measured at the given width, while vertical
    // overflow keeps lines from being dropped.
    t.verticalOverflow = VerticalWrapMode::Overflow;
    t.resizeTextForBestFit = false;
    Layout(Parse(text, t.richText, t.fontStyle), t, std::max(1, t.fontSize), false);
    float h = 0;
    for (const UILineInfo& l : lines_)
        h += l.height;
    return h;
}

}  // namespace engine
