/*
 * Ties a collider's life to the PhysicsWorld: enabling adds it, disabling or destruction removes
 * it, and a new parent or trigger state marks the world's topology dirty while the collider is in
 * it. Shape changes only raise a flag here. The box and nearest-point queries compute from the
 * current transform and the subclass's local shape, whether or not the collider is simulated.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() {
    handle_ = {detail::PhysicsHandle::kStatic, nullptr, this};
}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(gameObject()->engine()).AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (hasIgnores_) PhysicsWorld::Of(gameObject()->engine()).ForgetCollider(this);
}

void Collider::OnTransformParentChanged() {
    if (world_) world_->MarkTopologyDirty();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (world_) world_->MarkTopologyDirty();
}

void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_ && placed_) return owner_;
    // Not simulated (or not yet placed): the nearest body above answers.
    for (const Transform* t = transform(); t; t = t->parent()) {
        // The walk starts at the collider's own object, so a body there wins over one on a parent.
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds local = LocalBounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 c = MultiplyPoint3x4(m, local.center);
    // The box around the turned box: |M| applied to the extents.
    Vector3 e(0.f);
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 column(m[axis]);
        // A unit cube turned 45 degrees about Z gets extents of about 0.707 in X and Y and 0.5 in
        // Z.
        e += glm::abs(column) * local.extents[axis];
    }
    return Bounds(c, e * 2.f);
}

Vector3 Collider::LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const {
    Bounds b = LocalBounds();
    Vector3 lo = b.min() * scale, hi = b.max() * scale;
    // Negative scale swaps the ends: -1 and 3 at scale -2 become 2 and -6, so they are sorted
    // before clamping.
    Vector3 a = glm::min(lo, hi), z = glm::max(lo, hi);
    return glm::clamp(scaledLocal, a, z);
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    // Work in the unscaled local frame, where every shape is an upright primitive.
    const Transform* t = transform();
    Quaternion q = t->rotation();
    Vector3 scale = t->lossyScale();
    // Only position and rotation are undone, so local still includes the scale and
    // LocalClosestPoint needs it as an argument.
    Vector3 local = Inverse(q) * (point - t->position());
    Vector3 nearest = LocalClosestPoint(local, scale);
    return t->position() + q * nearest;
}

}  // namespace engine
