#include "engine/backends/desktop/png_file.h"

#include <stb/stb_image_write.h>

#include "engine/core/log.h"

namespace engine::desktop {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
        Debug::LogWarning("Screenshot: no pixels to write to " + path);
        return false;
    }
    // A negative stride from the last row writes the top row first, as PNG stores it.
    const uint8_t* last = rgba.data() + stride * static_cast<size_t>(height - 1);
    if (!stbi_write_png(path.c_str(), width, height, 4, last, -static_cast<int>(stride))) {
        Debug::LogWarning("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine::desktop
