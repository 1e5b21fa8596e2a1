#pragma once
// GPU copies of textures and meshes, keyed by the asset's instance id. A copy is made on first
// use and made again only when the asset's update counter moved; copies not used for a while
// (the asset is gone, or simply not drawn) are freed. Needs the GL context current.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backends/desktop/frame.h"

namespace engine {
class Mesh;
class Texture;
}

namespace engine::desktop {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // (first index, index count) per submesh.
    std::vector<std::pair<uint32_t, uint32_t>> submeshes;
    uint32_t indexCount = 0;
};

struct GpuCacheStats {
    int textureUploads = 0;
    int meshUploads = 0;
    int textures = 0;
    int meshes = 0;
};

class GpuCache {
public:
    // Copies unused for this many frames are freed.
    static constexpr uint64_t kEvictAfterFrames = 600;

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The GL texture of a texture with pixels in memory; white for null or a texture without
    // pixels here (a render texture).
    GLuint Texture(const engine::Texture* texture);
    GLuint WhiteTexture();
    // A cube map from six faces (+x, -x, +y, -y, +z, -z); 0 when a face is missing.
    GLuint Cube(const std::array<const engine::Texture*, 6>& faces);
    // The GPU copy of a mesh; null when it has nothing to draw.
    const GpuMesh* Mesh(const engine::Mesh& mesh);

    // Marks the end of a frame: frees copies unused for kEvictAfterFrames frames.
    void EndFrame();
    // Frees every copy (before the context goes away).
    void Release();

    GpuCacheStats stats() const;

private:
    struct TextureEntry {
        GLuint id = 0;
        uint32_t version = 0;
        uint64_t lastUsed = 0;
    };
    struct MeshEntry {
        GpuMesh mesh;
        uint32_t version = 0;
        uint64_t lastUsed = 0;
    };
    void Upload(const engine::Mesh& source, GpuMesh& mesh);
    static void Free(GpuMesh& mesh);

    std::unordered_map<int, TextureEntry> textures_;
    std::unordered_map<int, MeshEntry> meshes_;
    struct CubeEntry {
        std::array<int, 6> ids{};
        std::array<uint32_t, 6> versions{};
        GLuint id = 0;
    };
    CubeEntry cube_;
    GLuint white_ = 0;
    uint64_t frame_ = 0;
    int textureUploads_ = 0;
    int meshUploads_ = 0;
    std::vector<float> scratch_;
    std::vector<uint32_t> scratchIndices_;
};

}  // namespace engine::desktop
