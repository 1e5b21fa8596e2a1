#pragma once
// The UI canvases of a frame as batches: every drawn graphic's mesh (the vertex stream the UI
// model built, mesh effects such as shadows included) in world space, coloured by its
// canvas-renderer tint, its material's colour and the alpha of the canvas groups above, and
// clipped by the rect masks above. Overlays go on top of everything in screen pixels;
// camera-space canvases into the pass of their camera; world-space canvases into every camera
// that sees their layer. Consecutive graphics that share texture and clip share one batch.

#include "engine/backends/desktop/frame.h"
#include "engine/core/engine.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::desktop {

class CanvasCollector {
public:
    void Collect(Engine& engine, Frame& frame);

private:
    void AddCanvas(Canvas& root, const Matrix4x4& toClip, const CameraPass* pass, bool depthTest,
                   Frame& frame, std::vector<Batch>& out);
    void AddGraphic(Graphic& graphic, Canvas& root, const Matrix4x4& toClip,
                    const CameraPass* pass, bool depthTest, Frame& frame,
                    std::vector<Batch>& out);
};

}  // namespace engine::desktop
