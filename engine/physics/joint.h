#pragma once
// Joint: ties its object's Rigidbody (added when missing) to `connectedBody`, or to the world
// when there is none. `anchor` is in the object's local space; `connectedAnchor` in the connected
// body's (or world) space, found from the anchor when `autoConfigureConnectedAnchor` is on. The
// rest pose is the relative pose when the joint first enters the simulation. Bodies joined do not
// collide with each other unless `enableCollision`. When the connected body is destroyed the
// joint ties its body to the world where it stands at that moment. A joint whose constraint force
// passes `breakForce` breaks: OnJointBreak reaches the object's listeners and the joint is
// destroyed.

#include <limits>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsWorld;

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 a);
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 a);
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector3 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    bool broken() const { return broken_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint();
    // The constraint between frames given in each Bullet body's frame.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // The joint frame's rotation relative to the object: its first axis along `axis`.
    virtual Quaternion LocalFrameRotation() const;
    // Called before each step while in the simulation (springs, motors).
    virtual void BeforeStep(float /*dt*/) {}
    // Limits or motor settings changed: reapply them to the live constraint.
    virtual void ApplySettings() {}
    void MarkDirty();
    btTypedConstraint* constraint() const { return constraint_.get(); }

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> connectedBody_;
    Rigidbody* ownBody_ = nullptr;
    Rigidbody* linkedBody_ = nullptr;  // connected body as built, to unlink it
    std::unique_ptr<btTypedConstraint> constraint_;
    PhysicsWorld* world_ = nullptr;
    Vector3 anchor_{0, 0, 0};
    Vector3 axis_{1, 0, 0};
    Vector3 connectedAnchor_{0, 0, 0};
    // Rotation of the connected frame relative to the connected body (or world), fixed at the
    // first build so that the rest pose stays the original one.
    Quaternion connectedFrameRotation_{1, 0, 0, 0};
    float breakForce_ = std::numeric_limits<float>::infinity();
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool restPoseKnown_ = false;
    bool builtAgainstBody_ = false;  // the live constraint, if any, ties to a connected body
    bool anchorChanged_ = false;
    bool dirty_ = true;
    bool broken_ = false;
};

}  // namespace engine
