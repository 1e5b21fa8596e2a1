#pragma once
// Textures are assets, not scene objects: they are shared by the materials, sprites and cameras
// that use them (std::shared_ptr) and are freed with the last user.

#include <cstdint>
#include <string>

#include "engine/core/object.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }

    // Sampling settings a backend reads when it uploads the texture.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;

    // Grows whenever the content changes, so a backend knows when to upload again.
    uint32_t updateCount() const { return updateCount_; }

protected:
    Texture(std::string name, int width, int height)
        : Object(std::move(name)), width_(width), height_(height) {}
    void MarkUpdated() { ++updateCount_; }

    int width_;
    int height_;

private:
    uint32_t updateCount_ = 0;
};

// An off-screen target a camera draws into (the camera's targetTexture) and that materials and
// raw images show like any texture. The desktop backend keeps its pixels on the GPU; headless it
// only carries its size. It is clamped at its edges, so a picture shown whole does not bleed in
// the opposite edge.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    RenderTexture(int width, int height, std::string name);
    int depth() const { return depth_; }

private:
    int depth_;
};

}  // namespace engine
