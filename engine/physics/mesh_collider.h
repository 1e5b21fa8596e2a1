#pragma once
// A convex collider: the convex hull of a point cloud in the object's local space. Without points
// of its own it asks a MeshPointSource on its object (a fracture fragment, a mesh) when it enters
// the simulation. Concave meshes are not supported: `convex` is kept for the game's code, and the
// hull is used either way.

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// Implemented by components that can hand a MeshCollider its points.
class MeshPointSource {
public:
    virtual ~MeshPointSource() = default;
    virtual const std::vector<Vector3>& ColliderPoints() const = 0;
};

class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);
    bool convex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    ColliderBounds LocalBounds() const override;

private:
    const std::vector<Vector3>& EffectivePoints() const;
    std::vector<Vector3> points_;
    bool convex_ = false;
};

}  // namespace engine
