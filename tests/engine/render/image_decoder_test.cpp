// The engine's own build of stb_image decodes exactly as the distribution's libstb: the same
// pixels, sizes, channel counts and failures, for every picture the game ships and for PNGs of
// each channel count and JPEGs.
#include "engine/render/image_decoder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// Runs both decoders over the same bytes, header query first and full load second, and compares
// each outcome. A failed ASSERT returns from this helper alone, so the caller's loop still goes on
// to its next picture.
void ExpectAsLibstb(const std::vector<uint8_t>& bytes, const std::string& what) {
    const int size = static_cast<int>(bytes.size());
    int w0 = 0, h0 = 0, c0 = 0, w1 = 0, h1 = 0, c1 = 0;
    const bool info0 = stbi_info_from_memory(bytes.data(), size, &w0, &h0, &c0) != 0;
    const bool info1 = ImageDecoder::Info(bytes.data(), size, w1, h1, c1);
    ASSERT_EQ(info0, info1) << what;
    // Four channels are requested, so the buffer holds width * height * 4 bytes whatever the file
    // stores, while c0 still receives the file's own channel count.
    stbi_uc* theirs = stbi_load_from_memory(bytes.data(), size, &w0, &h0, &c0, 4);
    // Copied into a string at once and just on failure, because the reason belongs to the latest
    // failed stb call and a successful load gives none.
    const std::string theirReason = theirs ? "" : stbi_failure_reason();
    uint8_t* ours = ImageDecoder::Load(bytes.data(), size, w1, h1, c1);
    // Past this point both pointers are null or both are set, so testing one of them is enough
    // below.
    ASSERT_EQ(theirs == nullptr, ours == nullptr) << what;
    if (theirs) {
        EXPECT_EQ(w0, w1) << what;
        EXPECT_EQ(h0, h1) << what;
        EXPECT_EQ(c0, c1) << what;
        EXPECT_EQ(std::memcmp(theirs, ours, static_cast<size_t>(w0) * h0 * 4), 0) << what;
    } else {
        EXPECT_EQ(theirReason, ImageDecoder::FailureReason()) << what;
    }
    // Each buffer goes back to the decoder that allocated it.
    stbi_image_free(theirs);
    ImageDecoder::Free(ours);
}

// Output callback for stb_image_write. The writer may hand over a file in several chunks, so each
// call adds to the end of the vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST(ImageDecoderTest, EveryShippedPictureDecodesAsLibstbDecodesIt) {
    const char* assets = std::getenv("ASSETS_DIR");
    // An unset variable fails the test instead of skipping it.
    ASSERT_NE(assets, nullptr);
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        const std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive: "a.PNG" is passed over.
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        ExpectAsLibstb(bytes, entry.path().string());
        ++count;
    }
    // Without this, a wrong or empty directory would pass with nothing compared. At least 11
    // pictures are needed.
    EXPECT_GT(count, 10);
}

TEST(ImageDecoderTest, EveryChannelCountAndJpegAndBadDataDecodeAsLibstb) {
    // Neither side is a multiple of 8 (37 = 4 * 8 + 5, 23 = 2 * 8 + 7), so the JPEGs have partly
    // filled blocks at the right and bottom edges.
    const int w = 37, h = 23;
    for (int channels = 1; channels <= 4; ++channels) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * channels);
        // A repeatable pattern that wraps at 256: for i = 97 it is 3589 + 11 = 3600, and the low
        // byte is 16.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>((i * 37 + i / 97 * 11) & 0xFF);
        std::vector<uint8_t> png, jpg;
        // The last argument is the row stride; 0 means tightly packed rows.
        ASSERT_TRUE(stbi_write_png_to_func(Append, &png, w, h, channels, pixels.data(), 0));
        ASSERT_TRUE(stbi_write_jpg_to_func(Append, &jpg, w, h, channels, pixels.data(), 90));
        ExpectAsLibstb(png, "png of " + std::to_string(channels) + " channels");
        ExpectAsLibstb(jpg, "jpeg of " + std::to_string(channels) + " channels");
        // Half a file can still have a readable header. Whether it then loads or fails is not
        // assumed, just that both decoders agree.
        std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
        ExpectAsLibstb(cut, "cut png");
        cut.assign(jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2));
        ExpectAsLibstb(cut, "cut jpeg");
    }
    ExpectAsLibstb({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, "text");
}

}  // namespace
}  // namespace engine
