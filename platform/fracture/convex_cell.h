#pragma once
// A convex polyhedron as a list of planar faces, cut by planes. Starts as a box; every cut keeps
// the part behind the plane and closes the hole with a new (inner) face.

#include <vector>

#include "engine/core/math.h"
#include "platform/fracture/fragment_mesh.h"

namespace platform {

class ConvexCell {
public:
    struct Face {
        std::vector<engine::Vector3> points;  // counter-clockwise seen from outside
        engine::Vector3 normal;               // outwards
        bool inner = false;
    };

    static ConvexCell Box(engine::Vector3 min, engine::Vector3 max);

    // Keeps the points p with Dot(normal, p) <= offset. Returns false when nothing is left.
    bool Clip(engine::Vector3 normal, float offset);

    bool empty() const { return faces_.size() < 4; }
    const std::vector<Face>& faces() const { return faces_; }
    std::vector<engine::Vector3> Corners() const;
    engine::Vector3 Centroid() const;
    // The triangles around `origin`.
    FragmentMesh ToMesh(engine::Vector3 origin) const;

private:
    std::vector<Face> faces_;
};

}  // namespace platform
