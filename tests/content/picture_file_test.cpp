// Pictures decoded on first use: the same size, kind and pixels as a picture decoded at once;
// bytes that are no picture refused at load; a picture whose body is damaged stays transparent
// with one warning when first read.
#include "content/art/picture_file.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace content {
namespace {

std::vector<uint8_t> Encoded(bool jpeg) {
    engine::Texture2D t(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            t.SetPixel32(x, y,
                         engine::Color32{static_cast<uint8_t>(30 * x), static_cast<uint8_t>(40 * y),
                                         200, static_cast<uint8_t>(jpeg ? 255 : 20 + 30 * x)});
    return jpeg ? t.EncodeToJPG(90) : t.EncodeToPNG();
}

TEST(PictureFileTest, DecodesOnFirstUseAsAnEagerDecodeWould) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;       // a texture comes back
        bool sameAsFile;  // and its pixels are the file's
        int warnings;     // at load and at first read together
    };
    std::vector<uint8_t> cut = Encoded(false);
    cut.resize(cut.size() / 2);
    const Case cases[] = {
        {"png with alpha", Encoded(false), true, true, 0},
        {"jpeg", Encoded(true), true, true, 0},
        {"no picture", std::vector<uint8_t>(64, 0x41), false, false, 1},
        {"nothing", {}, false, false, 1},
        {"damaged body", cut, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Texture2D file(2, 2);
        bool decodes = false;
        {
            engine::LogCapture quiet;
            decodes = file.LoadImage(c.bytes);
        }
        engine::LogCapture log;
        auto texture = LoadPicture(c.bytes, c.name, "late warning");
        ASSERT_EQ(texture != nullptr, c.loads);
        if (texture) {
            EXPECT_EQ(texture->name(), c.name);
            EXPECT_EQ(texture->width(), 7);
            EXPECT_EQ(texture->height(), 5);
            if (c.sameAsFile) {
                ASSERT_TRUE(decodes);
                EXPECT_EQ(texture->format(), file.format());
                EXPECT_TRUE(texture->GetPixels32() == file.GetPixels32());
            } else {
                EXPECT_FALSE(decodes);
                for (const engine::Color32& p : texture->GetPixels32())
                    EXPECT_EQ(p.a, 0);
                EXPECT_TRUE(log.Contains(engine::LogType::Warning, "late warning"));
            }
            texture->GetPixels32();  // a second read decodes nothing again
        }
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings);
    }
}

}  // namespace
}  // namespace content
