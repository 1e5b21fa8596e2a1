/*
 * Builds the primitive meshes from code. Each shape fills a Builder with vertices, normals and
 * texture coordinates, joins them by index into triangles, and Finish moves the streams into a new
 * Mesh. Flat sides go through Face and round caps through SphereBand. Builders only have to supply
 * outward normals and list quad corners in order round the edge, since Triangle settles the
 * winding. Create maps a type to its shape with default sizes.
 */
#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Collects the streams of one mesh. Triangles are wound from the normals, so every builder
// gets the winding right without working it out per face.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;

    // Grows all three streams together, so they keep the equal lengths Mesh demands. The normal
    // may have any length.
    int Add(Vector3 p, Vector3 normal, Vector2 t) {
        v.push_back(p);
        n.push_back(Normalized(normal));
        uv.push_back(t);
        return static_cast<int>(v.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        Vector3 face = Cross(v[b] - v[a], v[c] - v[a]);
        // The sine of a float pi is not exactly zero, so pole triangles can keep a sliver of area;
        // hence a tolerance.
        if (SqrMagnitude(face) < 1e-14f) return;  // collapsed at a pole
        // With upward normals, a = (0,0,0), b = (1,0,0), c = (0,0,1) gives a face normal of
        // (0,-1,0). The dot product is negative, so b and c swap and the triangle faces up.
        if (Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // Quad a-b-c-d in order round its edge.
    void QuadFace(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        // Vertices go first, because Mesh checks the other streams and the indices against their
        // count. The moves leave the builder spent.
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUV(std::move(uv));
        m->SetTriangles(std::move(tris));
        return m;
    }
};

void Face(Builder& b, Vector3 centre, Vector3 normal, Vector3 up, float halfU, float halfV) {
    // normal and up must be unit length and perpendicular, or the face changes size. halfU runs
    // along this cross product: for normal +x and up +y it is +z, which is why Box passes h.z
    // first for its x sides.
    Vector3 right = Cross(normal, up);
    Vector3 u = right * halfU, w = up * halfV;
    int p0 = b.Add(centre - u - w, normal, {0, 0});
    int p1 = b.Add(centre - u + w, normal, {0, 1});
    int p2 = b.Add(centre + u + w, normal, {1, 1});
    int p3 = b.Add(centre + u - w, normal, {1, 0});
    b.QuadFace(p0, p1, p2, p3);
}

// A latitude-longitude band of a sphere between polar angles, its centre shifted along y.
void SphereBand(Builder& b, float radius, float theta0, float theta1, int rings, int segments,
                float yShift, float v0, float v1) {
    const int first = static_cast<int>(b.v.size());
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        float theta = theta0 + (theta1 - theta0) * t;
        // The last column repeats the first one's position with u = 1, so the texture closes at
        // the seam instead of running backwards across one segment.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.f * Mathf::PI * j / segments;
            Vector3 dir{std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
            b.Add(dir * radius + Vector3(0, yShift, 0), dir,
                  {static_cast<float>(j) / segments, v0 + (v1 - v0) * t});
        }
    }
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // With 4 segments a row has 5 vertices, so from first = 0, ring 1 and segment 2 give a
            // = 7 and the quad 7, 8, 13, 12. At a pole one triangle of each quad collapses and
            // Triangle drops it.
            int a = first + i * row + j;
            b.QuadFace(a, a + 1, a + row + 1, a + row);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    Face(b, {h.x, 0, 0}, Vec3::right, Vec3::up, h.z, h.y);
    Face(b, {-h.x, 0, 0}, Vec3::left, Vec3::up, h.z, h.y);
    Face(b, {0, h.y, 0}, Vec3::up, Vec3::forward, h.x, h.z);
    Face(b, {0, -h.y, 0}, Vec3::down, Vec3::forward, h.x, h.z);
    Face(b, {0, 0, h.z}, Vec3::forward, Vec3::up, h.x, h.y);
    Face(b, {0, 0, -h.z}, Vec3::back, Vec3::up, h.x, h.y);
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
    Builder b;
    // Two rings are the least that work: with one, both rows would lie on the poles and no
    // triangle would remain.
    SphereBand(b, radius, 0.f, Mathf::PI, std::max(2, rings), std::max(3, segments), 0.f, 1.f, 0.f);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments,
                                             int ringsPerCap) {
    Builder b;
    // height includes both caps. Radius 0.5 and height 2 give half = 0.5 and total = 2, putting
    // the equators at v = 0.75 and 0.25. A height below twice the radius gives half = 0, a plain
    // sphere.
    const float half = std::max(0.f, height * 0.5f - radius);
    const float total = 2.f * (half + radius);
    const int seg = std::max(3, segments), rings = std::max(1, ringsPerCap);
    const float vTop = 1.f, vEquatorTop = (half + half + radius) / total;
    const float vEquatorBottom = radius / total, vBottom = 0.f;
    SphereBand(b, radius, 0.f, Mathf::PI * 0.5f, rings, seg, half, vTop, vEquatorTop);
    // The cylinder between the caps shares their equator rings' positions and normals.
    const int topRing = static_cast<int>(b.v.size()) - (seg + 1);
    SphereBand(b, radius, Mathf::PI * 0.5f, Mathf::PI, rings, seg, -half, vEquatorBottom, vBottom);
    // The lower band starts with its equator, so that row directly follows the upper band's last
    // one.
    const int bottomRing = topRing + (seg + 1);
    // At zero length the two equators coincide and need no wall.
    if (half > 0) {
        for (int j = 0; j < seg; ++j) {
            b.QuadFace(topRing + j, topRing + j + 1, bottomRing + j + 1, bottomRing + j);
        }
    }
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
    Builder b;
    const int seg = std::max(3, segments);
    const float h = height * 0.5f;
    std::vector<int> top, bottom;
    for (int j = 0; j <= seg; ++j) {
        float phi = 2.f * Mathf::PI * j / seg;
        Vector3 dir{std::cos(phi), 0, std::sin(phi)};
        float u = static_cast<float>(j) / seg;
        // Side normals point straight out, so the wall shades as round.
        top.push_back(b.Add(dir * radius + Vector3(0, h, 0), dir, {u, 1}));
        bottom.push_back(b.Add(dir * radius - Vector3(0, h, 0), dir, {u, 0}));
    }
    for (int j = 0; j < seg; ++j)
        b.QuadFace(top[j], top[j + 1], bottom[j + 1], bottom[j]);
    // Caps have their own vertices: flat normals.
    for (float side : {1.f, -1.f}) {
        Vector3 normal{0, side, 0};
        int centre = b.Add({0, side * h, 0}, normal, {0.5f, 0.5f});
        int firstRim = static_cast<int>(b.v.size());
        for (int j = 0; j <= seg; ++j) {
            float phi = 2.f * Mathf::PI * j / seg;
            b.Add({std::cos(phi) * radius, side * h, std::sin(phi) * radius}, normal,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (int j = 0; j < seg; ++j)
            b.Triangle(centre, firstRim + j, firstRim + j + 1);
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad(float width, float height) {
    Builder b;
    // The quad faces -z, and its u grows along +x.
    Face(b, Vec3::zero, Vec3::back, Vec3::up, width * 0.5f, height * 0.5f);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth, int subdivisions) {
    Builder b;
    const int n = std::max(1, subdivisions);
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            float u = static_cast<float>(j) / n, w = static_cast<float>(i) / n;
            b.Add({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, Vec3::up, {u, w});
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // With n = 2 a row has 3 vertices, so i = 1 and j = 0 give a = 3 and the quad 3, 4, 7,
            // 6.
            int a = i * (n + 1) + j;
            b.QuadFace(a, a + 1, a + n + 2, a + n + 1);
        }
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Box();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    // Reached only by a value outside the enumerators, which gets a box.
    return Box();
}

}  // namespace engine
