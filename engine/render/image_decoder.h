#pragma once
// stb_image's decoders compiled with the engine instead of taken from the distribution's
// libstb: the same source (its header comes with the library), built with our optimisation,
// decodes the game's pictures about a third faster. Same results, byte for byte.

#include <cstdint>

namespace engine {

class ImageDecoder {
public:
    // stbi_info_from_memory: size and channel count of the file, false when stb_image cannot
    // read it.
    static bool Info(const uint8_t* data, int size, int& width, int& height, int& channels);
    // stbi_load_from_memory with four channels asked for; null on failure. Free with Free.
    static uint8_t* Load(const uint8_t* data, int size, int& width, int& height, int& channels);
    static void Free(uint8_t* pixels);
    // Why the last call on this thread failed.
    static const char* FailureReason();
};

}  // namespace engine
