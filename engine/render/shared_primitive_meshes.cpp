/*
 * Shares primitive meshes within an engine. Each builder packs its shape and dimensions into a key
 * with KeyOf and hands Get a lambda, which runs only when no mesh is stored under that key.
 */
#include "engine/render/shared_primitive_meshes.h"

#include <bit>

namespace engine {

SharedPrimitiveMeshes::Key SharedPrimitiveMeshes::KeyOf(PrimitiveType type, float a, float b,
                                                        float c, int m, int n) {
    // Comparing bits instead of floats keeps the map's ordering valid for a NaN; it also means
    // that 0 and -0 are different keys.
    return {
        type, std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b), std::bit_cast<uint32_t>(c), m,
        n};
}

template <class Make>
std::shared_ptr<Mesh> SharedPrimitiveMeshes::Get(const Key& key, Make make) {
    Engine* e = Engine::Current();
    if (!e) return make();
    // Indexing adds a null entry for a new key, and the reference lets the assignment below fill
    // that entry in place.
    std::shared_ptr<Mesh>& mesh = e->GetOrAddService<SharedPrimitiveMeshes>().meshes_[key];
    if (!mesh) mesh = make();
    return mesh;
}

std::shared_ptr<Mesh> SharedPrimitiveMeshes::Box(Vector3 size) {
    return Get(KeyOf(PrimitiveType::Cube, size.x, size.y, size.z, 0, 0),
               [&] { return PrimitiveMesh::Box(size); });
}

std::shared_ptr<Mesh> SharedPrimitiveMeshes::Sphere(float radius, int segments, int rings) {
    // Sizes a shape does not use are passed as 0; the type in the key keeps equal numbers of
    // different shapes apart.
    return Get(KeyOf(PrimitiveType::Sphere, radius, 0.f, 0.f, segments, rings),
               [&] { return PrimitiveMesh::Sphere(radius, segments, rings); });
}

std::shared_ptr<Mesh> SharedPrimitiveMeshes::Capsule(float radius, float height, int segments,
                                                     int ringsPerCap) {
    return Get(KeyOf(PrimitiveType::Capsule, radius, height, 0.f, segments, ringsPerCap),
               [&] { return PrimitiveMesh::Capsule(radius, height, segments, ringsPerCap); });
}

std::shared_ptr<Mesh> SharedPrimitiveMeshes::Cylinder(float radius, float height, int segments) {
    return Get(KeyOf(PrimitiveType::Cylinder, radius, height, 0.f, segments, 0),
               [&] { return PrimitiveMesh::Cylinder(radius, height, segments); });
}

}  // namespace engine
