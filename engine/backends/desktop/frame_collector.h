#pragma once
// Builds the Frame the GL renderer draws from the engine's models: cameras in draw order
// (those into render textures first, each group by depth; a texture sets the size of its
// camera's rect) with the renderers each one sees (culling mask, active objects, enabled
// components), the directional lights, fog and sky of the render settings, particles, and the
// UI canvases.
// Needs no GL context, so what the window will draw can be checked headless.

#include <memory>
#include <unordered_map>

#include "engine/backends/desktop/canvas_collector.h"
#include "engine/backends/desktop/frame.h"
#include "engine/core/engine.h"
#include "engine/render/render_registry.h"

namespace engine {
class Material;
class Renderer;
class Texture2D;
}  // namespace engine

namespace engine::desktop {

class FrameCollector {
public:
    FrameCollector();
    ~FrameCollector();

    // Fills `frame` for a screen of width x height pixels.
    void Collect(Engine& engine, int width, int height, Frame& frame);

    // How a material is drawn: unlit shaders ("Unlit/...", sprites, UI, particles) skip the
    // lights; transparent ones (queue from 2500 on, or a transparent shader) blend.
    static bool IsLit(const Material& material);
    static bool IsTransparent(const Material& material);

private:
    void CollectEnvironment(Engine& engine, Frame& frame);
    void CollectCamera(const CameraView& view, int width, int height, Frame& frame);
    void AddRenderer(Renderer& renderer, CameraPass& pass);
    void AddParticles(const CameraView& view, CameraPass& pass, Frame& frame);

    struct MaterialLook {
        Color color{1, 0, 1, 1};  // magenta: a renderer without material is seen, not dropped
        const Texture* texture = nullptr;
        Vector4 textureST{1, 1, 0, 0};
        bool lit = false;
        bool transparent = false;
    };
    const MaterialLook& LookOf(const Material* material);
    std::unordered_map<const Material*, MaterialLook> looks_;
    const MaterialLook missing_;

    CanvasCollector canvases_;
    std::shared_ptr<Texture2D> particleTexture_;
    bool warnedTargetTexture_ = false;
};

}  // namespace engine::desktop
