#pragma once
// Builds the Frame the GL renderer draws from the engine's models: cameras in depth order with
// the renderers each one sees (culling mask, active objects, enabled components), the
// directional lights, fog and sky of the render settings, particles, and the UI canvases.
// Needs no GL context, so what the window will draw can be checked headless.

#include <memory>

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

    CanvasCollector canvases_;
    std::shared_ptr<Texture2D> particleTexture_;
    bool warnedTargetTexture_ = false;
};

}  // namespace engine::desktop
