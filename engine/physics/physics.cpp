/*
 * Forwards static calls to the current engine's PhysicsWorld. Setters and queries fetch it through
 * World(), which warns when there is none, and then do nothing or return an empty result; plain
 * getters fall back silently to a default. Queries first settle whether triggers count. Allocating
 * queries fill a fresh vector, while the NonAlloc ones gather into scratch buffers owned by the
 * world and copy out what fits.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// The call name only serves the warning. Null is a normal result that each caller must test.
PhysicsWorld* World(const char* call) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) Debug::LogWarning(std::string("Physics::") + call + " needs a current engine");
    return w;
}

bool HitTriggers(PhysicsWorld& w, QueryTriggerInteraction q) {
    switch (q) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        // UseGlobal lands here and follows the world's own switch, read at the time of each query.
        default:
            return w.queriesHitTriggers;
    }
}

}  // namespace

ContactPoint Collision::GetContact(int i) const {
    // This test must come first, as front() on an empty vector is undefined.
    if (contacts.empty()) return {};
    // With three contacts, both -1 and 3 return contact 0.
    if (i < 0 || i >= contactCount()) return contacts.front();
    return contacts[static_cast<size_t>(i)];
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world this reports a fixed downward pull of 10 and logs nothing.
    return w ? w->gravity() : Vector3(0, -10, 0);
}

void Physics::SetGravity(Vector3 g) {
    if (PhysicsWorld* w = World("SetGravity")) w->SetGravity(g);
}

void Physics::Renew() {
    if (PhysicsWorld* w = World("Renew")) w->Renew();
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = World("SetQueriesHitTriggers")) w->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision"))
        w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // No world reads as not ignored.
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreCollision")) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->GetIgnoreCollision(a, b);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("Raycast");
    // The && guards the dereference: HitTriggers(*w, ...) is evaluated only when w is not null.
    // When it is null, hit is left untouched.
    return w &&
           w->Raycast(origin, direction, maxDistance, layerMask, HitTriggers(*w, triggers), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (PhysicsWorld* w = World("RaycastAll")) {
        w->RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(*w, triggers), out);
    }
    return out;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("RaycastNonAlloc");
    if (!w) return 0;
    // A reference to the world's own buffer, so repeated calls can reuse its capacity.
    auto& hits = w->hitScratch();
    w->RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(*w, triggers), hits);
    // All hits are gathered before cutting to the caller's space, so the nearest are kept: five
    // hits with room for three write the first three and return 3.
    size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("SphereCast");
    return w && w->SphereCast(origin, radius, direction, maxDistance, layerMask,
                              HitTriggers(*w, triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld* w = World("OverlapSphere");
    // Written as !(radius > 0) so that NaN is turned away along with zero and negative radii.
    if (!w || !(radius > 0)) return out;
    btSphereShape sphere(radius);
    // A sphere looks the same however it is turned, so only the centre matters. SIZE_MAX means no
    // practical cap on the number of results.
    w->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
               HitTriggers(*w, triggers), out, SIZE_MAX);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("OverlapSphereNonAlloc");
    if (!w || !(radius > 0)) return 0;
    btSphereShape sphere(radius);
    auto& found = w->colliderScratch();
    // The caller's capacity is passed as the cap, and the copy below relies on it: found must not
    // outgrow results, as std::copy checks no bounds.
    w->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
               HitTriggers(*w, triggers), found, results.size());
    std::copy(found.begin(), found.end(), results.begin());
    return static_cast<int>(found.size());
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld* w = World("OverlapBox");
    if (!w) return out;
    // Negative extents are mirrored and thin ones raised to 0.0001, so the box keeps some
    // thickness on each axis: (-1, 0, 2) becomes (1, 0.0001, 2).
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBt(half));
    // The orientation is normalized because Bullet expects a unit quaternion for a rotation; a
    // scaled one would not describe a pure turn.
    w->Overlap(box, btTransform(ToBt(Normalized(orientation)), ToBt(center)), layerMask,
               HitTriggers(*w, triggers), out, SIZE_MAX);
    return out;
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation, int layerMask,
                                QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("OverlapBoxNonAlloc");
    if (!w) return 0;
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBt(half));
    // The same scratch serves the sphere and box NonAlloc queries and CheckSphere, so its contents
    // must be copied out before another of them runs.
    auto& found = w->colliderScratch();
    w->Overlap(box, btTransform(ToBt(Normalized(orientation)), ToBt(center)), layerMask,
               HitTriggers(*w, triggers), found, results.size());
    std::copy(found.begin(), found.end(), results.begin());
    return static_cast<int>(found.size());
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World("CheckSphere");
    if (!w || !(radius > 0)) return false;
    btSphereShape sphere(radius);
    auto& found = w->colliderScratch();
    // One collider is enough to answer, so the cap is 1 and the search need not collect more.
    w->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
               HitTriggers(*w, triggers), found, 1);
    return !found.empty();
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World("SyncTransforms")) w->Prepare();
}

}  // namespace engine
