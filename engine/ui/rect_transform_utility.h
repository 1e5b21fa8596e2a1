#pragma once
// Conversions between screen points and rect transforms. `camera` is the canvas's event camera:
// null for overlays, where world coordinates are screen pixels.

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Camera;

class RectTransformUtility {
public:
    // The ray through a screen point: from the camera, or straight along +z for an overlay.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // Where the ray through the screen point meets the rect's plane; false when it cannot
    // (parallel, or behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // Whether the ray meets the rect (edges count); `frontOnly` refuses hits behind its origin.
    // `local` receives the hit point in the rect's local space.
    static bool RayHitsRect(const RectTransform* rect, const Ray& ray, bool frontOnly,
                            Vector2* local = nullptr);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera);
};

}  // namespace engine
