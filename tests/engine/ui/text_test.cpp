// Fonts and texts: glyph lookups in the atlas, line breaks, alignment, truncation, best fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeElement;

// Fixture for the text tests: a running Engine, the default font, and a canvas to hang texts on. A
// Text made here has not been laid out yet, so a test calls Rebuild() before it reads the mesh or
// the cached generator, and again after each change it wants to see there.
class TextTest : public ::testing::Test {
protected:
    // The fatal assertion matters: when SetUp fails this way gtest skips the test body, so no test
    // goes on to measure with a font that has no glyphs.
    void SetUp() override {
        font = Font::Default();
        ASSERT_TRUE(font->valid()) << "DejaVu Sans is missing (fonts-dejavu-core)";
        canvas = MakeCanvas();
    }
    // Places the text at the canvas's lower-left corner with a w by h box. Wrapping, alignment,
    // truncation and best fit are all judged against that box.
    Text* MakeText(const std::string& s, float w, float h, int size = 20) {
        Text* t = MakeElement("text", canvas->transform(), 0, 0, w, h)->AddComponent<Text>();
        t->SetFont(font);
        t->SetFontSize(size);
        t->SetText(s);
        return t;
    }
    // Adds up the advances with no kerning, which is the measure the wrapping and preferred width
    // tests expect of the generator. Each byte is taken as one code point, so pass ASCII only.
    float Width(const std::string& s, int size = 20) {
        float w = 0;
        for (char c : s)
            w += static_cast<float>(font->Advance(static_cast<char32_t>(c), size));
        return w;
    }
    // Rebuilds first, so a text, size or overflow mode set just before the call is already
    // reflected. The result holds the index of the first character of each line, counted over the
    // whole string.
    std::vector<int> LineStarts(Text* t) {
        t->Rebuild();
        std::vector<int> starts;
        for (const UILineInfo& l : t->cachedTextGenerator().lines())
            starts.push_back(l.startCharIdx);
        return starts;
    }
    // Declared before the font and the canvas so that it is constructed first and destroyed last;
    // SetUp needs it running.
    Engine engine;
    std::shared_ptr<Font> font;
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, AStarsGlyphCornersLieOnItsPixelsInTheAtlas) {
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo('*', info, 24));  // not asked for yet
    font->RequestCharactersInTexture("*", 24);
    ASSERT_TRUE(font->GetCharacterInfo('*', info, 24));
    EXPECT_EQ(info.index, U'*');
    EXPECT_GT(info.glyphWidth(), 0);
    // The advance covers at least the ink, so neighbouring stars do not overlap.
    EXPECT_GE(info.advance, info.glyphWidth());
    EXPECT_LT(info.uvBottomLeft.x, info.uvBottomRight.x);
    EXPECT_LT(info.uvBottomLeft.y, info.uvTopLeft.y);
    // Three corners fix the fourth: the glyph's box is an upright rectangle in the atlas.
    EXPECT_EQ(info.uvTopRight, Vector2(info.uvBottomRight.x, info.uvTopLeft.y));
    // The box spans the glyph's size in texels.
    const Texture2D& tex = *font->texture();
    // UVs are fractions of the atlas, so their difference times the texture width gives texels.
    // The tolerance only absorbs float rounding.
    EXPECT_NEAR((info.uvTopRight.x - info.uvBottomLeft.x) * static_cast<float>(tex.width()),
                static_cast<float>(info.glyphWidth()), 1e-3f);
    // The centre of the star's box is solid ink: what an underline samples.
    Vector2 centre =
        (info.uvBottomLeft + info.uvBottomRight + info.uvTopRight + info.uvTopLeft) / 4.f;
    // The mean of the four corners is the middle of the box. An alpha above 128 means more than
    // half covered, so a sample there is ink and not a soft edge.
    EXPECT_GT(tex.GetPixel32(static_cast<int>(centre.x * static_cast<float>(tex.width())),
                             static_cast<int>(centre.y * static_cast<float>(tex.height())))
                  .a,
              128);
    // Other sizes and styles are other glyphs.
    EXPECT_FALSE(font->GetCharacterInfo('*', info, 25));
    EXPECT_FALSE(font->GetCharacterInfo('*', info, 24, FontStyle::Bold));
}

// Fills the atlas until it has to grow, then checks that a glyph requested before the growth can
// still be found and that its new UVs point at real ink.
TEST_F(TextTest, ABiggerAtlasIsAnnouncedAndKeepsTheGlyphs) {
    int rebuilt = 0;
    font->textureRebuilt.Add([&](Font*) { ++rebuilt; });
    font->RequestCharactersInTexture("A", 30);
    int side = font->texture()->width();
    std::string all;
    for (char c = '!'; c <= '~'; ++c)
        all += c;
    // Each round asks for the 94 printable ASCII characters at a new size, from 40 up to 190, and
    // stops at the first rebuild. The upper limit lets the test fail instead of looping forever if
    // no rebuild is announced.
    for (int size = 40; rebuilt == 0 && size < 200; size += 10)
        font->RequestCharactersInTexture(all, size);
    EXPECT_GE(rebuilt, 1);
    EXPECT_GT(font->texture()->width(), side);
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo('A', info, 30));  // still there, at its new place
    const Texture2D& tex = *font->texture();
    // The UVs are relative to the grown texture, so they must be scaled by its present size; the
    // old side length would land on other texels.
    int x0 = static_cast<int>(info.uvBottomLeft.x * static_cast<float>(tex.width()));
    int y0 = static_cast<int>(info.uvBottomLeft.y * static_cast<float>(tex.height()));
    int inked = 0;
    for (int y = 0; y < info.glyphHeight(); ++y) {
        for (int x = 0; x < info.glyphWidth(); ++x)
            inked += tex.GetPixel32(x0 + x, y0 + y).a > 0;
    }
    // Counts texels with any ink. A 20 x 22 box, for instance, needs more than 110 of 440, which
    // rules out a box left pointing at empty atlas space.
    EXPECT_GT(inked, info.glyphWidth() * info.glyphHeight() / 4);
}

TEST_F(TextTest, LinesBreakAtSpacesAndAtNewLines) {
    // Room for "aaa bbb" but not "aaa bbb ccc".
    float room = Width("aaa bbb") + 2;
    // The space at index 7 and the newline at 11 stay with the line they end, so the next lines
    // start at 8 ("ccc") and 12 ("d"). The height of 500 keeps vertical truncation from dropping a
    // line.
    Text* t = MakeText("aaa bbb ccc\nd", room, 500);
    EXPECT_EQ(LineStarts(t), (std::vector<int>{0, 8, 12}));
    // A word wider than the line is broken between characters.
    t->SetText("abcdefghij");
    // Room for "abcd" and one pixel more: "efgh" fills the second line and "ij" is left for the
    // third, hence 0, 4, 8.
    t->rectTransform()->SetSizeDelta({Width("abcd") + 1, 500});
    EXPECT_EQ(LineStarts(t), (std::vector<int>{0, 4, 8}));
    // Without wrapping everything stays on one line.
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(LineStarts(t), (std::vector<int>{0}));
}

TEST_F(TextTest, QuadsPerVisibleCharacterFromTopLeftRound) {
    Text* t = MakeText("a b", 300, 100);
    t->Rebuild();
    const UIMesh& m = t->mesh();
    // Two visible characters with four vertices each. The size is asserted because the lines below
    // index into the vector.
    ASSERT_EQ(m.vertices.size(), 8u);  // the space has no quad
    // Top-left, top-right, bottom-right, bottom-left.
    EXPECT_EQ(m.vertices[0].position.y, m.vertices[1].position.y);
    // The y axis points up, so the top-left vertex has the larger y.
    EXPECT_GT(m.vertices[0].position.y, m.vertices[3].position.y);
    EXPECT_LT(m.vertices[0].position.x, m.vertices[1].position.x);
    EXPECT_EQ(m.vertices[2].position.x, m.vertices[1].position.x);
    EXPECT_EQ(m.vertices[3].position.x, m.vertices[0].position.x);
    // Upper-left aligned: the first glyph starts near the rect's left edge, below its top.
    Rect r = t->rectTransform()->rect();
    // A few pixels are allowed for the gap a glyph leaves before its ink.
    EXPECT_NEAR(m.vertices[0].position.x, r.x, 3);
    EXPECT_LT(m.vertices[0].position.y, r.y + r.height);
    EXPECT_GT(m.vertices[0].position.y, r.y + r.height - 20);
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
    Text* t = MakeText("hello", 300, 100);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->Rebuild();
    Rect e = t->cachedTextGenerator().rectExtents();
    Rect r = t->rectTransform()->rect();
    // The extents are compared by their centres, since the block is smaller than the rect and its
    // edges say nothing about centring.
    EXPECT_NEAR(e.x + e.width / 2, r.x + r.width / 2, 0.5f);
    EXPECT_NEAR(e.y + e.height / 2, r.y + r.height / 2, 0.5f);
    t->SetAlignment(TextAnchor::LowerRight);
    t->Rebuild();
    e = t->cachedTextGenerator().rectExtents();
    EXPECT_NEAR(e.x + e.width, r.x + r.width, 0.5f);
    // With y pointing up, the rect's y is its bottom edge, where the block must rest.
    EXPECT_NEAR(e.y, r.y, 0.5f);
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFit) {
    float lineHeight = font->LineHeight(20);
    // Two and a half lines high: the third line would need three, so it is dropped whole and the
    // count is 2.
    Text* t = MakeText("one\ntwo\nthree", 300, lineHeight * 2.5f);
    t->Rebuild();
    EXPECT_EQ(t->cachedTextGenerator().lineCount(), 2);
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    t->Rebuild();
    EXPECT_EQ(t->cachedTextGenerator().lineCount(), 3);
    EXPECT_NEAR(t->preferredHeight(), lineHeight * 3, 1e-3f);
    t->SetLineSpacing(2);
    // Spacing scales every line, the last one included: 3 lines x 2 = 6 line heights, not 5. No
    // Rebuild() is needed for the preferred size.
    EXPECT_NEAR(t->preferredHeight(), lineHeight * 6, 1e-3f);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    const std::string words = "the quick brown fox jumps over the lazy dog";
    Text* t = MakeText(words, 200, 60, 14);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(8);
    t->SetResizeTextMaxSize(60);
    t->Rebuild();
    int used = t->fontSizeUsedForBestFit();
    // Strictly between the limits, so the size was found by fitting and is not just one of the
    // bounds.
    EXPECT_GT(used, 8);
    EXPECT_LT(used, 60);
    // It fits at that size and not at the next one.
    TextGenerator gen;
    // Takes the component's own settings but measures at a fixed size: best fit is off so that
    // fontSize counts, and overflow is on so that the height is not cut to the box.
    TextGenerationSettings s = t->GetGenerationSettings({200, 60});
    s.resizeTextForBestFit = false;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.fontSize = used;
    EXPECT_LE(gen.GetPreferredHeight(words, s), 60.f);
    s.fontSize = used + 1;
    // One size larger is already too tall, which proves that the size used is the largest that
    // fits, not merely one that does.
    EXPECT_GT(gen.GetPreferredHeight(words, s), 60.f);
    // A short text grows to the maximum that fits; a roomy box takes the maximum.
    t->SetText("hi");
    t->Rebuild();
    EXPECT_GT(t->fontSizeUsedForBestFit(), used);
    t->rectTransform()->SetSizeDelta({2000, 2000});
    t->Rebuild();
    EXPECT_EQ(t->fontSizeUsedForBestFit(), 60);
    // Without best fit the font size is used.
    t->SetResizeTextForBestFit(false);
    t->Rebuild();
    EXPECT_EQ(t->fontSizeUsedForBestFit(), 14);
}

TEST_F(TextTest, RichTextColoursAndUnknownTagsShow) {
    Text* t = MakeText("a<color=#FF0000>b</color><wave>", 500, 100);
    t->Rebuild();
    const UIMesh& m = t->mesh();
    ASSERT_EQ(m.vertices.size(), 4u * 8u);  // a, b and the six characters of the unknown tag
    EXPECT_EQ(m.vertices[0].color, (Color32{255, 255, 255, 255}));
    // Vertices 0 to 3 belong to "a", so 4 is the first of "b", the only character inside the
    // colour tag.
    EXPECT_EQ(m.vertices[4].color, (Color32{255, 0, 0, 255}));
    t->SetSupportRichText(false);
    t->SetText("<b>x</b>");
    t->Rebuild();
    // With rich text off the tags are plain characters: "<b>x</b>" has eight, so 32 vertices. Had
    // they been parsed, only the 4 of "x" would remain.
    EXPECT_EQ(t->mesh().vertices.size(), 4u * 8u);
}

TEST_F(TextTest, PreferredWidthIsTheUnwrappedLine) {
    Text* t = MakeText("hello world", 10, 100);
    // The box is only 10 wide and would wrap this text, but the preferred width ignores it.
    EXPECT_FLOAT_EQ(t->preferredWidth(), Width("hello world"));
    t->SetText("ab\nabcd");
    // With several lines the widest one counts, not the sum.
    EXPECT_FLOAT_EQ(t->preferredWidth(), Width("abcd"));
}

TEST_F(TextTest, WithoutAFontNothingIsDrawn) {
    Text* t = MakeText("hello", 100, 100);
    t->SetFont(nullptr);
    t->Rebuild();
    EXPECT_TRUE(t->mesh().vertices.empty());
    EXPECT_EQ(t->preferredWidth(), 0);
    LogCapture log;
    // A failed load still returns a font object, one that is not valid() and can be set on a Text
    // like any other.
    auto missing = Font::Load("/nonexistent/Nope.ttf");
    EXPECT_FALSE(missing->valid());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    t->SetFont(missing);
    t->Rebuild();
    EXPECT_TRUE(t->mesh().vertices.empty());
}

// Font files as they may be found: a good copy gives the same glyphs as the system's font, also
// once the file is gone (an upgrade replaces it); an empty, damaged or folder "file" gives a
// font without glyphs and one warning.
TEST_F(TextTest, FontFilesLoadOrWarnOnce) {
    // The run's seed and the fixture's address go into the name to keep runs apart; remove_all()
    // clears what an earlier run may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("font_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Folder.ttf");
    const std::string good = (dir / "Good.ttf").string();
    std::filesystem::copy_file(std::string(Font::kDejaVuFolder) + "DejaVuSans.ttf", good);
    // The temporary stream creates the file and closes it at the end of the statement, leaving
    // zero bytes.
    std::ofstream(dir / "Empty.ttf", std::ios::binary);
    std::ofstream(dir / "Damaged.ttf", std::ios::binary) << std::string(4096, '\x7f');

    auto copy = Font::Load(good);
    // Deleted before the first glyph is requested, so the glyphs below can only come from data the
    // font already holds.
    std::filesystem::remove(good);
    ASSERT_TRUE(copy->valid());
    CharacterInfo mine, system;
    copy->RequestCharactersInTexture("Ag", 24);
    font->RequestCharactersInTexture("Ag", 24);
    for (char32_t ch : {U'A', U'g'}) {
        ASSERT_TRUE(copy->GetCharacterInfo(ch, mine, 24));
        ASSERT_TRUE(font->GetCharacterInfo(ch, system, 24));
        EXPECT_EQ(mine.advance, system.advance);
        EXPECT_EQ(mine.minX, system.minX);
        EXPECT_EQ(mine.maxY, system.maxY);
        EXPECT_GT(mine.glyphHeight(), 0);
    }
    EXPECT_FLOAT_EQ(copy->LineHeight(24), font->LineHeight(24));

    for (const char* bad : {"Empty.ttf", "Damaged.ttf", "Folder.ttf", "Missing.ttf"}) {
        SCOPED_TRACE(bad);
        // A new capture for each file, so the count covers this one load.
        LogCapture log;
        auto f = Font::Load((dir / bad).string());
        EXPECT_FALSE(f->valid());
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        // Requesting glyphs from a font that failed to load must do no harm, and the lookup
        // afterwards must still find nothing.
        f->RequestCharactersInTexture("Ag", 24);
        EXPECT_FALSE(f->GetCharacterInfo(U'A', mine, 24));
    }
    std::filesystem::remove_all(dir);
}

TEST(Utf8Test, RoundTripAndDamagedBytes) {
    // The four characters take one, two, three and four bytes, so each UTF-8 length is decoded
    // once.
    std::u32string cps = DecodeUtf8("aé€😀");
    EXPECT_EQ(cps, (std::u32string{U'a', U'é', U'€', U'😀'}));
    EXPECT_EQ(EncodeUtf8(cps), "aé€😀");
    // A lead byte with nothing after it becomes one U+FFFD; the decoder must not read past the end
    // for the second byte.
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    // The literal is split because "b" is a hex digit: written together, "\xFFb" would be read as
    // a single escape.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{0xFFFD, U'b'}));
}

}  // namespace
}  // namespace engine
