#pragma once
// Plain geometric values shared by rendering, physics and picking: rays, axis-aligned boxes and
// planes. Math only; nothing here knows about scenes or backends.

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

}  // namespace engine
