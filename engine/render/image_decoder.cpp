#include "engine/render/image_decoder.h"

// Every stb_image function stays inside this file: libstb, linked for stb_image_write, keeps
// its own. GCC sees stb's reads through its callbacks, inlined here, as maybe uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {

bool ImageDecoder::Info(const uint8_t* data, int size, int& width, int& height, int& channels) {
    return stbi_info_from_memory(data, size, &width, &height, &channels) != 0;
}

uint8_t* ImageDecoder::Load(const uint8_t* data, int size, int& width, int& height, int& channels) {
    return stbi_load_from_memory(data, size, &width, &height, &channels, 4);
}

void ImageDecoder::Free(uint8_t* pixels) {
    stbi_image_free(pixels);
}

const char* ImageDecoder::FailureReason() {
    return stbi_failure_reason();
}

}  // namespace engine
