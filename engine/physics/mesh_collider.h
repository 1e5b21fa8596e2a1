#pragma once
// A convex collider: the convex hull of a point cloud in the object's local space: its own
// points, else the vertices of its shared mesh, else those of a MeshPointSource on its object
// (a fracture fragment), else of the object's MeshFilter, looked up when the shape is built.
// Concave meshes are not supported: `convex` is kept for the game's code, and the hull is used
// either way.

#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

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
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex) { convex_ = convex; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    Bounds LocalBounds() const override;

private:
    const std::vector<Vector3>& EffectivePoints() const;
    std::vector<Vector3> points_;
    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
