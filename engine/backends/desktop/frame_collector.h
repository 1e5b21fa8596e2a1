#pragma once
// Builds the Frame the GL renderer draws from the engine's models: cameras in depth order with
// the renderers each one sees (culling mask, active objects, enabled components), lights, fog
// and sky from the render settings, particles, and the UI canvases. Needs no GL context, so what
// the window will draw can be checked headless.

#include "engine/backends/desktop/frame.h"
#include "engine/core/engine.h"

namespace engine::desktop {

class FrameCollector {
public:
    // Fills `frame` for a screen of width x height pixels.
    void Collect(Engine& engine, int width, int height, Frame& frame);

private:
    void CollectCamera(Camera& camera, int width, int height, Frame& frame);
    bool warnedTargetTexture_ = false;
};

}  // namespace engine::desktop
