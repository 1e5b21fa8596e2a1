#pragma once
// The Bullet world of one engine, and the bookkeeping between scene components and Bullet
// objects. Internal to engine/physics: components register here while they are enabled; game code
// uses Physics, Rigidbody, the colliders and the joints.
//
// Each fixed step: bring Bullet up to date with the scene (who belongs to which body, shapes,
// transforms written since the last step, joints), step once, write dynamic poses back (parents
// before children), then compare the touching pairs with the previous step's and deliver the
// enter and exit callbacks one by one.

#include <memory>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/type_cache.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine* engine);
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Engine* engine) {
        return engine->GetOrAddService<PhysicsWorld>(engine);
    }
    // The current engine's world; null without an engine.
    static PhysicsWorld* Current();

    void Step(float dt);
    // Applies pending scene changes to Bullet; queries call it first.
    void Prepare();
    // Enters every object and joint into Bullet afresh, in the order the scene registered them,
    // with new broadphase and solver caches and every body awake: from here on the simulation
    // depends on the scene as it is, not on what the world held before.
    void Renew();

    // Registration (components, while enabled).
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ForgetCollider(Collider* collider);  // at destruction: drop its pair ignores
    void AddJoint(Joint* joint);
    void RemoveJoint(Joint* joint);
    void MarkTopologyDirty() { topologyDirty_ = true; }

    // Body state pushed to Bullet.
    void ApplyBodyType(Rigidbody* body);
    void ApplyDamping(Rigidbody* body);
    void ApplyGravity(Rigidbody* body);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreCollision(Collider* a, Collider* b, bool ignore);
    bool GetIgnoreCollision(const Collider* a, const Collider* b) const;

    // Filtering, read live by Bullet's callbacks.
    bool ShouldCollide(const Collider* a, const Collider* b) const;
    bool ObjectsMayCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    // The collider of a Bullet object: the child `index` of a compound, else its only one.
    static Collider* ColliderOf(const btCollisionObject* object, int index);
    static Collider* DirectCollider(const btCollisionObject* object);

    // Queries (see Physics).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool triggers,
                 RaycastHit* hit);
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool triggers,
                    std::vector<RaycastHit>& out);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                    bool triggers, RaycastHit* hit);
    void Overlap(btCollisionShape& shape, const btTransform& pose, int mask, bool triggers,
                 std::vector<Collider*>& out, size_t limit);
    std::vector<RaycastHit>& hitScratch() { return hitScratch_; }
    std::vector<Collider*>& colliderScratch() { return colliderScratch_; }

    float stepDelta() const { return lastDt_; }
    uint32_t NextSerial() { return ++lastSerial_; }

    // Pose helpers between the scene and Bullet.
    static btTransform BodyPose(const Rigidbody* body);
    static btTransform ColliderPose(const Collider* collider);

private:
    class Dispatcher;
    class World;
    class BroadphaseFilter;
    static constexpr int kMaxPoints = 4;
    // A touching collider pair found after a step, seen from `a` (normals point towards a).
    struct ContactRecord {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        int count;
        ContactPoint points[kMaxPoints];
        Vector3 impulse;
    };
    struct Event {
        enum Kind { kCollisionEnter, kCollisionExit, kTriggerEnter, kTriggerExit };
        Kind kind;
        Ref<Collider> a;
        Ref<Collider> b;
        Vector3 relativeVelocity;  // b's velocity minus a's
        Vector3 impulse;           // on a
        int count;
        ContactPoint points[kMaxPoints];
    };

    void RefreshTopology();
    void Place(Collider* c, Rigidbody* owner);
    void Unplace(Collider* c);
    void RebuildColliderShape(Collider* c, Vector3 scale);
    void RebuildBody(Rigidbody* body);
    void SetBodyShape(Rigidbody* body, btCollisionShape* shape);
    void SyncTransforms();
    void RebuildJoint(Joint* joint);
    void DropConstraint(Joint* joint);
    void WriteBack();
    void GatherContacts();
    ContactRecord* FindRecord(uint64_t key);
    void IndexRecord(size_t index);
    void PlaceRecord(size_t index);
    static size_t SlotOf(uint64_t key, size_t mask);
    void DeliverEvents();
    void DeliverSide(Collider* self, Collider* other, const Event& ev, bool sideA);
    bool IsListener(Component* c);
    void PurgePairs(const Collider* c);
    void ClearFilteredPoints();

    Engine* engine_;
    int phaseHandler_ = 0;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<Rigidbody*> writeOrder_;
    std::vector<Rigidbody*> sortScratch_;   // room for sorting writeOrder_
    std::vector<GameObject*> bodyObjects_;  // objects of bodies_, sorted (see RefreshTopology)
    std::vector<size_t> depthStarts_;
    std::vector<RaycastHit> hitScratch_;
    std::vector<Collider*> colliderScratch_;

    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
    };
    std::vector<Pair> pairs_;  // touching after the last step, sorted by key
    std::vector<ContactRecord> records_;
    std::vector<uint32_t> recordSlots_;  // records_ by key (see FindRecord)
    struct RecordKey {
        uint64_t key;
        uint32_t index;  // in records_
    };
    std::vector<RecordKey> recordOrder_;  // records_ by key, sorted
    std::vector<Event> events_;
    std::vector<Pair> nextPairs_;         // room for the next step's pairs
    std::vector<Event> deliveryScratch_;  // room for the events being delivered
    std::vector<Ref<Component>> listenerScratch_;
    std::vector<ContactPoint> contactScratch_;
    std::vector<Ref<Joint>> brokenJoints_;
    TypeCache<bool> listenerTypes_;  // component types by whether they hear contacts

    uint32_t layerCollides_[32];
    std::unordered_set<uint64_t> ignoredPairs_;
    Vector3 gravity_{0, -10, 0};
    float lastDt_ = 0.02f;
    uint32_t lastSerial_ = 0;
    bool topologyDirty_ = false;
    bool delivering_ = false;
    friend class Physics;
};

// Scene and Bullet values.
inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine
