#pragma once
// The primitive meshes of one engine, built once per distinct shape and size and then shared
// by every filter that asks: a scene of fighters would otherwise build the same capsules and
// spheres for each of them. Users must treat the meshes as shared assets (MeshFilter::mesh()
// gives a filter its own copy before any change). Without an engine each call builds afresh.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class SharedPrimitiveMeshes : public EngineService {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vec3::one);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings);
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int ringsPerCap);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments);

private:
    // Shape, the bits of three sizes (exact, and orderable even for a NaN), two counts.
    using Key = std::tuple<PrimitiveType, uint32_t, uint32_t, uint32_t, int, int>;
    static Key KeyOf(PrimitiveType type, float a, float b, float c, int m, int n);
    template <class Make>
    static std::shared_ptr<Mesh> Get(const Key& key, Make make);

    std::map<Key, std::shared_ptr<Mesh>> meshes_;
};

}  // namespace engine
