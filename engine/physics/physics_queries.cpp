// Ray, sweep and overlap queries of PhysicsWorld.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Rays and sweeps need finite ends.
constexpr float kFarAway = 1e5f;

// Null for a null object and for one whose user pointer was not set; AcceptObject turns both away.
const detail::PhysicsHandle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<const detail::PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

// Filters in two stages: AcceptObject drops whole objects in the broadphase, then Accept judges
// the collider that was really hit, which for a compound is known only once a child is reported.
struct QueryFilter {
    int mask;
    bool triggers;

    bool Accept(const Collider* c) const {
        if (!c) return false;
        // The shift is done unsigned so that a negative mask such as -1 (all layers) is handled
        // bit by bit. Layer 3 with mask 8 gives 8 >> 3 = 1 and passes; with mask 4 it gives 0 and
        // is refused. The layer must lie in 0 to 31.
        if (!((static_cast<uint32_t>(mask) >> c->gameObject()->layer()) & 1u)) return false;
        return triggers || !c->isTrigger();
    }
    // Object level: what can be decided before looking at the children of a compound.
    bool AcceptObject(const btCollisionObject* o) const {
        const detail::PhysicsHandle* h = HandleOf(o);
        if (!h) return false;
        if (h->kind == detail::PhysicsHandle::kTrigger && !triggers) return false;
        Collider* c = PhysicsWorld::DirectCollider(o);
        // A compound without a single collider of its own passes here, because its children may
        // differ in layer; the collectors check the child later.
        if (c) return Accept(c);
        return o->getCollisionShape()->isCompound();
    }
};

// Reads through c without a check, so callers must have passed it through Accept, which refuses
// null.
RaycastHit MakeHit(Collider* c, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = Normalized(normal);
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = c->transform();
    return h;
}

// For a compound Bullet reports the index of the child in m_triangleIndex; a hit without shape
// info is looked up with -1.
Collider* ChildHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    return PhysicsWorld::ColliderOf(o, info ? info->m_triangleIndex : -1);
}

// Rays from inside a collider do not hit it.
bool Contains(const Collider* c, Vector3 p) {
    // Compares squared lengths: 1e-12 means within 1e-6 units of the point.
    return SqrMagnitude(c->ClosestPoint(p) - p) < 1e-12f;
}

// Gathers ray hits in one of two modes: with all_ set each accepted hit is appended in the order
// Bullet reports it, otherwise out_ holds at most one entry, the nearest so far. dir must have
// unit length, since points are computed as origin + dir * distance.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(QueryFilter filter, Vector3 origin, Vector3 dir, float length, bool all,
                 std::vector<RaycastHit>& out)
        : filter_(filter), origin_(origin), dir_(dir), length_(length), all_(all), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = ChildHit(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the fraction unchanged keeps the ray at its present reach, so colliders behind
        // a refused one are still found.
        if (!filter_.Accept(c)) return m_closestHitFraction;
        if (Contains(c, origin_)) return m_closestHitFraction;
        // A normal in the object's space is only rotated; as a direction it takes no translation.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray: 0.25 of a length of 50 is a distance of
        // 12.5.
        float d = r.m_hitFraction * length_;
        RaycastHit hit = MakeHit(c, origin_ + dir_ * d, FromBt(n), d);
        if (all_) {
            out_.push_back(hit);
            // The fraction is not lowered in this mode, or hits further along the ray would be cut
            // off.
            return m_closestHitFraction;
        }
        // Hits need not arrive nearest first, so each is compared with the best; at equal
        // fractions the later one wins.
        if (r.m_hitFraction <= m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            if (out_.empty()) {
                out_.push_back(hit);
            } else {
                out_[0] = hit;
            }
        }
        return m_closestHitFraction;
    }

private:
    QueryFilter filter_;
    Vector3 origin_, dir_;
    float length_;
    bool all_;
    std::vector<RaycastHit>& out_;
};

// Keeps the nearest hit of a sweep. hit_ is written together with found, so it means something
// only when found is true.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(QueryFilter filter, Vector3 origin, Vector3 dir, float length, RaycastHit& hit)
        : filter_(filter), origin_(origin), dir_(dir), length_(length), hit_(hit) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.AcceptObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = ChildHit(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!filter_.Accept(c)) return m_closestHitFraction;
        // Skipped without lowering the fraction, so an overlap at the start does not hide what
        // lies further along.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        // Bullet gives the hit point of a sweep in world space despite the field's name, so unlike
        // the normal it is not transformed. The distance is how far the swept shape travels, not
        // how far the point is from the origin.
        hit_ = MakeHit(c, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * length_);
        found = true;
        return m_closestHitFraction;
    }
    bool found = false;

private:
    QueryFilter filter_;
    Vector3 origin_, dir_;
    float length_;
    RaycastHit& hit_;
};

// Collects each touched collider once, up to limit_, from the contact points Bullet finds between
// the probe and the world.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(QueryFilter filter, const btCollisionObject* probe,
                     std::vector<Collider*>& out, size_t limit)
        : filter_(filter), probe_(probe), out_(out), limit_(limit) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once the list is full, the remaining objects are refused before their contacts are
        // computed.
        if (out_.size() >= limit_) return false;
        return filter_.AcceptObject(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Points up to 1e-4 apart still count as overlap. The limit is tested again because one
        // object can report many points and several children.
        if (cp.getDistance() > 1e-4f || out_.size() >= limit_) return 0;
        // The probe can be on either side of the pair, so the other side is found by comparison.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe_ ? w1 : w0;
        // Taken from the shape, not the object: for a compound the wrapper holds the child shape
        // that was touched.
        auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!filter_.Accept(c)) return 0;
        if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }

private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
    std::vector<Collider*>& out_;
    size_t limit_;
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                           bool triggers, RaycastHit* hit) {
    Vector3 dir = Normalized(direction);
    // Written as a negation so that a NaN distance is refused too.
    if (SqrMagnitude(dir) == 0 || !(maxDistance > 0)) return false;
    // Brings moved transforms and changed shapes into Bullet first; without it the ray would test
    // the poses of the last sync.
    Prepare();
    // An infinite distance becomes 100000 here, keeping the end point finite.
    float length = std::min(maxDistance, kFarAway);
    hitScratch_.clear();
    RayCollector cb({mask, triggers}, origin, dir, length, false, hitScratch_);
    world_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (hitScratch_.empty()) return false;
    if (hit) *hit = hitScratch_[0];
    return true;
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                              bool triggers, std::vector<RaycastHit>& out) {
    // Cleared before the checks, so bad input gives an empty list and not old hits.
    out.clear();
    Vector3 dir = Normalized(direction);
    if (SqrMagnitude(dir) == 0 || !(maxDistance > 0)) return;
    Prepare();
    float length = std::min(maxDistance, kFarAway);
    RayCollector cb({mask, triggers}, origin, dir, length, true, out);
    world_->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    // Bullet's order is not by distance; the stable sort keeps hits at equal distance in the order
    // reported.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              int mask, bool triggers, RaycastHit* hit) {
    Vector3 dir = Normalized(direction);
    if (SqrMagnitude(dir) == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    Prepare();
    float length = std::min(maxDistance, kFarAway);
    btSphereShape sphere(radius);
    // Filled locally, so the caller's hit stays untouched on a miss.
    RaycastHit found;
    SweepCollector cb({mask, triggers}, origin, dir, length, found);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    if (hit) *hit = found;
    return true;
}

void PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, int mask,
                           bool triggers, std::vector<Collider*>& out, size_t limit) {
    out.clear();
    if (limit == 0) return;
    Prepare();
    // The probe is never added to the world; it lives just for this test and borrows the caller's
    // shape.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector cb({mask, triggers}, &probe, out, limit);
    world_->contactTest(&probe, cb);
}

}  // namespace engine
