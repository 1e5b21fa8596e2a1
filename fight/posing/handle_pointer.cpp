/*
 * Reads the pointer, preferring the first touch to the mouse, and looks up the main camera through
 * a caller's slot.
 */
#include "fight/posing/handle_pointer.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "library/ui/common_ui.h"

namespace fight {

engine::Vector2 PointerScreenPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

engine::Vector2 PointerCanvasPosition() {
    return tarnwick::CommonUI::GetCanvasPosByScreenPos(PointerScreenPosition());
}

// A slot whose camera is gone tests empty and is filled again; the answer is null while the scene
// has no main camera.
engine::Camera* CachedMainCamera(engine::Ref<engine::Camera>& slot) {
    if (!slot) slot = engine::Camera::main();
    return slot.get();
}

}  // namespace fight
