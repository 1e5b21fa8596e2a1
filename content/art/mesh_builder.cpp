/*
 * Each shape call stores a primitive mesh with its slot, centre and rotation and returns the
 * builder, so calls can be chained. Nothing is merged until Build walks the stored parts, places
 * their vertices in one shared list and sorts their indices by slot. Build leaves the parts as
 * they are, so it can run again, and shapes added later join the earlier ones. Slots index an
 * array directly and must not be negative.
 */
#include "content/art/mesh_builder.h"

#include <algorithm>

#include "engine/render/primitive_mesh.h"

namespace content {

using engine::Mesh;
using engine::PrimitiveMesh;
using engine::Vector3;

namespace {

// The base circle lies at y = 0 and the tip at y = height. Each segment adds six vertices of its
// own, so 12 segments give 72 vertices and 24 triangles.
std::shared_ptr<Mesh> ConeMesh(float radius, float height, int segments) {
    std::vector<Vector3> v;
    std::vector<int> t;
    const float tau = 2 * engine::Mathf::PI;
    // The side: a fan to the tip, one vertex set per face so each keeps its own normal.
    for (int i = 0; i < segments; ++i) {
        const float a0 = tau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = tau * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)};
        const Vector3 p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        const int base = static_cast<int>(v.size());
        // The corner order sets which way the face looks: the cross product of its edges points
        // outward here and straight down for the base triangle below. Swapping two corners would
        // turn the face inside out.
        v.insert(v.end(), {p0, {0, height, 0}, p1});
        t.insert(t.end(), {base, base + 1, base + 2});
        // The base.
        const int b = static_cast<int>(v.size());
        v.insert(v.end(), {Vector3(0, 0, 0), p0, p1});
        t.insert(t.end(), {b, b + 1, b + 2});
    }
    auto mesh = std::make_shared<Mesh>("Cone");
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

MeshBuilder& MeshBuilder::Box(int slot, Vector3 center, Vector3 size, Vector3 euler) {
    parts_.push_back({slot, PrimitiveMesh::Box(size), center, engine::Euler(euler)});
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(int slot, Vector3 center, float radius, float height,
                                   Vector3 euler, int segments) {
    parts_.push_back(
        {slot, PrimitiveMesh::Cylinder(radius, height, segments), center, engine::Euler(euler)});
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(int slot, Vector3 center, float radius) {
    parts_.push_back({slot, PrimitiveMesh::Sphere(radius, 12, 8), center, engine::QuatIdentity()});
    return *this;
}

MeshBuilder& MeshBuilder::Cone(int slot, Vector3 center, float radius, float height, Vector3 euler,
                               int segments) {
    parts_.push_back({slot, ConeMesh(radius, height, segments), center, engine::Euler(euler)});
    return *this;
}

int MeshBuilder::slotCount() const {
    int n = 0;
    // The highest slot decides, not how many are used: parts in slot 2 alone give 3, with slots 0
    // and 1 left as empty submeshes.
    for (const Piece& p : parts_)
        n = std::max(n, p.slot + 1);
    return n;
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
    // A builder without parts still yields a mesh with one empty submesh.
    const int slots = std::max(1, slotCount());
    std::vector<Vector3> vertices, normals;
    std::vector<std::vector<int>> triangles(static_cast<size_t>(slots));
    for (const Piece& p : parts_) {
        const int base = static_cast<int>(vertices.size());
        const auto& pv = p.mesh->vertices();
        const auto& pn = p.mesh->normals();
        for (size_t i = 0; i < pv.size(); ++i) {
            // Scale comes first, then the turn about the part's own origin, then the move to its
            // centre. Normals are only turned, which holds while the scale stays at 1 on each
            // axis; the shape calls leave it there, since sizes go into the primitive.
            vertices.push_back(p.center + p.rotation * (pv[i] * p.scale));
            normals.push_back(i < pn.size() ? p.rotation * pn[i] : Vector3(0, 1, 0));
        }
        // Part indices count from the part's first vertex. After a part of 24 vertices, index 3 of
        // the next one becomes 27.
        for (int index : p.mesh->allTriangles())
            triangles[static_cast<size_t>(p.slot)].push_back(base + index);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetSubMeshCount(slots);
    for (int s = 0; s < slots; ++s)
        mesh->SetTriangles(std::move(triangles[static_cast<size_t>(s)]), s);
    return mesh;
}

}  // namespace content
