#pragma once
// Where a point of the screen lies on a fighter's posing plane (the world plane z = planeZ the
// handles move in). The pointer's ray meets the plane, so a handle stays under the finger from
// any camera angle; for a camera looking along +z this is the point at the plane's depth.

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace fight {

class ActorControlSet;

engine::Vector3 ScreenToHandlePlane(const engine::Camera& camera, engine::Vector3 screen,
                                    float planeZ);
// A point of the UI canvas on the plane of `control`'s handle (z 0 without one); the origin
// without a camera.
engine::Vector3 CanvasToHandlePlane(const engine::Camera* camera, const ActorControlSet* control,
                                    engine::Vector2 canvasPoint);

}  // namespace fight
