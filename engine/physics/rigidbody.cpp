/*
 * Wraps a Bullet rigid body and keeps the engine's settings beside it. Setters store a value
 * first, then push it to the body directly or, for damping, gravity and body type, through the
 * PhysicsWorld if the body is in one. Position and rotation are read from and written to the
 * Transform, while velocities live in the Bullet body. Enabling adds the body to the world and
 * disabling or destroying removes it; world_ tells which state holds. Velocity writes, forces,
 * torques and Sleep do nothing on a kinematic body.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::Rigidbody() {
    // Gives the body a shape before there are colliders. Bullet keeps a raw pointer to it;
    // emptyShape_ is declared before body_ and so is destroyed after it.
    emptyShape_ = std::make_unique<btEmptyShape>();
    // There is no motion state, so Bullet does not exchange poses with the Transform by itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(),
                                                  btVector3(1, 1, 1) * (mass_ / 6.f));
    info.m_friction = 0.6f;
    body_ = std::make_unique<btRigidBody>(info);
    // Sleep only when really at rest.
    body_->setSleepingThresholds(0.1f, 0.1f);
    handle_ = {detail::PhysicsHandle::kBody, this, nullptr};
    // Bullet stores the address of handle_, which leads from a collision object back to this
    // component. The address must stay valid as long as the body is in use.
    body_->setUserPointer(&handle_);
}

Rigidbody::~Rigidbody() {
    // Runs before the members are destroyed, so the world lets go of the body while it still
    // exists.
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(gameObject()->engine()).AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnTransformParentChanged() {
    if (world_) world_->MarkTopologyDirty();
}

// localInertia_ is per unit of mass, so a new mass needs no new shape data: 0.4 on an axis with
// mass 5 gives 2. A kinematic body is skipped here, and its mass_ is applied when it turns
// dynamic.
void Rigidbody::ApplyMassProperties() {
    if (kinematic_) return;
    body_->setMassProps(mass_, ToBt(localInertia_ * mass_));
    // setMassProps changes only the local inertia; the world tensor has to be rebuilt from it.
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyFactors() {
    using RC = RigidbodyConstraints;
    // A factor of 0 blocks motion on an axis and 1 leaves it free.
    auto f = [this](RC flag) { return HasFlag(constraints_, flag) ? 0.f : 1.f; };
    body_->setLinearFactor(
        btVector3(f(RC::FreezePositionX), f(RC::FreezePositionY), f(RC::FreezePositionZ)));
    body_->setAngularFactor(
        btVector3(f(RC::FreezeRotationX), f(RC::FreezeRotationY), f(RC::FreezeRotationZ)));
    // A frozen axis keeps no speed along it.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    // The new factors must already be set, since both velocities are multiplied by them here.
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

// Sizes continuous detection from the thinnest half extent of the current shape, so the result
// depends on the shape present at the call. Half extents of 0.5, 0.2 and 1 give a motion threshold
// of 0.1 and a swept radius of 0.16.
void Rigidbody::ApplyCcd() {
    if (detectionMode_ == CollisionDetectionMode::Discrete) {
        // A zero threshold turns continuous detection off in Bullet.
        body_->setCcdMotionThreshold(0);
        body_->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float smallest = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
    body_->setCcdMotionThreshold(smallest * 0.5f);
    body_->setCcdSweptSphereRadius(smallest * 0.8f);
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats mass 0 as a static body, so the mass is kept above zero.
    mass_ = std::max(mass, 1e-7f);
    ApplyMassProperties();
    body_->activate(true);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    // Outside a world the value is only stored.
    if (world_) world_->ApplyDamping(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.f);
    if (world_) world_->ApplyDamping(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Move targets set under the old mode are dropped, so they cannot act under the new one.
    hasMoveTarget_ = hasMoveRotation_ = false;
    if (world_) {
        world_->ApplyBodyType(this);
    } else if (!kinematic_) {
        // Catches up on mass changes that ApplyMassProperties skipped while the body was
        // kinematic.
        ApplyMassProperties();
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (world_) world_->ApplyGravity(this);
    body_->activate(true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
    body_->activate(true);
}

// Needs every bit of the FreezeRotation mask; a partial match returns false.
bool Rigidbody::freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
           RigidbodyConstraints::FreezeRotation;
}

// Unfreezing clears all bits of the mask, including those set one by one through SetConstraints.
void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detectionMode_ = mode;
    ApplyCcd();
}

Vector3 Rigidbody::velocity() const {
    return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (kinematic_) return;
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    // Writing a zero velocity does not wake a sleeping body.
    if (SqrMagnitude(v) > 0) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (kinematic_) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    if (SqrMagnitude(w) > 0) body_->activate(true);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::SetPosition(Vector3 p) {
    transform()->SetPosition(p);
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::SetRotation(Quaternion q) {
    transform()->SetRotation(q);
}

// The offset is rotated and moved with the Transform, but its scale is not applied.
Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->position() + transform()->rotation() * com_;
}

// Linear velocity plus the spin's share at that offset. A still body turning at (0, 2, 0) moves a
// point at offset (1, 0, 0) with (0, 0, -2).
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity() + Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// Force and Acceleration add up in Bullet until the step; Impulse and VelocityChange alter the
// velocity at once. Acceleration multiplies by the mass to cancel it: 10 on a mass of 2 is applied
// as a force of 20.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (kinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity does not apply the linear factor, so frozen axes are masked by
            // hand.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (kinematic_) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse world tensor gives the inertia, which turns an angular
            // acceleration into the torque that causes it.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (kinematic_) return;
    btVector3 f = ToBt(force);
    // Bullet expects the offset from the centre of mass in world axes, not a world position.
    btVector3 rel = ToBt(position - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaled by mass so that the centre gains exactly f on free axes; the spin comes from
            // the same impulse.
            body_->applyImpulse(f * mass_, rel);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (kinematic_) return;
    Vector3 centre = worldCenterOfMass();
    float distance = Distance(centre, position);
    // The range test uses the real position, while the direction below uses the lowered one. At
    // exactly the radius the force is zero, but AddForce still wakes the body.
    if (radius > 0 && distance > radius) return;
    // Force 100 with radius 10 at distance 4 gives a scale of 0.6 and a push of 60.
    float scale = radius > 0 ? 1.f - distance / radius : 1.f;
    Vector3 from = position - Vec3::up * upwardsModifier;
    Vector3 dir = Normalized(centre - from);
    // With the centre right on the origin of the push there is no direction, so it goes straight
    // up.
    if (SqrMagnitude(dir) == 0) dir = Vec3::up;
    AddForce(dir * (force * scale), mode);
}

// Only records the target; a later call before it is used replaces it.
void Rigidbody::MovePosition(Vector3 position) {
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotationTarget_ = Normalized(rotation);
    hasMoveRotation_ = true;
}

void Rigidbody::Sleep() {
    if (kinematic_) return;
    // Speeds are cleared first, so the body does not resume its old motion when woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
    sleepRequested_ = true;
}

void Rigidbody::WakeUp() {
    // Cancels a pending Sleep request, so that it does not outlast this call.
    sleepRequested_ = false;
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
