/*
 * Keeps a joint's settings and its registration with the physics world. Setters don't touch the
 * live constraint: they store the value and raise flags that PhysicsWorld, a friend, can read.
 */
#include "engine/physics/joint.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    // world_ is null when the joint is in no world, so there is nothing to remove.
    if (world_) world_->RemoveJoint(this);
}

void Joint::Awake() {
    // A joint always moves a body of its own.
    if (!GetComponent<Rigidbody>()) gameObject()->AddComponent<Rigidbody>();
}

void Joint::OnEnable() {
    PhysicsWorld::Of(gameObject()->engine()).AddJoint(this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::MarkDirty() {
    dirty_ = true;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    if (connectedBody_.get() == body) return;
    connectedBody_ = body;
    restPoseKnown_ = false;
    builtAgainstBody_ = false;  // a new partner: its rest pose is the pose now
    MarkDirty();
}

void Joint::SetAnchor(Vector3 a) {
    anchor_ = a;
    anchorChanged_ = true;
    MarkDirty();
}

void Joint::SetAxis(Vector3 a) {
    // An axis shorter than about 1e-5 can't be normalized into a direction, so the old one stays.
    if (SqrMagnitude(a) < 1e-10f) return;
    axis_ = a;
    restPoseKnown_ = false;
    MarkDirty();
}

void Joint::SetConnectedAnchor(Vector3 a) {
    connectedAnchor_ = a;
    // An anchor given by hand turns automatic placement off, otherwise it could be overwritten.
    autoConfigure_ = false;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    if (on) anchorChanged_ = true;
    MarkDirty();
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    MarkDirty();
}

void Joint::SetBreakForce(float force) {
    // Zero, negative and NaN all become infinity, the default, which no finite force passes.
    breakForce_ = force > 0 ? force : std::numeric_limits<float>::infinity();
    MarkDirty();
}

Quaternion Joint::LocalFrameRotation() const {
    return FromToRotation(Vec3::right, Normalized(axis_));
}

}  // namespace engine
