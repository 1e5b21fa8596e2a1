#pragma once
// What the pose handles read of the pointer and the camera: where the pointer is, on the screen
// (touch 0, or the mouse without a touch) and on the UI canvas, and the scene's main camera,
// kept in a slot of the engine's and taken when first needed.

#include "engine/core/core.h"

namespace engine {
class Camera;
}

namespace fight {

engine::Vector2 PointerScreenPosition();
engine::Vector2 PointerCanvasPosition();
// The camera in `slot`, filled with the scene's main camera while it is empty.
engine::Camera* CachedMainCamera(engine::Ref<engine::Camera>& slot);

}  // namespace fight
