#pragma once
// Collider: a shape on an object. It belongs to the nearest Rigidbody on its object or above it;
// without one it is static. A trigger reports overlaps and pushes nothing. Disabling the collider
// (or hiding its object) takes it out of the simulation; it comes back at its current pose.
// Sizes are scaled by the transform's lossy scale.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_handle.h"
#include "engine/physics/physics_types.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void SetIsTrigger(bool trigger);
    // The body this collider belongs to, null when static.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider.
    Bounds bounds() const;
    // The point of the collider nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

protected:
    // The smallest extent a shape is built with, so a zero size never reaches Bullet.
    static constexpr float kMinShapeSize = 1e-4f;
    Collider();
    // The shape for the given world scale, centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    // Centre in the transform's local space (before scale).
    virtual Vector3 LocalCenter() const { return Vector3(0.f); }
    virtual float Volume(Vector3 scale) const = 0;
    // Local box around the shape, before scale.
    virtual Bounds LocalBounds() const = 0;
    // Nearest point in the local, unscaled frame; the bounds box by default.
    virtual Vector3 LocalClosestPoint(Vector3 scaledLocal, Vector3 scale) const;
    // After a size change.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static and trigger colliders only
    detail::PhysicsHandle handle_;
    PhysicsWorld* world_ = nullptr;  // set while in the simulation
    Rigidbody* owner_ = nullptr;     // the body whose shape holds it, or that a trigger follows
    Vector3 shapeScale_{0, 0, 0};
    Matrix4x4 syncedMatrix_{0.f};
    Vector3 childPosition_{0, 0, 0};  // pose relative to the owner's body frame
    Quaternion childRotation_{1, 0, 0, 0};
    int childIndex_ = -1;  // in the owner's compound shape
    uint32_t serial_ = 0;
    bool trigger_ = false;
    bool shapeDirty_ = true;
    bool placed_ = false;
    bool placedAsTrigger_ = false;
    bool hasIgnores_ = false;
};

}  // namespace engine
