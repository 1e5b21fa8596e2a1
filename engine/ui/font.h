#pragma once
// A font over TrueType outlines (stb_truetype): glyphs are rendered on request, at a pixel size
// and a style, into one shared texture atlas that grows as needed. When the atlas is rebuilt
// every glyph's place changes, so users must request their characters again and rebuild; the
// `textureRebuilt` event tells them.
//
// A font file's bold, italic and bold-italic faces are looked for beside it by the usual names
// (Name-Bold.ttf, Name-Oblique.ttf or Name-Italic.ttf, Name-BoldOblique.ttf or
// Name-BoldItalic.ttf); a missing face falls back to the regular one.
//
// The size of a font is the height of its em square in pixels (canvas units for texts).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/texture2d.h"
#include "engine/ui/ui_types.h"

namespace engine {

struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;  // how far the pen moves, pixels
    // The glyph's box from the pen on the baseline, y up, in pixels.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft{0, 0}, uvBottomRight{0, 0}, uvTopRight{0, 0}, uvTopLeft{0, 0};

    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
    int bearing() const { return minX; }
};

class Font : public Object {
public:
    // Where the system's DejaVu fonts live (Debian's fonts-dejavu-core).
    static constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
    static constexpr int kDefaultSize = 16;

    // Reads a TrueType file. A missing or damaged file logs a warning and gives a font without
    // glyphs (texts in it show nothing).
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans, loaded once per engine.
    static std::shared_ptr<Font> Default();

    explicit Font(std::string name);
    ~Font() override;

    bool valid() const;
    bool HasCharacter(char32_t ch) const;

    // Renders the characters of `text` (UTF-8) at `size` (0: kDefaultSize) and `style` into the
    // atlas, those not there yet. May rebuild the atlas (then `textureRebuilt` is raised).
    void RequestCharactersInTexture(std::string_view text, int size = 0,
                                    FontStyle style = FontStyle::Normal);
    void RequestCharacters(const std::u32string& chars, int size, FontStyle style);
    // The glyph of a requested character; false when it is not in the atlas.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0,
                          FontStyle style = FontStyle::Normal) const;

    // How far the pen moves for a character at a size (0 for one the font lacks), without
    // putting it into the atlas; the same as its CharacterInfo's advance.
    int Advance(char32_t ch, int size, FontStyle style = FontStyle::Normal) const;

    // Vertical metrics at a size: ascent above the baseline, descent below it (negative), and
    // the distance between baselines.
    float Ascent(int size, FontStyle style = FontStyle::Normal) const;
    float Descent(int size, FontStyle style = FontStyle::Normal) const;
    float LineHeight(int size, FontStyle style = FontStyle::Normal) const;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Event<Font*> textureRebuilt;

private:
    struct Face;
    struct Glyph {
        CharacterInfo info;
        int x = 0, y = 0, w = 0, h = 0;  // place in the atlas, y of the bottom row
        std::vector<uint8_t> coverage;   // rows from the top, w * h
    };
    static uint64_t Key(char32_t ch, int size, FontStyle style);
    const Face* FaceFor(FontStyle style) const;
    bool LoadFace(int slot, const std::string& path);
    // Renders a glyph's coverage; false for an invalid face.
    bool Render(char32_t ch, int size, FontStyle style, Glyph& glyph) const;
    // Places every glyph in an atlas of the current size; false when they do not fit.
    bool Pack();
    void Blit(const Glyph& g);
    void UpdateUVs(Glyph& g) const;

    std::unique_ptr<Face> faces_[4];
    std::shared_ptr<Texture2D> texture_;
    std::map<uint64_t, Glyph> glyphs_;
    // Shelf packing state.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
