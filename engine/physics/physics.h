#pragma once
// The physics world of the current engine, as static calls: gravity, layer filtering and
// queries. Queries see the scene as it is now (transform writes since the last step included),
// write into caller buffers where they say NonAlloc, and take a layer mask (kAllLayers by
// default) and whether triggers count.

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;

class Physics {
public:
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layer collision matrix: every pair of layers collides until ignored.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Pair ignores; they last until one of the colliders is destroyed.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // Starts the simulation afresh from the scene as it is (positions, velocities and joints
    // kept): objects re-enter in the order they were made and every body wakes, so that what
    // follows plays the same however long the world ran before and whatever came and went.
    static void Renew();

    // The closest hit along the ray within maxDistance. A collider that holds the origin is not
    // hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr,
                        float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr,
                        float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits that fit, nearest first; returns how many were written.
    static int RaycastNonAlloc(
        Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
        float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it overlaps at the start are not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction,
                           RaycastHit* hit = nullptr, float maxDistance = Mathf::Infinity,
                           int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(
        Vector3 center, float radius, std::span<Collider*> results, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion(1, 0, 0, 0),
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(
        Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
        Quaternion orientation = Quaternion(1, 0, 0, 0), int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings the simulation up to date with transform writes now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace engine
