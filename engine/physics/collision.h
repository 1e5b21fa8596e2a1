#pragma once
// What a contact reports, and how behaviours hear of it.
//
// A behaviour that wants contact callbacks also derives from CollisionListener:
//     class Prop : public engine::Behaviour, public engine::CollisionListener { ... };
// After each physics step the world delivers, one by one, the pairs that began or ended touching
// during it. Each side hears of it on the collider's own object and, when the collider belongs to
// a body on another object, on the body's object too. Only enabled behaviours on active objects
// are called. Nothing is looked up for pairs that neither begin nor end, so listening costs
// nothing between events.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // points from the other collider towards this one
    float separation = 0;     // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a contact pair: everything is about the other side, except thisCollider.
struct Collision {
    Collider* collider = nullptr;      // the other collider (the child collider that was touched)
    Rigidbody* rigidbody = nullptr;    // its body, null for a static collider
    Transform* transform = nullptr;    // the other collider's transform
    GameObject* gameObject = nullptr;  // the other collider's object
    Collider* thisCollider = nullptr;
    Vector3 relativeVelocity{0, 0, 0};  // other's velocity minus this side's, before the impact
    Vector3 impulse{0, 0, 0};           // total impulse the solver applied on this side
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The first contact when i is out of range (a default one when there are none).
    ContactPoint GetContact(int i) const;
};

class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    // A joint on this object broke under `breakForce`; the joint is destroyed after the call.
    virtual void OnJointBreak(float /*breakForce*/) {}
};

}  // namespace engine
