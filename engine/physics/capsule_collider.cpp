/*
 * Implements a capsule as a segment along one local axis with a radius around it. ScaledSize turns
 * radius, height and scale into that radius and half segment, and the shape, volume and
 * nearest-point methods start from it so that they agree. LocalBounds works from the unscaled
 * fields instead. A setter value that is accepted marks the shape dirty.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"

namespace engine {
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

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogWarning("CapsuleCollider direction must be 0, 1 or 2; " + std::to_string(axis) +
                          " refused on '" + name() + "'");
        return;
    }
    direction_ = axis;
    MarkShapeDirty();
}

void CapsuleCollider::ScaledSize(Vector3 scale, float& radius, float& halfSegment) const {
    scale = glm::abs(scale);
    float radial = 0;
    for (int a = 0; a < 3; ++a) {
        if (a != direction_) radial = std::max(radial, scale[a]);
    }
    radius = std::max(radius_ * radial, kMinShapeSize);
    // Height never drops below two radii, so halfSegment is at least 0 and the capsule becomes a
    // sphere at the limit. Radius 0.5 and height 2 along Y at scale (1, 2, 3) give radius 1.5,
    // height 4 and halfSegment 0.5.
    float height = std::max(height_ * scale[direction_], 2.f * radius);
    halfSegment = height * 0.5f - radius;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    float r, half;
    ScaledSize(scale, r, half);
    // Bullet's capsule height is the distance between the cap centres, without the caps.
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, half * 2.f);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, half * 2.f);
        default:
            return std::make_unique<btCapsuleShape>(r, half * 2.f);
    }
}

float CapsuleCollider::Volume(Vector3 scale) const {
    float r, half;
    ScaledSize(scale, r, half);
    return Mathf::PI * r * r * (2.f * half) + 4.f / 3.f * Mathf::PI * r * r * r;
}

Bounds CapsuleCollider::LocalBounds() const {
    Vector3 e(radius_);
    e[direction_] = std::max(height_ * 0.5f, radius_);
    return Bounds(center_, e * 2.f);
}

Vector3 CapsuleCollider::LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const {
    float r, half;
    ScaledSize(scale, r, half);
    Vector3 c = center_ * scale;
    Vector3 axis(0.f);
    axis[direction_] = 1.f;
    float along = std::clamp(Dot(scaledLocal - c, axis), -half, half);
    Vector3 onSegment = c + axis * along;
    Vector3 d = scaledLocal - onSegment;
    float len = Magnitude(d);
    // A point outside is pulled back along d to distance r from the segment; len exceeds r there,
    // so the divisor is not zero.
    return len <= r ? scaledLocal : onSegment + d * (r / len);
}

}  // namespace engine
