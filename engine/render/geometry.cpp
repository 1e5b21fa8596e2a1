/*
 * Does the arithmetic for axis-aligned boxes and planes: growing, overlap, ray hits and closest
 * points. Boxes are kept as centre and half-size, so corner-based work reads min() and max() and
 * writes back through SetMinMax. Extents must stay non-negative, or Contains fails for every
 * point.
 */
#include "engine/render/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// The full size grows by amount, half on each face: a box 2 wide expanded by 1 becomes 3 wide.
void Bounds::Expand(float amount) {
    extents += Vector3(amount * 0.5f);
}
void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    // Slab test; an axis the ray runs parallel to must already hold the origin.
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    Vector3 lo = min(), hi = max();
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        // With a negative direction the ray meets the high face first; the swap keeps t1 as entry
        // and t2 as exit.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;
    // From x = -5 along +x, a box spanning -1..1 gives 4; from its centre tmin is -1, reported as
    // 0.
    if (distance) *distance = std::max(tmin, 0.f);
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    return glm::clamp(p, min(), max());
}

float Bounds::SqrDistance(Vector3 p) const {
    return SqrMagnitude(ClosestPoint(p) - p);
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 lo = local.min(), hi = local.max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Vector3 w = MultiplyPoint3x4(m, corner);
        // The first corner seeds the box; otherwise the default box at the origin would pull the
        // origin into the result.
        if (i == 0) {
            out.center = w;
        } else {
            out.Encapsulate(w);
        }
    }
    return out;
}

Plane::Plane(Vector3 inNormal, Vector3 inPoint) : normal(Normalized(inNormal)) {
    distance = -Dot(normal, inPoint);
}

Plane::Plane(Vector3 inNormal, float d) : normal(Normalized(inNormal)), distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : normal(Normalized(Cross(b - a, c - a))) {
    distance = -Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Dot(ray.direction, normal);
    float dist = -Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-12f) {
        enter = 0;
        return false;
    }
    // For the plane y = 0 facing up and a ray going down from y = 3, dist and along are -3 and -1,
    // so enter is 3.
    enter = dist / along;
    return enter > 0;
}

}  // namespace engine
