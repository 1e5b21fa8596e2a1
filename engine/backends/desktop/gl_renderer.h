#pragma once
// Draws a Frame with OpenGL 3.3 core into an off-screen target the size of the screen, then
// copies it to the window. Drawing off-screen keeps read-back (screenshots, tests) exact even
// where the window is covered or larger than the display. Cameras that draw into render
// textures draw first, each into its texture's framebuffer with its own viewport and clear, so
// the screen's passes and canvases show what they drew in the same frame. Needs the GL context
// current.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/backends/desktop/frame.h"
#include "engine/backends/desktop/gl_program.h"
#include "engine/backends/desktop/gpu_cache.h"

namespace engine::desktop {

struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;  // instances
    int batchesDrawn = 0;
    int joinedUploads = 0;  // joined draws whose buffers were made again this frame
};

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the programs and buffers; false (with a logged error) when the driver refuses.
    bool Init();
    void Release();

    // Draws the frame into the off-screen target, which stays bound for passes drawn on top
    // (the GUI pass); Present then shows it.
    void Render(const Frame& frame);
    // Copies the off-screen target to the window's framebuffer, scaled to the drawable size.
    void Present(int drawableWidth, int drawableHeight);
    // The last frame's pixels, RGBA, bottom row first. False before the first frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    GpuCache& cache() { return cache_; }
    const RenderStats& stats() const { return stats_; }

private:
    void EnsureTarget(int width, int height);
    // One camera into the bound framebuffer: viewport, clear, meshes, then its batches.
    void DrawPass(const Frame& frame, const CameraPass& pass);
    void DrawSky(const CameraPass& pass, const SkyParams& sky);
    void DrawMeshes(const Frame& frame, const CameraPass& pass, bool transparent);
    void DrawBatches(const Frame& frame, const std::vector<Batch>& batches, const CameraPass* pass);
    void SetFog(GLint mode, GLint color, GLint params, const FogParams& fog);
    struct MeshUniforms {
        GLint viewProjection, texture, lit, ambient, lightCount, lightDirection, lightColor,
            cameraPosition, fogMode, fogColor, fogParams;
    };
    static MeshUniforms MeshUniformsOf(const GlProgram& program);
    void SetMeshUniforms(const GlProgram& program, const MeshUniforms& u, const Frame& frame,
                         const CameraPass& pass);
    // Draws sorted_[first, end) (same texture and lighting, more than one mesh) as one draw of
    // their meshes joined into one buffer; instance data is already in instances_.
    void DrawJoined(size_t first, size_t end);

    GpuCache cache_;
    GlProgram mesh_;
    GlProgram sky_;
    GlProgram batch_;
    GlProgram joined_;
    MeshUniforms mu_{};
    MeshUniforms ju_{};
    GLint joinedInstances_ = -1;
    GLint joinedFirstSlot_ = -1;
    GLint maxInstanceTexels_ = 0;
    struct SkyUniforms {
        GLint inverseViewProjection, mode, cubeMap, panorama, top, horizon, bottom;
    } su_{};
    struct BatchUniforms {
        GLint matrix, cameraPosition, texture, alphaOnly, fogMode, fogColor, fogParams;
    } bu_{};

    GLuint emptyVao_ = 0;  // for the sky's vertex-less triangle
    GLuint batchVao_ = 0;
    GLuint batchVertices_ = 0;
    GLuint batchIndices_ = 0;
    GLuint instances_ = 0;        // per-draw model matrix, colour and texture transform
    GLuint instanceTexture_ = 0;  // instances_ seen as a buffer texture, for joined draws

    // The buffers of a joined draw, the n-th of a frame; rebuilt only when the meshes (or
    // their uploads) it joins change, which for a fight's figures is never.
    struct JoinedBuffers {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        std::vector<uint64_t> contents;  // upload serial and submesh of every joined draw
    };
    std::vector<JoinedBuffers> joinedBuffers_;
    size_t joinedUsed_ = 0;
    std::vector<uint64_t> joinedContents_;
    std::vector<float> joinedVertices_;
    std::vector<uint32_t> joinedIndices_;

    GLuint framebuffer_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool drawn_ = false;

    std::vector<const MeshDraw*> sorted_;
    std::vector<float> instanceData_;
    RenderStats stats_;
};

}  // namespace engine::desktop
