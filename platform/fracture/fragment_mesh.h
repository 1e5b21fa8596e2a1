#pragma once
// The geometry of one fracture fragment, in the fragment object's local space: flat-shaded
// triangles (each face has its own vertices), the outer faces and the faces cut inside the
// object apart, so that the inside can take its own material. Triangles wind clockwise seen from
// outside. The corner points serve a convex collider.

#include <vector>

#include "engine/core/math.h"

namespace platform {

struct FragmentMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<int> triangles;       // outer faces
    std::vector<int> innerTriangles;  // faces made by the cut
    std::vector<engine::Vector3> corners;

    int triangleCount() const {
        return static_cast<int>((triangles.size() + innerTriangles.size()) / 3);
    }
};

}  // namespace platform
