/*
 * Creates render textures at least 1 x 1 in size; the named constructor delegates to the other and
 * takes its default depth.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture("RenderTexture", std::max(1, width), std::max(1, height)), depth_(depthBits) {
    wrapMode = TextureWrapMode::Clamp;
}

RenderTexture::RenderTexture(int width, int height, std::string name)
    : RenderTexture(width, height) {
    SetName(std::move(name));
}

}  // namespace engine
