/*
 * Finds the world point under a screen or canvas point by cutting the camera's ray with a plane of
 * constant z, falling back to a plain depth conversion when the ray doesn't meet it.
 */
#include "fight/posing/handle_plane.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "fight/posing/actor_control_set.h"
#include "library/ui/common_ui.h"

namespace fight {

engine::Vector3 ScreenToHandlePlane(const engine::Camera& camera, engine::Vector3 screen,
                                    float planeZ) {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    // Near zero the division would blow up. Otherwise, an origin z of -10, a direction z of 0.5
    // and a plane at 0 give t = 20; a negative t would mean the plane lies behind the camera.
    if (std::fabs(ray.direction.z) > 1e-4f) {
        const float t = (planeZ - ray.origin.z) / ray.direction.z;
        if (t > 0) return ray.GetPoint(t);
    }
    // A ray along the plane (or away from it) never meets it: the point at the plane's depth.
    screen.z = planeZ - camera.transform()->position().z;
    return camera.ScreenToWorldPoint(screen);
}

engine::Vector3 CanvasToHandlePlane(const engine::Camera* camera, const ActorControlSet* control,
                                    engine::Vector2 canvasPoint) {
    if (!camera) return engine::Vector3(0.f);
    const float planeZ = control && control->Handle ? control->Handle->position().z : 0.f;
    return ScreenToHandlePlane(*camera, tarnwick::CommonUI::GetScreenPosByCanvasPos(canvasPoint),
                               planeZ);
}

}  // namespace fight
