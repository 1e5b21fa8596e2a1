/*
 * Turns on the depth texture of the camera beside it, once, when the object wakes.
 */
#include "fight/effects/fix_mobile_depth.h"

#include "engine/render/camera.h"

namespace fight {

void FixMobileDepth::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Debug::LogWarning("FixMobileDepth " + name() + ": no camera on this object");
        return;
    }
    // Adds the flag to the current mode, so other modes already set stay on.
    camera->SetDepthTextureMode(camera->depthTextureMode() | engine::DepthTextureMode::Depth);
}

}  // namespace fight
