#include "engine/backends/desktop/frame_collector.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"

namespace engine::desktop {

void FrameCollector::Collect(Engine& engine, int width, int height, Frame& frame) {
    frame.Clear();
    frame.width = width;
    frame.height = height;
    RenderRegistry* registry = RenderRegistry::Of(&engine);
    for (Camera* camera : registry->CamerasByDepth()) {
        if (!camera->isActiveAndEnabled()) continue;
        CollectCamera(*camera, width, height, frame);
    }
}

void FrameCollector::CollectCamera(Camera& camera, int width, int height, Frame& frame) {
    if (camera.targetTexture()) {
        // Drawing into textures is not done by this backend yet; the camera is skipped.
        if (!warnedTargetTexture_) {
            Debug::LogWarning("Desktop: cameras that draw into a texture are not drawn (" +
                              camera.name() + ")");
            warnedTargetTexture_ = true;
        }
        return;
    }
    Rect r = camera.pixelRect();
    // Clip the rect to the screen; a camera entirely outside draws nothing.
    const float x0 = std::max(0.f, r.x), y0 = std::max(0.f, r.y);
    const float x1 = std::min(static_cast<float>(width), r.x + r.width);
    const float y1 = std::min(static_cast<float>(height), r.y + r.height);
    if (x1 - x0 < 1 || y1 - y0 < 1) return;

    CameraPass& pass = frame.cameras.emplace_back();
    pass.pixelRect = {x0, y0, x1 - x0, y1 - y0};
    pass.clear = camera.clearFlags();
    pass.background = camera.backgroundColor();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform()->position();
    // The projection belongs to the whole rect; clipping must not squash the picture.
    if (pass.pixelRect.x != r.x || pass.pixelRect.y != r.y || pass.pixelRect.width != r.width ||
        pass.pixelRect.height != r.height) {
        const float sx = r.width / pass.pixelRect.width;
        const float sy = r.height / pass.pixelRect.height;
        const float cx = (r.x + r.width * 0.5f) - (pass.pixelRect.x + pass.pixelRect.width * 0.5f);
        const float cy = (r.y + r.height * 0.5f) - (pass.pixelRect.y + pass.pixelRect.height * 0.5f);
        Matrix4x4 fix(1.f);
        fix[0][0] = sx;
        fix[1][1] = sy;
        fix[3][0] = 2.f * cx / pass.pixelRect.width;
        fix[3][1] = 2.f * cy / pass.pixelRect.height;
        pass.projection = fix * pass.projection;
    }
}

}  // namespace engine::desktop
