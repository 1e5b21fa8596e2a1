/*
 * Checks an image's header first, then either decodes it at once or wraps the bytes in a texture
 * that decodes them on demand. The deferred texture takes its size from the header, so the later
 * decode has to produce that same size.
 */
#include "content/art/picture_file.h"

#include "engine/core/log.h"
#include "engine/render/image_decoder.h"

namespace content {

std::shared_ptr<engine::Texture2D> LoadPicture(std::vector<uint8_t> bytes, const std::string& name,
                                               const std::string& lateWarning) {
    int w = 0, h = 0, channels = 0;
    // The order matters: the size is checked against INT32_MAX before it is cast to int, and w and
    // h are compared only once Info has filled them.
    const bool known =
        !bytes.empty() && bytes.size() <= static_cast<size_t>(INT32_MAX) &&
        engine::ImageDecoder::Info(bytes.data(), static_cast<int>(bytes.size()), w, h, channels) &&
        w > 0 && h > 0 && w <= engine::Texture2D::kMaxSide && h <= engine::Texture2D::kMaxSide;
    if (!known || channels == 3) {
        // Decoded now: the decoder gives the warning for bytes that are no picture.
        auto texture = std::make_shared<engine::Texture2D>(2, 2, name);
        return texture->LoadImage(bytes) ? texture : nullptr;
    }
    // The bytes are held through a shared pointer, so copying the lambda does not copy the image.
    auto data = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return std::make_shared<engine::Texture2D>(
        w, h, name,
        [data, name, lateWarning](std::vector<engine::Color32>& pixels, int width, int height) {
            engine::Texture2D decoded(2, 2, name);
            // On a failed decode or a differing size, pixels is left as it was handed in.
            if (decoded.LoadImage(*data) && decoded.width() == width && decoded.height() == height)
                pixels = decoded.GetPixels32();
            else
                engine::Debug::LogWarning(lateWarning);
        });
}

}  // namespace content
