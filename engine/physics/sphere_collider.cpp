/*
 * Turns a centre, a radius and a scale into a Bullet sphere, a volume, bounds and closest points,
 * with setters that mark the shape dirty.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(std::max(radius_ * MaxAbs(scale), kMinShapeSize));
}

// No lower limit applies here, so a zero radius has zero volume although CreateShape still builds
// a tiny sphere.
float SphereCollider::Volume(Vector3 scale) const {
    float r = radius_ * MaxAbs(scale);
    return 4.f / 3.f * Mathf::PI * r * r * r;
}

Bounds SphereCollider::LocalBounds() const {
    return Bounds(center_, Vector3(radius_ * 2.f));
}

Vector3 SphereCollider::LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const {
    Vector3 c = center_ * scale;
    float r = radius_ * MaxAbs(scale);
    Vector3 d = scaledLocal - c;
    float len = Magnitude(d);
    // An outside point is pulled back to the surface: radius 1.5 at distance 3 halves the offset.
    return len <= r ? scaledLocal : c + d * (r / len);
}

}  // namespace engine
