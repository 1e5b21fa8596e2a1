#pragma once
// Builders of the usual primitive meshes, centred on the origin with outward normals and UVs.
// Default sizes are the engine's customary ones: a unit cube, a sphere of diameter 1, a capsule
// and a cylinder 2 high with radius 0.5 along y, a unit quad facing -z (towards a camera that
// looks along +z) and a 10 x 10 plane facing +y.

#include <memory>

#include "engine/render/mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class PrimitiveMesh {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vec3::one);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // `height` is tip to tip; it is never less than the diameter.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24,
                                         int ringsPerCap = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f,
                                          int segments = 24);
    static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);
    static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f,
                                       int subdivisions = 10);
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
};

}  // namespace engine
