#pragma once
// Builds one mesh from primitive parts (boxes, cylinders, spheres, cones) placed in the mesh's
// own space. Each part names a material slot; the parts of one slot share a submesh, so a
// renderer draws the mesh with one material per slot, slot 0 first (the one fragments take).

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace content {

class MeshBuilder {
public:
    // A box of `size` at `center`, turned by `euler` (degrees).
    MeshBuilder& Box(int slot, engine::Vector3 center, engine::Vector3 size,
                     engine::Vector3 euler = {0, 0, 0});
    // A cylinder along its local y, `height` long, turned by `euler`.
    MeshBuilder& Cylinder(int slot, engine::Vector3 center, float radius, float height,
                          engine::Vector3 euler = {0, 0, 0}, int segments = 16);
    MeshBuilder& Sphere(int slot, engine::Vector3 center, float radius);
    // A cone along its local y from a base of `radius` to a point `height` above `center`.
    MeshBuilder& Cone(int slot, engine::Vector3 center, float radius, float height,
                      engine::Vector3 euler = {0, 0, 0}, int segments = 12);

    // One submesh per slot up to the highest used; normals kept per part.
    std::shared_ptr<engine::Mesh> Build(const std::string& name) const;
    int slotCount() const;

private:
    struct Piece {
        int slot;
        std::shared_ptr<engine::Mesh> mesh;
        engine::Vector3 center;
        engine::Quaternion rotation;
        engine::Vector3 scale{1, 1, 1};
    };
    std::vector<Piece> parts_;
};

}  // namespace content
