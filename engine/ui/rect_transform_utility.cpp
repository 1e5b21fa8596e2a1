/*
 * Turns screen points into rays and finds where those rays meet a rect transform. The point
 * conversions go step by step: screen point to ray, ray to the rect's plane, then the world hit
 * through the rect's inverse transform to local space. The hit test takes its own path and solves
 * for the position along the rect's two edges, which also gives the local point. Nothing is stored
 * between calls, and a null camera selects the overlay behaviour.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    // The ray starts at z -100, but an element further back can still be hit, because the callers
    // here accept a negative distance when there is no camera.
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
    // Cleared before the first test, so a failed call leaves zero and not an old value.
    worldPoint = Vector3(0, 0, 0);
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Vector3 normal = rect->rotation() * Vec3::back;
    float along = Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-9f) return false;
    // The sign of the normal cancels out in this division, so a rect seen from behind is hit too.
    // For an overlay rect at z 0 facing the ray, -100 / -1 gives t = 100.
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

bool RectTransformUtility::RayHitsRect(const RectTransform* rect, const Ray& ray, bool frontOnly,
                                       Vector2* local) {
    if (!rect) return false;
    // The rect in world space as a corner and two edges; no matrix inverse needed.
    Rect r = rect->rect();
    const Matrix4x4& m = rect->localToWorldMatrix();
    Vector3 corner = MultiplyPoint3x4(m, {r.x, r.y, 0});
    Vector3 ex = MultiplyVector(m, {r.width, 0, 0});
    Vector3 ey = MultiplyVector(m, {0, r.height, 0});
    // The normal is not normalized: its length is the area of the rect in world space. A rect with
    // zero width or height therefore gives a zero `along` and is refused by the next test.
    Vector3 n = Cross(ex, ey);
    float along = Dot(ray.direction, n);
    if (std::fabs(along) < 1e-12f) return false;
    float t = Dot(corner - ray.origin, n) / along;
    if (frontOnly && t < 0) return false;
    Vector3 q = ray.origin + ray.direction * t - corner;
    // Solves q = u * ex + v * ey by taking dot products with both edges, which also works when the
    // edges are not perpendicular. For edges of 200 and 100 and q = (50, 25, 0): a = 40000, b = 0,
    // c = 10000, d1 = 10000, d2 = 2500, so u = v = 0.25.
    float a = Dot(ex, ex), b = Dot(ex, ey), c = Dot(ey, ey);
    float det = a * c - b * b;
    if (std::fabs(det) < 1e-20f) return false;
    float d1 = Dot(q, ex), d2 = Dot(q, ey);
    float u = (c * d1 - b * d2) / det;
    float v = (a * d2 - b * d1) / det;
    // The tolerance is a fraction of the edge, so on a 200 wide rect it allows 0.002 units.
    constexpr float eps = 1e-5f;
    if (u < -eps || u > 1 + eps || v < -eps || v > 1 + eps) return false;
    if (local) *local = {r.x + u * r.width, r.y + v * r.height};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    return RayHitsRect(rect, ScreenPointToRay(camera, screenPoint), camera != nullptr);
}

}  // namespace engine
