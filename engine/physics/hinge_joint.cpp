/*
 * Turns hinge settings in degrees into Bullet's radians and opposite sign. Limits and motor are
 * stored, then pushed into the live constraint by ApplySettings; the spring has no Bullet
 * counterpart here, so BeforeStep applies it as torque on both bodies.
 */
#include "engine/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.h"

namespace engine {

// The rest angle is measured as the joint's own body against the connected one, the opposite of
// Bullet's hinge angle.

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplySettings();
}

void HingeJoint::SetLimits(JointLimits limits) {
    limits_ = limits;
    ApplySettings();
}

void HingeJoint::SetUseMotor(bool on) {
    useMotor_ = on;
    ApplySettings();
}

void HingeJoint::SetMotor(JointMotor motor) {
    motor_ = motor;
    ApplySettings();
}

Quaternion HingeJoint::LocalFrameRotation() const {
    // Bullet hinges turn about the frame's z axis.
    return FromToRotation(Vec3::forward, Normalized(axis()));
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    return std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
}

// Without a live constraint this does nothing, and the values wait in the fields.
void HingeJoint::ApplySettings() {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return;
    if (useLimits_) {
        // Negating swaps the ends, so max becomes Bullet's low: limits of -30 to 90 degrees go in
        // as -90 to 30.
        hinge->setLimit(-limits_.max * Mathf::Deg2Rad, -limits_.min * Mathf::Deg2Rad, 0.9f, 0.3f,
                        1.f);
    } else {
        hinge->setLimit(1.f, -1.f);  // low above high: free
    }
    // Bullet takes the motor's strength as an impulse per step, hence force times step: 100 at
    // 0.02 s gives 2.
    float dt = PhysicsWorld::Current() ? PhysicsWorld::Current()->stepDelta() : 0.02f;
    hinge->enableAngularMotor(useMotor_, -motor_.targetVelocity * Mathf::Deg2Rad,
                              motor_.force * dt);
    hinge->getRigidBodyA().activate(true);
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? -hinge->getHingeAngle() * Mathf::Rad2Deg : 0.f;
}

void HingeJoint::BeforeStep(float /*dt*/) {
    if (!useSpring_) return;
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return;
    btRigidBody& a = hinge->getRigidBodyA();
    btRigidBody& b = hinge->getRigidBodyB();
    // Column 2 is the frame's z axis, the hinge axis, turned into world space.
    btVector3 axis = a.getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
    float error = (spring_.targetPosition - angle()) * Mathf::Deg2Rad;
    float relative = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
    // Spring on the angle error in radians, damping on the relative spin: at target 30 and angle
    // 10 the error is about 0.35. The connected body gets the opposite torque.
    btVector3 torque = axis * (spring_.spring * error - spring_.damper * relative);
    a.applyTorque(torque);
    b.applyTorque(-torque);
    a.activate(true);
}

}  // namespace engine
