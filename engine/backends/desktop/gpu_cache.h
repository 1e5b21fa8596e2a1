#pragma once
// GPU copies of textures and meshes, keyed by the asset's instance id. A copy is made on first
// use and made again only when the asset's update counter moved; copies not used for a while
// (the asset is gone, or simply not drawn) are freed. A render texture has no pixels in memory:
// its GPU side is a framebuffer (a colour texture, which is what samples it, and a depth
// buffer) that cameras draw into. Needs the GL context current.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backends/desktop/frame.h"

namespace engine {
class Mesh;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::desktop {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // (first index, index count) per submesh.
    std::vector<std::pair<uint32_t, uint32_t>> submeshes;
    uint32_t indexCount = 0;
    // What was uploaded, kept for draws that join several meshes into one buffer: 12 floats a
    // vertex (position, normal, uv, colour) and the indices of every submesh in turn.
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    uint64_t serial = 0;  // unique per upload: tells a joined buffer its contents went stale
};

// The framebuffer of a render texture.
struct GpuTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;  // a texture: what materials and raw images sample
    GLuint depth = 0;  // a renderbuffer
    int width = 0;
    int height = 0;
};

struct GpuCacheStats {
    int textureUploads = 0;
    int meshUploads = 0;
    int textures = 0;
    int meshes = 0;
    int targets = 0;
};

class GpuCache {
public:
    // Copies unused for this many frames are freed.
    static constexpr uint64_t kEvictAfterFrames = 600;

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The GL texture of a texture: its uploaded pixels, the colour of a render texture's
    // framebuffer, or white (null, or a kind of texture with neither).
    GLuint Texture(const engine::Texture* texture);
    // The framebuffer a render texture is drawn into, made at its size on first use with its
    // colour transparent black; null (with a logged error) when the driver refuses it. Leaves
    // the bound framebuffer as it was.
    const GpuTarget* Target(const RenderTexture& texture);
    GLuint WhiteTexture();
    // A cube map from six faces (+x, -x, +y, -y, +z, -z); 0 when a face is missing.
    GLuint Cube(const std::array<const engine::Texture*, 6>& faces);
    // The GPU copy of a mesh; null when it has nothing to draw. Its vertex array reads the
    // per-instance attributes (4 to 12) from the renderer's instance buffer.
    const GpuMesh* Mesh(const engine::Mesh& mesh);
    static constexpr GLuint kFirstInstanceAttribute = 4;
    static constexpr GLuint kInstanceAttributes = 9;
    static constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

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
    struct TargetEntry {
        GpuTarget target;
        uint64_t lastUsed = 0;
        bool failed = false;  // refused by the driver: not tried again at this size
    };
    void Upload(const engine::Mesh& source, GpuMesh& mesh);
    static void Free(GpuMesh& mesh);
    static bool Make(const RenderTexture& texture, GpuTarget& target);
    static void Free(GpuTarget& target);

    std::unordered_map<int, TextureEntry> textures_;
    std::unordered_map<int, MeshEntry> meshes_;
    std::unordered_map<int, TargetEntry> targets_;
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
    uint64_t uploadSerial_ = 0;
    std::vector<float> scratch_;
    std::vector<uint32_t> scratchIndices_;
};

}  // namespace engine::desktop
