/*
 * Limits and motor live in Bullet's constraint, so their setters reapply them, while spring
 * settings are only stored and read again before each step. The three settings are independent,
 * and each keeps its values while its switch is off.
 */
#pragma once
// A hinge about `axis`; angles in degrees, measured from the rest pose.

#include "engine/physics/joint.h"

namespace engine {

struct JointLimits {
    float min = 0;
    float max = 0;
};
// Torque is spring times the error in radians, less damper times the relative spin in radians per
// second, although targetPosition is in degrees.
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;  // degrees
};
// The force is scaled by the step length when applied, which caps the motor's impulse per step.
struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;
};

class HingeJoint : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointLimits limits() const { return limits_; }
    void SetLimits(JointLimits limits);
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool on) { useSpring_ = on; }
    JointSpring spring() const { return spring_; }
    void SetSpring(JointSpring spring) { spring_ = spring; }
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor motor() const { return motor_; }
    void SetMotor(JointMotor motor);
    // The current angle from the rest pose, degrees; 0 outside the simulation.
    float angle() const;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    Quaternion LocalFrameRotation() const override;
    void BeforeStep(float dt) override;
    void ApplySettings() override;

private:
    JointLimits limits_;
    JointSpring spring_;
    JointMotor motor_;
    bool useLimits_ = false;
    bool useSpring_ = false;
    bool useMotor_ = false;
};

}  // namespace engine
