#pragma once
// One frame as the GL renderer draws it, collected from the engine's models: the cameras in
// draw order with what each sees (those into render textures first), the lights, fog and sky,
// and the screen-space canvases on top.
// Plain data, rebuilt every frame, so it can be built and checked without a GL context.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace engine {
class Mesh;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::desktop {

enum class FogKind { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct FogParams {
    bool enabled = false;
    FogKind kind = FogKind::ExponentialSquared;
    Color color{0.5f, 0.5f, 0.5f, 1};
    float density = 0.01f;
    float start = 0;
    float end = 300;
};

struct DirectionalLight {
    Vector3 direction{0, 0, 1};  // the way the light travels, normalised
    Color color = Color::white();
    float intensity = 1;
};

struct SkyParams {
    enum class Kind { None, Gradient, Panorama, Cube };
    Kind kind = Kind::Gradient;
    Color top{0.33f, 0.52f, 0.80f, 1};
    Color horizon{0.75f, 0.82f, 0.90f, 1};
    Color bottom{0.35f, 0.33f, 0.30f, 1};
    // A panorama around the viewer (Kind::Panorama), longitude across, latitude up.
    const Texture* panorama = nullptr;
    // Six faces in the order +x, -x, +y, -y, +z, -z (Kind::Cube).
    std::array<const Texture*, 6> faces{};
};

struct Environment {
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    std::vector<DirectionalLight> lights;  // at most kMaxLights are used
    FogParams fog;
    SkyParams sky;
    static constexpr int kMaxLights = 4;
};

// A mesh (or one of its submeshes) drawn with a material.
struct MeshDraw {
    const Mesh* mesh = nullptr;  // alive for the frame: its filter holds it
    int submesh = -1;            // -1: every submesh
    Matrix4x4 model{1.f};
    Color color = Color::white();
    const Texture* texture = nullptr;
    Vector4 textureST{1, 1, 0, 0};  // scale (x, y) and offset (z, w) of the texture coordinates
    bool lit = true;
    bool transparent = false;
    float distance = 0;  // from the camera, for the back-to-front order of transparent draws
};

// Vertices of coloured, textured triangles: canvases, particles, the GUI pass.
struct BatchVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
};

enum class BlendKind { Alpha, Additive };

struct Batch {
    const Texture* texture = nullptr;  // null: white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Matrix4x4 matrix{1.f};  // vertex positions to clip space
    BlendKind blend = BlendKind::Alpha;
    bool depthTest = false;
    bool fog = false;           // world-space particles are fogged like meshes
    bool alphaTexture = false;  // the texture holds coverage in its alpha (font atlases)
    bool scissor = false;       // clipped to `scissorRect` (target pixels, origin bottom-left)
    Rect scissorRect;
};

struct CameraPass {
    const Camera* camera = nullptr;  // for the canvases drawn through it
    // The render texture drawn into (alive for the frame: its camera holds it); null for the
    // screen.
    const RenderTexture* target = nullptr;
    Rect pixelRect;  // in target pixels, origin bottom-left
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    Matrix4x4 view{1.f};
    Matrix4x4 projection{1.f};
    Vector3 position{0, 0, 0};
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<Batch> batches;  // particles and camera-space canvases, drawn after the meshes
};

struct Frame {
    int width = 0;
    int height = 0;
    Environment environment;
    std::vector<CameraPass> cameras;
    // One vertex and index pool for every batch of the frame.
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> overlay;  // screen-space canvases, drawn last

    // Empties every list, keeping the capacity of the shared pools.
    void Clear() {
        cameras.clear();
        vertices.clear();
        indices.clear();
        overlay.clear();
        environment.lights.clear();
    }
};

}  // namespace engine::desktop
