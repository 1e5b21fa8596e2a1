#pragma once
// Writes RGBA pixels (bottom row first, as GL reads them) to a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::desktop {

// False, with a logged warning, when the file cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine::desktop
