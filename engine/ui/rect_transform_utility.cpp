#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return Ray({screenPoint.x, screenPoint.y, -100.f}, Vec3::forward);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector3& worldPoint) {
    worldPoint = Vector3(0, 0, 0);
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Vector3 normal = rect->rotation() * Vec3::back;
    float along = Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-9f) return false;
    float t = Dot(rect->position() - ray.origin, normal) / along;
    // An overlay's ray stands for the whole line through the screen point; a camera sees only
    // what lies in front of it.
    if (camera && t < 0) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& localPoint) {
    localPoint = Vector2(0, 0);
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return RectUtil::Contains(rect->rect(), local);
}

}  // namespace engine
