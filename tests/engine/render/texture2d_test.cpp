// Texture decoding, pixel orientation and wrap modes.
#include "engine/render/texture2d.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Runs small images through encoders, decoders and pixel calls in memory, then compares the stored
// texels with values worked out by hand. Append collects the bytes that the stb writers hand out,
// and the resulting vector goes straight into LoadImage. Coordinates count from the bottom left,
// whereas image files start at the top row, so several expectations turn on that flip. The later
// tests follow when a texture's contents change: updateCount for uploads, and a call counter for
// sources that paint lazily.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A 2x3 RGBA image as a file stores it, top row first: red green / blue white / black yellow.
std::vector<uint8_t> FileRowsTopFirst() {
    // The six colours differ, so a flipped row or swapped column cannot pass unnoticed. The single
    // alpha of 128 shows that alpha is carried through rather than filled in.
    return {255, 0, 0,   255, 0,   255, 0,   255,   // top
            0,   0, 255, 255, 255, 255, 255, 128,   // middle
            0,   0, 0,   255, 255, 255, 0,   255};  // bottom
}

TEST(Texture2DTest, PngDecodesWithTheBottomRowFirst) {
    std::vector<uint8_t> png;
    auto rows = FileRowsTopFirst();
    // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
    ASSERT_TRUE(stbi_write_png_to_func(Append, &png, 2, 3, 4, rows.data(), 2 * 4));

    // Starting at 1x1 means the size checked below can only have come from the image.
    Texture2D tex(1, 1);
    ASSERT_TRUE(tex.LoadImage(png));
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.height(), 3);
    // File row r lands at y = 2 - r, so the black pixel in file row 2 is read at y = 0.
    EXPECT_EQ(tex.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));      // bottom left: black
    EXPECT_EQ(tex.GetPixel32(1, 0), (Color32{255, 255, 0, 255}));  // bottom right: yellow
    EXPECT_EQ(tex.GetPixel32(1, 1), (Color32{255, 255, 255, 128}));
    EXPECT_EQ(tex.GetPixel32(0, 2), (Color32{255, 0, 0, 255}));  // top left: red
    EXPECT_EQ(tex.GetPixels32().size(), 6u);
    EXPECT_EQ(tex.rawDataSize(), 24u);
    // Black's red byte is 0; with the top row first this would be the 255 of red.
    EXPECT_EQ(tex.rawData()[0], 0);  // raw data starts with the bottom row too
}

TEST(Texture2DTest, JpegDecodesToItsSizeAndApproximateColours) {
    // A flat colour survives JPEG's loss closely.
    std::vector<uint8_t> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 40;
        rgb[i + 2] = 90;
    }
    std::vector<uint8_t> jpg;
    // High quality keeps the loss small, and the checks below still allow 4 steps per channel.
    ASSERT_TRUE(stbi_write_jpg_to_func(Append, &jpg, 16, 8, 3, rgb.data(), 95));

    Texture2D tex(1, 1);
    ASSERT_TRUE(tex.LoadImage(jpg));
    EXPECT_EQ(tex.width(), 16);
    EXPECT_EQ(tex.height(), 8);
    // JPEG has no alpha, so three channels are stored and GetPixel32 supplies 255 for the fourth.
    EXPECT_EQ(tex.format(), TextureFormat::RGB24);
    Color32 c = tex.GetPixel32(5, 3);
    EXPECT_NEAR(c.r, 200, 4);
    EXPECT_NEAR(c.g, 40, 4);
    EXPECT_NEAR(c.b, 90, 4);
    EXPECT_EQ(c.a, 255);
}

TEST(Texture2DTest, EncodedPngReadsBackTheSamePixels) {
    Texture2D tex(3, 2);
    tex.SetPixel(0, 0, Color::red());
    // The half alpha is rounded to a byte when stored. PNG is lossless, so the comparison below
    // can be exact whichever way it rounds.
    tex.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    tex.Apply();
    auto png = tex.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.GetPixels32(), tex.GetPixels32());

    auto jpg = tex.EncodeToJPG(90);
    ASSERT_FALSE(jpg.empty());
    Texture2D fromJpg(1, 1);
    EXPECT_TRUE(fromJpg.LoadImage(jpg));
    // Only the size is compared here, since JPEG changes the colours.
    EXPECT_EQ(fromJpg.width(), 3);
}

// Builds a PNG that ends after its header chunk: a decoder can read the size but finds no pixel
// data. The chunk length of 13 covers two 4-byte sides and the 5 bytes that follow them.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> d = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    auto be = [&](uint32_t v) {
        // Writes the most significant byte first, as PNG requires: 9000 (0x2328) becomes 0, 0,
        // 0x23, 0x28. The counter must be signed, or s >= 0 would hold forever.
        for (int s = 24; s >= 0; s -= 8)
            d.push_back(static_cast<uint8_t>(v >> s));
    };
    be(width);
    be(height);
    d.insert(d.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    be(0);                               // CRC (not checked by the decoder)
    return d;
}

TEST(Texture2DTest, BadDataWarnsAndLeavesAVisibleTwoByTwo) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    // Each input fails at a different stage, and its message tells which. 9000x10 breaks the limit
    // on one side only; 4x4 passes the size check and then fails for want of pixel data.
    const std::vector<Case> cases = {
        {"empty", {}, "no image data"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG or JPEG"},
        {"huge header", PngHeaderOnly(9000, 10), "larger than 8192"},
        {"truncated", std::vector<uint8_t>(PngHeaderOnly(4, 4)), "could not be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so a warning from an earlier case cannot satisfy this one.
        LogCapture log;
        // 16x16 differs from the 2x2 that a failed load leaves, so an untouched texture would fail
        // the size checks.
        Texture2D tex(16, 16);
        uint32_t before = tex.updateCount();
        EXPECT_FALSE(tex.LoadImage(c.bytes));
        EXPECT_TRUE(log.Contains(LogType::Warning, c.logged));
        EXPECT_EQ(tex.width(), 2);
        EXPECT_EQ(tex.height(), 2);
        EXPECT_EQ(tex.GetPixel32(1, 1), (Color32{255, 0, 255, 255}));
        // The magenta replacement has to reach the backend as well, so a failed load also raises
        // the count.
        EXPECT_GT(tex.updateCount(), before);
    }
}

TEST(Texture2DTest, PixelsOutsideAreReadThroughTheWrapMode) {
    Texture2D tex(4, 1);
    // Gives the texels four different reds (0, 0.25, 0.5, 0.75), so equal colours below mean the
    // same texel. Dividing by 4.f avoids integer division, which would make them all 0.
    for (int x = 0; x < 4; ++x)
        tex.SetPixel(x, 0, Color(x / 4.f, 0, 0, 1));
    struct Case {
        TextureWrapMode mode;
        int x;
        int expectedX;
    };
    // With width 4, Repeat takes x modulo 4, and -1 must become 3 although C++'s % gives -1.
    // Mirror has a period of 8: 4 reads 3, and 9 reads 1. MirrorOnce reflects about zero once and
    // then clamps: -2 reads 1, -9 would reflect to 8 and stops at 3, and 7 stays at 3 where Mirror
    // would give 0.
    const Case cases[] = {
        {TextureWrapMode::Repeat, 5, 1},      {TextureWrapMode::Repeat, -1, 3},
        {TextureWrapMode::Clamp, 9, 3},       {TextureWrapMode::Clamp, -5, 0},
        {TextureWrapMode::Mirror, 4, 3},      {TextureWrapMode::Mirror, 9, 1},
        {TextureWrapMode::Mirror, -1, 0},     {TextureWrapMode::MirrorOnce, -2, 1},
        {TextureWrapMode::MirrorOnce, -9, 3}, {TextureWrapMode::MirrorOnce, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " x " << c.x);
        tex.wrapMode = c.mode;
        EXPECT_EQ(tex.GetPixel32(c.x, 0), tex.GetPixel32(c.expectedX, 0));
    }
}

TEST(Texture2DTest, BilinearSampleBlendsNeighbouringTexels) {
    Texture2D tex(2, 1);
    // Needed for the last check: at u = 0 the sample lies half a texel left of the first centre,
    // and Repeat would blend in the white texel from the other side.
    tex.wrapMode = TextureWrapMode::Clamp;
    tex.SetPixel(0, 0, Color::black());
    tex.SetPixel(1, 0, Color::white());
    // Texel centres lie at (i + 0.5) / 2, that is 0.25 and 0.75, so 0.5 weighs black and white
    // equally.
    EXPECT_NEAR(tex.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);  // between the centres
    EXPECT_NEAR(tex.GetPixelBilinear(0.25f, 0.5f).r, 0.f, 1e-3f);  // on the first centre
    EXPECT_NEAR(tex.GetPixelBilinear(0.0f, 0.5f).r, 0.f, 1e-3f);   // clamped edge
}

TEST(Texture2DTest, PixelWritesKeepTheirBounds) {
    LogCapture log;
    Texture2D tex(2, 2);
    tex.SetPixel(5, 5, Color::white());  // ignored
    tex.SetPixel(-1, 0, Color::white());
    // A new texture is transparent black, so any stray write would show here.
    for (Color32 c : tex.GetPixels32())
        EXPECT_EQ(c, (Color32{0, 0, 0, 0}));

    EXPECT_FALSE(tex.SetPixels(std::vector<Color>(3, Color::white())));
    EXPECT_TRUE(log.Contains(LogType::Warning, "SetPixels needs 4 colours, got 3"));
    // Filling everything with white first lets the red block below show exactly which texels it
    // reached.
    EXPECT_TRUE(tex.SetPixels(std::vector<Color>(4, Color::white())));
    EXPECT_EQ(tex.GetPixel(1, 1), Color::white());

    // A block partly outside writes only what is inside.
    tex.SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::red()));
    // The block covers x and y from 1 to 2, and only (1, 1) of that lies in a 2x2 texture.
    EXPECT_EQ(tex.GetPixel(1, 1), Color::red());
    EXPECT_EQ(tex.GetPixel(0, 0), Color::white());

    EXPECT_TRUE(tex.Reinitialize(3, 5));
    EXPECT_EQ(tex.GetPixels().size(), 15u);
    EXPECT_FALSE(tex.Reinitialize(0, 5));
}

// A pixel source paints once, on the first read or edit of any kind, and a whole new content
// drops it unpainted.
TEST(Texture2DTest, PixelSourcePaintsOnceOnFirstUse) {
    // Pixel (x, y) gets bytes (x, y, w, h): a swapped side or a flipped row shows.
    auto source = [](int& calls) {
        // The counter is captured by reference, so it must outlive the texture that holds this
        // source.
        return [&calls](std::vector<Color32>& pixels, int w, int h) {
            ++calls;
            // The buffer must arrive already sized, because the loops below write by index and
            // never grow it. ASSERT_EQ returns from the lambda on failure, before any write.
            ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[static_cast<size_t>(y) * w + x] = {
                        static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(w),
                        static_cast<uint8_t>(h)};
        };
    };
    // In the 3x2 texture this is the last pixel, at index 1 * 3 + 2 = 5.
    const Color32 at21{2, 1, 3, 2};
    struct Read {
        const char* what;
        std::function<Color32(Texture2D&)> read;  // answers pixel (2, 1) after the use
    };
    // Every entry is the first use of a fresh texture. The two "elsewhere" entries write (0, 0)
    // before reading (2, 1): the painting has to run before the write lands, or it would cover the
    // edit.
    const Read reads[] = {
        {"GetPixel32", [](Texture2D& t) { return t.GetPixel32(2, 1); }},
        {"GetPixel", [](Texture2D& t) { return ToColor32(t.GetPixel(2, 1)); }},
        {"GetPixels", [](Texture2D& t) { return ToColor32(t.GetPixels()[1 * 3 + 2]); }},
        {"GetPixels32", [](Texture2D& t) { return t.GetPixels32()[1 * 3 + 2]; }},
        {"rawData",
         [](Texture2D& t) {
             // Copies the four bytes at offset 20 into a Color32, which avoids reading the byte
             // buffer through a pointer of another type.
             Color32 c;
             std::memcpy(&c, t.rawData() + (1 * 3 + 2) * 4, 4);
             return c;
         }},
        {"EncodeToPNG",
         [](Texture2D& t) {
             Texture2D back(1, 1);
             EXPECT_TRUE(back.LoadImage(t.EncodeToPNG()));
             return back.GetPixel32(2, 1);
         }},
        {"SetPixel elsewhere",
         [](Texture2D& t) {
             t.SetPixel(0, 0, Color::white());
             EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 255, 255, 255}));
             return t.GetPixel32(2, 1);
         }},
        {"SetPixel32 elsewhere",
         [](Texture2D& t) {
             t.SetPixel32(0, 0, {9, 9, 9, 9});
             EXPECT_EQ(t.GetPixel32(0, 0), (Color32{9, 9, 9, 9}));
             return t.GetPixel32(2, 1);
         }},
    };
    // Set on a texture, or given to the constructor.
    auto make = [&](bool atConstruction, int& calls) {
        if (atConstruction) return std::make_unique<Texture2D>(3, 2, "Painted", source(calls));
        auto tex = std::make_unique<Texture2D>(3, 2);
        const uint32_t before = tex->updateCount();
        tex->SetPixelSource(source(calls));
        EXPECT_GT(tex->updateCount(), before);  // the backend uploads the painting
        return tex;
    };
    for (bool atConstruction : {false, true}) {
        for (const Read& r : reads) {
            SCOPED_TRACE(atConstruction ? "at construction" : "set later");
            // Declared before the texture, so it is destroyed after the source that refers to it.
            int calls = 0;
            auto tex = make(atConstruction, calls);
            EXPECT_EQ(calls, 0) << r.what;
            EXPECT_EQ(tex->width(), 3);
            EXPECT_EQ(tex->rawDataSize(), 3u * 2u * 4u);
            EXPECT_EQ(r.read(*tex), at21) << r.what;
            EXPECT_EQ(tex->GetPixel32(1, 0), (Color32{1, 0, 3, 2})) << r.what;
            // Still one after a second read, so the painting is kept and not made again.
            EXPECT_EQ(calls, 1) << r.what;
        }
    }

    // Whole new contents: the source never runs.
    struct Replace {
        const char* what;
        std::function<void(Texture2D&)> replace;
        Color32 at00;
    };
    const Replace replaces[] = {
        {"SetPixels",
         [](Texture2D& t) { t.SetPixels(std::vector<Color>(6, Color::red())); },
         {255, 0, 0, 255}},
        {"SetPixels32",
         [](Texture2D& t) {
             t.SetPixels32(std::vector<Color32>(6, {1, 2, 3, 4}));
         },
         {1, 2, 3, 4}},
        {"Reinitialize", [](Texture2D& t) { t.Reinitialize(3, 2); }, {0, 0, 0, 0}},
        {"LoadImage of bad data",
         [](Texture2D& t) {
             // Takes in the warning that the three undecodable bytes cause.
             LogCapture log;
             t.LoadImage(std::vector<uint8_t>{1, 2, 3});
         },
         {255, 0, 255, 255}},
    };
    for (bool atConstruction : {false, true}) {
        for (const Replace& r : replaces) {
            SCOPED_TRACE(atConstruction ? "at construction" : "set later");
            int calls = 0;
            auto tex = make(atConstruction, calls);
            r.replace(*tex);
            // This read comes before the count is checked, so a source left in place would run
            // here and be noticed.
            EXPECT_EQ(tex->GetPixel32(0, 0), r.at00) << r.what;
            // Compared with rawDataSize instead of a fixed 6, because the failed load leaves 2x2:
            // 4 pixels in 16 bytes.
            EXPECT_EQ(tex->GetPixels32().size(), tex->rawDataSize() / 4) << r.what;
            EXPECT_EQ(calls, 0) << r.what;
        }
    }
}

TEST(Texture2DTest, ApplyAndLoadTellTheBackendToUpload) {
    Texture2D tex(2, 2);
    // The count after construction is the base; only the change from it matters.
    uint32_t n = tex.updateCount();
    tex.SetPixel(0, 0, Color::white());
    EXPECT_EQ(tex.updateCount(), n);  // memory only until Apply
    tex.Apply();
    EXPECT_EQ(tex.updateCount(), n + 1);
}

}  // namespace
}  // namespace engine
