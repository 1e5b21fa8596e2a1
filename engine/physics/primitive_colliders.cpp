// Box, sphere and capsule colliders.

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

// Lower limit for radii and half extents handed to Bullet, so a collider scaled to zero still gets
// a shape with some size.
constexpr float kMinSize = 1e-4f;

// Largest component by size, ignoring sign, so a mirrored axis counts like a plain one: (1, -3, 2)
// gives 3.
float MaxAbs(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

// ---- box ------------------------------------------------------------------------------------

void BoxCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

// Signs are dropped before storing, so (-1, 2, 3) becomes (1, 2, 3).
void BoxCollider::SetSize(Vector3 s) {
    size_ = glm::abs(s);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    Vector3 half = glm::max(size_ * scale * 0.5f, Vector3(kMinSize));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet's default margin would round off small boxes.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 s = size_ * scale;
    return s.x * s.y * s.z;
}

// Unscaled, unlike the methods that take a scale. Bounds is built from a centre and a full size,
// not half extents.
Bounds BoxCollider::LocalBounds() const {
    return Bounds(center_, size_);
}

// The query point already has the scale applied, so the centre and extents are scaled to match
// before clamping. With centre x 1, size x 2 and scale x 2 the box spans 0 to 4, and a query at x
// 5 returns 4. A point inside comes back unchanged.
Vector3 BoxCollider::LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const {
    Vector3 c = center_ * scale;
    // Without abs a mirrored scale would make a half extent negative and swap the lower and upper
    // limits of the clamp.
    Vector3 half = glm::abs(size_ * scale * 0.5f);
    return glm::clamp(scaledLocal, c - half, c + half);
}

// ---- sphere ---------------------------------------------------------------------------------

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    MarkShapeDirty();
}

// A Bullet sphere has one radius, so uneven scale cannot squash it: radius 0.5 under scale (1, 2,
// 3) becomes 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(std::max(radius_ * MaxAbs(scale), kMinSize));
}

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
    // Division happens only when len is greater than r, which is never negative, so len cannot be
    // zero there.
    return len <= r ? scaledLocal : c + d * (r / len);
}

// ---- capsule --------------------------------------------------------------------------------

void CapsuleCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::fabs(h);
    MarkShapeDirty();
}

// A bad axis leaves the old direction in place. The other methods index vectors with direction_,
// so it has to stay within 0 to 2.
void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogWarning("CapsuleCollider direction must be 0, 1 or 2; " + std::to_string(axis) +
                          " refused on '" + name() + "'");
        return;
    }
    direction_ = axis;
    MarkShapeDirty();
}

// Shared by the shape, volume and closest point methods so that they agree on one scaled capsule.
// The radius follows the larger of the two cross axes and the height follows its own axis. With
// direction 1, radius 0.5, height 2 and scale (1, 2, 3), the radius is 1.5, the height 4 and
// halfSegment 0.5.
void CapsuleCollider::ScaledSize(Vector3 scale, float& radius, float& halfSegment) const {
    scale = glm::abs(scale);
    float radial = 0;
    for (int a = 0; a < 3; ++a) {
        if (a != direction_) radial = std::max(radial, scale[a]);
    }
    radius = std::max(radius_ * radial, kMinSize);
    // A capsule shorter than its two caps turns into a sphere. This keeps halfSegment from going
    // negative, which LocalClosestPoint needs for its clamp limits.
    float height = std::max(height_ * scale[direction_], 2.f * radius);
    halfSegment = height * 0.5f - radius;
}

// Bullet measures capsule height between the centres of the end caps, so the segment length is
// passed and not the full height. Its plain btCapsuleShape lies along Y, which serves direction 1.
std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    float r, half;
    ScaledSize(scale, r, half);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, half * 2.f);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, half * 2.f);
        default:
            return std::make_unique<btCapsuleShape>(r, half * 2.f);
    }
}

// A cylinder plus two half spheres: radius 1 and half 1 give 2π + 4π/3, about 10.47.
float CapsuleCollider::Volume(Vector3 scale) const {
    float r, half;
    ScaledSize(scale, r, half);
    return Mathf::PI * r * r * (2.f * half) + 4.f / 3.f * Mathf::PI * r * r * r;
}

Bounds CapsuleCollider::LocalBounds() const {
    Vector3 e(radius_);
    // The long axis never drops below the radius, the unscaled counterpart of the limit in
    // ScaledSize. Radius 0.5 and height 2 along Y give a size of (1, 2, 1).
    e[direction_] = std::max(height_ * 0.5f, radius_);
    return Bounds(center_, e * 2.f);
}

Vector3 CapsuleCollider::LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const {
    float r, half;
    ScaledSize(scale, r, half);
    Vector3 c = center_ * scale;
    Vector3 axis(0.f);
    axis[direction_] = 1.f;
    // Finds the nearest point on the inner segment; the rest is then the sphere test around that
    // point.
    float along = std::clamp(Dot(scaledLocal - c, axis), -half, half);
    Vector3 onSegment = c + axis * along;
    Vector3 d = scaledLocal - onSegment;
    float len = Magnitude(d);
    return len <= r ? scaledLocal : onSegment + d * (r / len);
}

}  // namespace engine
