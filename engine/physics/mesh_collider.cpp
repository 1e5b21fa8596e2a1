/*
 * Builds a convex hull from whichever point source EffectivePoints finds first; shape, volume and
 * bounds all draw on that same choice. Setting points or a mesh marks the shape dirty so that it
 * can be rebuilt from the new source.
 */
#include "engine/physics/mesh_collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace engine {

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

// The first source present wins, even if its list is empty: only the collider's own points are
// skipped for being empty. The result refers to the source's storage and is not a copy.
const std::vector<Vector3>& MeshCollider::EffectivePoints() const {
    if (!points_.empty()) return points_;
    if (mesh_) return mesh_->vertices();
    for (const auto& c : gameObject()->components()) {
        if (auto* source = dynamic_cast<const MeshPointSource*>(c.get())) {
            return source->ColliderPoints();
        }
    }
    if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh()) {
        return filter->sharedMesh()->vertices();
    }
    return points_;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) const {
    const auto& points = EffectivePoints();
    auto hull = std::make_unique<btConvexHullShape>();
    Vector3 lo(Mathf::Infinity), hi(-Mathf::Infinity);
    for (Vector3 p : points) {
        Vector3 s = p * scale;
        // False puts off the bounds update on each point; recalcLocalAabb does it once after the
        // loop.
        hull->addPoint(btVector3(s.x, s.y, s.z), false);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    // With no points, lo and hi are still infinite; a single point at the origin gives the hull a
    // vertex and a finite size.
    if (points.empty()) {
        hull->addPoint(btVector3(0, 0, 0), false);
        lo = hi = Vector3(0.f);
    }
    hull->recalcLocalAabb();
    // The margin grows the hull outwards; keep it small against small pieces.
    Vector3 size = hi - lo;
    float smallest = std::min({size.x, size.y, size.z});
    // A tenth of the thinnest side, held to 0.001-0.01: a side of 0.05 gives 0.005, a flat cloud
    // 0.001.
    hull->setMargin(std::clamp(smallest * 0.1f, 0.001f, 0.01f));
    return hull;
}

float MeshCollider::Volume(Vector3 scale) const {
    Bounds b = LocalBounds();
    // A mirrored scale is negative, and abs keeps the volume positive.
    Vector3 s = glm::abs(b.size() * scale);
    // A hull fills about half of its box.
    return 0.5f * s.x * s.y * s.z;
}

Bounds MeshCollider::LocalBounds() const {
    const auto& points = EffectivePoints();
    if (points.empty()) return {};
    Vector3 lo(Mathf::Infinity), hi(-Mathf::Infinity);
    for (Vector3 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return MinMaxBounds(lo, hi);
}

}  // namespace engine
