#pragma once
// Plain geometric values shared by rendering, physics and picking: rays, axis-aligned boxes and
// planes. Math only, header-only: nothing here knows about scenes or backends, so physics and
// picking can use it without linking the render module.

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // normalised at construction

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(Normalized(direction_)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi);
    void SetSize(Vector3 size) { extents = size * 0.5f; }

    // Grows the box so that it holds the point (or the other box).
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows every side by amount / 2.
    void Expand(float amount);
    void Expand(Vector3 amount);

    // Points on the surface count as inside.
    bool Contains(Vector3 point) const;
    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const;
    // Distance along the ray to the first hit of the box (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;

    bool operator==(const Bounds&) const = default;
};

// The box around `local` after the matrix (eight corners transformed).
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);

// A plane through the points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint);
    Plane(Vector3 inNormal, float d);
    Plane(Vector3 a, Vector3 b, Vector3 c);

    float GetDistanceToPoint(Vector3 p) const { return Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0; }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    // Distance along the ray to the plane; false when the ray is parallel or points away (then
    // `enter` is the signed distance behind the origin, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

// ---- definitions ------------------------------------------------------------------------------

inline void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

inline void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

inline void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

inline void Bounds::Expand(float amount) {
    extents += Vector3(amount * 0.5f);
}
inline void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

inline bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

inline bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

inline bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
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
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;
    if (distance) *distance = std::max(tmin, 0.f);
    return true;
}

inline Vector3 Bounds::ClosestPoint(Vector3 p) const {
    return glm::clamp(p, min(), max());
}

inline float Bounds::SqrDistance(Vector3 p) const {
    return SqrMagnitude(ClosestPoint(p) - p);
}

inline Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 lo = local.min(), hi = local.max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        Vector3 w = MultiplyPoint3x4(m, corner);
        if (i == 0) {
            out.center = w;
        } else {
            out.Encapsulate(w);
        }
    }
    return out;
}

inline Plane::Plane(Vector3 inNormal, Vector3 inPoint) : normal(Normalized(inNormal)) {
    distance = -Dot(normal, inPoint);
}

inline Plane::Plane(Vector3 inNormal, float d) : normal(Normalized(inNormal)), distance(d) {}

inline Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : normal(Normalized(Cross(b - a, c - a))) {
    distance = -Dot(normal, a);
}

inline bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Dot(ray.direction, normal);
    float dist = -Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-12f) {
        enter = 0;
        return false;
    }
    enter = dist / along;
    return enter > 0;
}

}  // namespace engine
