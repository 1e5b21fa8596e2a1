#pragma once
// Pictures read from image files whose pixels are decoded when something first reads them (a
// draw, a hit test), not when the picture is loaded: most of the game's pictures are on screens
// not shown yet, and a headless run shows none. The size and kind come from the file's header,
// so bytes that are no picture are refused at once, as a decode would refuse them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture2d.h"

namespace content {

// A texture named `name` over the image `bytes`; null (after a warning) when they are no
// picture. Should the pixels turn out undecodable later, the texture stays transparent and
// `lateWarning` is logged. Pictures without an alpha channel are decoded at once, keeping their
// format.
std::shared_ptr<engine::Texture2D> LoadPicture(std::vector<uint8_t> bytes, const std::string& name,
                                               const std::string& lateWarning);

}  // namespace content
