/*
 * Turns TrueType outlines into coverage bitmaps with stb_truetype and packs them into an alpha
 * texture, so texts can draw glyphs as textured quads. Loading fills up to four face slots; a
 * request then renders each missing glyph, places it on the current shelf, works out its UVs and
 * draws its pixels. Lookups read only what earlier requests stored, while advances and line
 * metrics come straight from the face. The glyph map, the texture and the shelf position must stay
 * in step: when the texture changes size, places, UVs and pixels are all redone.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/app/files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/utf8.h"

namespace engine {

// The file's bytes are mapped rather than read: a face is most of a megabyte, of which a text
// touches only the tables and the outlines of its glyphs.
struct Font::Face {
    // Points into the mapping or into `data`, whichever holds the file. The stb font info keeps
    // this pointer, so the bytes must live as long as the face.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    void* mapped = nullptr;  // the mapping, or null when the bytes were read into `data`
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};

    Face() = default;
    // A copy would unmap the same memory twice, hence no copying.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (mapped) munmap(mapped, size);
    }
};

namespace {

constexpr int kPadding = 1;
constexpr int kStartSide = 256;
constexpr int kMaxSide = 4096;

struct FontCache : EngineService {
    std::shared_ptr<Font> defaultFont;
};

int Slot(FontStyle style) {
    return static_cast<int>(style);
}

}  // namespace

Font::Font(std::string name) : Object(std::move(name)) {
    texture_ = std::make_shared<Texture2D>(kStartSide, kStartSide, TextureFormat::Alpha8);
    texture_->SetName(this->name() + " Texture");
}

// Defined here because destroying the face pointers needs the complete Face type, which the header
// only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::filesystem::path p(path);
    auto font = std::make_shared<Font>(p.stem().string());
    // Without a regular face the font is returned empty and the other styles are not tried, so a
    // filled slot 0 is what makes a font valid.
    if (!font->LoadFace(0, path)) return font;
    // The path without its extension: "/a/Foo.ttf" gives "/a/Foo", and the bold face is then
    // looked for at "/a/Foo-Bold.ttf".
    std::string base = (p.parent_path() / p.stem()).string();
    const char* bold[] = {"-Bold.ttf"};
    const char* italic[] = {"-Oblique.ttf", "-Italic.ttf"};
    const char* boldItalic[] = {"-BoldOblique.ttf", "-BoldItalic.ttf"};
    auto tryFaces = [&](int slot, const auto& suffixes) {
        for (const char* s : suffixes) {
            std::error_code ec;
            // The first suffix that exists and loads wins. Checking existence first keeps an
            // absent style from logging a warning.
            if (std::filesystem::exists(base + s, ec) && font->LoadFace(slot, base + s)) return;
        }
    };
    tryFaces(Slot(FontStyle::Bold), bold);
    tryFaces(Slot(FontStyle::Italic), italic);
    tryFaces(Slot(FontStyle::BoldAndItalic), boldItalic);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    Engine* e = Engine::Current();
    // With no engine there is nowhere to keep the font, so each call loads a new one.
    if (!e) return Load(std::string(kDejaVuFolder) + "DejaVuSans.ttf");
    FontCache& cache = e->GetOrAddService<FontCache>();
    // A font that failed to load is still a non-null pointer, so it is cached too and not tried
    // again.
    if (!cache.defaultFont) cache.defaultFont = Load(std::string(kDejaVuFolder) + "DejaVuSans.ttf");
    return cache.defaultFont;
}

// Fills a slot only once the whole face has been parsed; on failure the slot keeps what it had.
bool Font::LoadFace(int slot, const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Debug::LogWarning("Font: cannot read '" + path + "'; texts in font '" + name() +
                          "' show nothing");
        return false;
    }
    auto face = std::make_unique<Face>();
    struct stat st {};
    // Only regular, non-empty files below 64 MiB are taken. Others leave the face's size at 0 and
    // end in the second warning.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (64 << 20)) {
        const auto length = static_cast<size_t>(st.st_size);
        void* m = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
        if (m != MAP_FAILED) {
            face->mapped = m;
            face->bytes = static_cast<const uint8_t*>(m);
            face->size = length;
        } else if (auto bytes = files::ReadBytes(path); bytes && bytes->size() == length) {
            face->data = std::move(*bytes);
            face->bytes = face->data.data();
            face->size = length;
        }
    }
    // A mapping stays valid after its descriptor is closed.
    close(fd);
    // Size 0 means no bytes were obtained, and -1 then skips stb, which would read through a null
    // pointer.
    int offset = face->size == 0 ? -1 : stbtt_GetFontOffsetForIndex(face->bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes, offset)) {
        Debug::LogWarning("Font: '" + path + "' is not a TrueType font; texts in font '" + name() +
                          "' show nothing");
        return false;
    }
    faces_[slot] = std::move(face);
    return true;
}

bool Font::valid() const {
    return faces_[0] != nullptr;
}

const Font::Face* Font::FaceFor(FontStyle style) const {
    const Face* f = faces_[Slot(style)].get();
    // Bold-italic falls back to bold before regular, so the text keeps its weight. The result is
    // null only when there is no regular face either.
    if (!f && style == FontStyle::BoldAndItalic) f = faces_[Slot(FontStyle::Bold)].get();
    return f ? f : faces_[0].get();
}

bool Font::HasCharacter(char32_t ch) const {
    const Face* f = FaceFor(FontStyle::Normal);
    // Glyph index 0 is TrueType's missing glyph. Only the regular face is asked, whatever style a
    // text uses.
    return f && stbtt_FindGlyphIndex(&f->info, static_cast<int>(ch)) != 0;
}

uint64_t Font::Key(char32_t ch, int size, FontStyle style) {
    // Style takes the low 8 bits, size the next 16 and the character the bits above: 'A' (0x41) at
    // size 16 in style slot 0 gives 0x41001000.
    return (static_cast<uint64_t>(ch) << 24) | (static_cast<uint64_t>(size & 0xFFFF) << 8) |
           static_cast<uint64_t>(Slot(style));
}

bool Font::Render(char32_t ch, int size, FontStyle style, Glyph& g) const {
    const Face* f = FaceFor(style);
    if (!f) return false;
    int index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(ch));
    // Also false for a character the face lacks, so it never enters the glyph map and is looked up
    // again on each request.
    if (index == 0 && ch != U' ') return false;
    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(size));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f->info, index, &advance, &lsb);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f->info, index, scale, scale, &x0, &y0, &x1, &y1);
    g.w = std::max(0, x1 - x0);
    g.h = std::max(0, y1 - y0);
    g.coverage.assign(static_cast<size_t>(g.w) * static_cast<size_t>(g.h), 0);
    if (g.w > 0 && g.h > 0)
        stbtt_MakeGlyphBitmap(&f->info, g.coverage.data(), g.w, g.h, g.w, scale, scale, index);
    CharacterInfo& info = g.info;
    info.index = ch;
    info.size = size;
    info.style = style;
    // Rounded to whole pixels: 1139 units in an em of 2048 at size 16 is 8.9, so 9. Advance()
    // repeats this formula and must change with it, or measured and drawn text drift apart.
    info.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale));
    info.minX = x0;
    info.maxX = x1;
    // Flipping the sign also swaps the ends: a box from y0 = -12 to y1 = 3 becomes minY = -3, maxY
    // = 12.
    info.minY = -y1;  // stb counts y downwards
    info.maxY = -y0;
    return true;
}

// UVs are fractions of the atlas size, so they go stale for every glyph when the texture grows: x
// = 64 is 0.25 at width 256 but 0.125 at 512.
void Font::UpdateUVs(Glyph& g) const {
    auto W = static_cast<float>(texture_->width());
    auto H = static_cast<float>(texture_->height());
    float u0 = static_cast<float>(g.x) / W, u1 = static_cast<float>(g.x + g.w) / W;
    float v0 = static_cast<float>(g.y) / H, v1 = static_cast<float>(g.y + g.h) / H;
    g.info.uvBottomLeft = {u0, v0};
    g.info.uvBottomRight = {u1, v0};
    g.info.uvTopRight = {u1, v1};
    g.info.uvTopLeft = {u0, v1};
}

void Font::Blit(const Glyph& g) {
    for (int r = 0; r < g.h; ++r) {
        // With g.y = 14 and a height of 3, bitmap row 0 lands on texture row 16 and row 2 on row
        // 14.
        int y = g.y + (g.h - 1 - r);  // bitmap rows run down, texture rows up
        for (int c = 0; c < g.w; ++c) {
            uint8_t a = g.coverage[static_cast<size_t>(r * g.w + c)];
            if (a) texture_->SetPixel32(g.x + c, y, Color32{255, 255, 255, a});
        }
    }
}

// Only assigns places; the caller must refresh UVs and pixels afterwards. On failure some glyphs
// have already moved, so the places are usable only after a later call succeeds.
bool Font::Pack() {
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    std::vector<Glyph*> order;
    for (auto& [key, g] : glyphs_) {
        if (g.w > 0 && g.h > 0) order.push_back(&g);
    }
    // Tallest first puts glyphs of similar height on one shelf, which wastes less space above the
    // short ones.
    std::stable_sort(order.begin(), order.end(),
                     [](const Glyph* a, const Glyph* b) { return a->h > b->h; });
    const int W = texture_->width(), H = texture_->height();
    for (Glyph* g : order) {
        if (shelfX_ + g->w + kPadding > W) {
            shelfY_ += shelfHeight_ + kPadding;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        // The width is tested as well, since a glyph wider than the atlas does not fit even on a
        // fresh shelf.
        if (g->w + kPadding > W || shelfY_ + g->h + kPadding > H) return false;
        // The padding lies left of and below each glyph: a first glyph 10 wide covers columns 1 to
        // 10, the next starts at 12, and column 11 stays blank so neighbours don't bleed when
        // sampled.
        g->x = shelfX_ + kPadding;
        g->y = shelfY_ + kPadding;
        shelfX_ += g->w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, g->h);
    }
    return true;
}

void Font::RequestCharacters(const std::u32string& chars, int size, FontStyle style) {
    if (!valid()) return;
    // Done before the key is built, as GetCharacterInfo() does, so that size 0 and the default
    // size find the same glyph.
    if (size <= 0) size = kDefaultSize;
    bool added = false, rebuilt = false;
    for (char32_t ch : chars) {
        if (ch == U'\n' || ch == U'\r') continue;
        uint64_t key = Key(ch, size, style);
        if (glyphs_.count(key)) continue;
        Glyph g;
        if (!Render(ch, size, style, g)) continue;
        // Stored before it has a place, so that a repack below includes it. Map nodes don't move,
        // so the reference survives later insertions.
        Glyph& placed = glyphs_[key] = std::move(g);
        added = true;
        // Blank glyphs such as a space are kept for their advance but take no room in the atlas.
        if (placed.w == 0 || placed.h == 0) continue;
        const int W = texture_->width(), H = texture_->height();
        // The same shelf steps as in Pack(), continuing from where the last glyph or repack left
        // off.
        if (shelfX_ + placed.w + kPadding > W) {
            shelfY_ += shelfHeight_ + kPadding;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (placed.w + kPadding <= W && shelfY_ + placed.h + kPadding <= H) {
            placed.x = shelfX_ + kPadding;
            placed.y = shelfY_ + kPadding;
            shelfX_ += placed.w + kPadding;
            shelfHeight_ = std::max(shelfHeight_, placed.h);
            UpdateUVs(placed);
            Blit(placed);
            continue;
        }
        // Full: a larger atlas with everything placed again.
        rebuilt = true;
        bool packed = false;
        // Both sides double, 256 to 512 and so on up to 4096, until everything fits.
        while (!packed && texture_->width() < kMaxSide) {
            texture_->Reinitialize(texture_->width() * 2, texture_->height() * 2);
            packed = Pack();
        }
        if (!packed) {
            Debug::LogWarning("Font '" + name() +
                              "': the glyph atlas is full; it starts again with the glyphs "
                              "asked for now");
            glyphs_.clear();
            texture_->Reinitialize(kStartSide, kStartSide);
            shelfX_ = shelfY_ = shelfHeight_ = 0;
            // Asks for the whole string again, because clearing also dropped those of its glyphs
            // that were already placed. Glyphs of other texts are gone until requested again,
            // which the event below prompts.
            RequestCharacters(chars, size, style);
            textureRebuilt.Invoke(this);
            return;
        }
        for (auto& [k, glyph] : glyphs_) {
            UpdateUVs(glyph);
            Blit(glyph);
        }
    }
    // Applied once for the whole request, and before listeners hear of a rebuild.
    if (added) texture_->Apply();
    if (rebuilt) textureRebuilt.Invoke(this);
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    RequestCharacters(DecodeUtf8(text), size, style);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
    if (size <= 0) size = kDefaultSize;
    auto it = glyphs_.find(Key(ch, size, style));
    // Nothing is rendered here, and `info` is left untouched when the glyph was not requested.
    if (it == glyphs_.end()) return false;
    info = it->second.info;
    return true;
}

int Font::Advance(char32_t ch, int size, FontStyle style) const {
    const Face* f = FaceFor(style);
    if (!f) return 0;
    if (size <= 0) size = kDefaultSize;
    int index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(ch));
    if (index == 0 && ch != U' ') return 0;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f->info, index, &advance, &lsb);
    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(size));
    return static_cast<int>(std::lround(static_cast<float>(advance) * scale));
}

float Font::Ascent(int size, FontStyle style) const {
    const Face* f = FaceFor(style);
    if (!f) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    return static_cast<float>(ascent) *
           stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(size));
}

float Font::Descent(int size, FontStyle style) const {
    const Face* f = FaceFor(style);
    if (!f) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    return static_cast<float>(descent) *
           stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(size));
}

float Font::LineHeight(int size, FontStyle style) const {
    const Face* f = FaceFor(style);
    // Without a face the size itself is the line distance, so lines don't collapse onto each
    // other.
    if (!f) return static_cast<float>(size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    // Descent is negative, so subtracting it adds its depth: 1900, -500 and a gap of 0 in an em of
    // 2048 at size 16 give 2400 / 128 = 18.75, left unrounded.
    return static_cast<float>(ascent - descent + gap) *
           stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(size));
}

}  // namespace engine
