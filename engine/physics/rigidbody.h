#pragma once
// Rigidbody: puts its object under the physics simulation. Colliders on the object and below it
// (down to the next Rigidbody) form its shape; their transforms are re-read every step, so
// colliders on animated bones follow their bones. Writing the transform (or a parent's) moves the
// body before the next step; a dynamic body writes its pose back after every step. The centre of
// mass is the volume-weighted centre of the colliders, fixed when the set of colliders changes.
// Angular velocities are radians per second.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_handle.h"
#include "engine/physics/physics_types.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);  // clamped to at least 1e-7
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);  // frozen axes stay at zero
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // The body's pose is its transform's; setting it teleports the body.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 centerOfMass() const { return com_; }  // relative to the body, unscaled
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Pushes the body's centre away from `position` (moved down by `upwardsModifier`, which
    // lifts the push); the force falls off linearly to zero at `radius` (0: no fall-off).
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies reach the pose during the next step and push what is in the way; a
    // dynamic body is teleported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint;
    void ApplyMassProperties();
    void ApplyFactors();
    void ApplyCcd();

    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    detail::PhysicsHandle handle_;
    PhysicsWorld* world_ = nullptr;       // set while the body is in the simulation
    std::vector<Collider*> colliders_;    // solid colliders that make its shape
    Collider* directCollider_ = nullptr;  // the one collider used as the shape itself
    std::vector<Joint*> joints_;          // joints that use this body, on either side
    Vector3 com_{0, 0, 0};
    Vector3 localInertia_{1, 1, 1};  // per unit of mass
    Matrix4x4 syncedMatrix_{0.f};
    Vector3 preStepVelocity_{0, 0, 0};
    Vector3 moveTarget_{0, 0, 0};
    Quaternion moveRotationTarget_{1, 0, 0, 0};
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    uint32_t serial_ = 0;
    int depth_ = 0;  // in the hierarchy, for writing poses back parents first
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool shapeDirty_ = true;
    bool hasMoveTarget_ = false;
    bool hasMoveRotation_ = false;
    bool sleepRequested_ = false;  // kept until the next refresh, which wakes bodies it rebuilds
};

}  // namespace engine
