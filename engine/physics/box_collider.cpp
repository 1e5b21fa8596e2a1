/*
 * Builds the Bullet box for a BoxCollider and answers its volume, bounds and nearest point from
 * the same centre and size.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine {
void BoxCollider::SetCenter(Vector3 c) {
    center_ = c;
    MarkShapeDirty();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = glm::abs(s);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    Vector3 half = glm::max(size_ * scale * 0.5f, Vector3(kMinShapeSize));
    // btBoxShape takes half extents. The margin is a fifth of the smallest one, at most 0.04: 0.1
    // gives 0.02, 0.5 gives 0.04.
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet's default margin would round off small boxes.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 s = size_ * scale;
    return s.x * s.y * s.z;
}

Bounds BoxCollider::LocalBounds() const {
    return Bounds(center_, size_);
}

Vector3 BoxCollider::LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const {
    Vector3 c = center_ * scale;
    // A mirrored axis has negative scale; glm::abs keeps the lower clamp bound below the upper.
    Vector3 half = glm::abs(size_ * scale * 0.5f);
    return glm::clamp(scaledLocal, c - half, c + half);
}

}  // namespace engine
