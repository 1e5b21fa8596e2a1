/*
 * Picks a point on a mesh in two steps: a triangle chosen by area, then a position inside it.
 * GetTriangleAreas supplies the weights, GetRandomPoint draws from them in local space, and Update
 * offsets the result by the object's position and logs it.
 */
#include "fight/scene_helpers/random_mesh_point.h"

#include <cstdio>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace fight {

using engine::Vector3;

namespace {

// The vertices of triangle `t`, or false when an index is out of range.
bool Corners(const engine::Mesh& mesh, const std::vector<int>& indices, size_t t, Vector3& a,
             Vector3& b, Vector3& c) {
    const auto& v = mesh.vertices();
    const int i[3] = {indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]};
    for (int k : i)
        if (k < 0 || static_cast<size_t>(k) >= v.size()) return false;
    a = v[static_cast<size_t>(i[0])];
    b = v[static_cast<size_t>(i[1])];
    c = v[static_cast<size_t>(i[2])];
    return true;
}

}  // namespace

std::vector<float> RandomMeshPoint::GetTriangleAreas(const engine::Mesh& mesh) {
    const std::vector<int> indices = mesh.allTriangles();
    // Integer division drops an incomplete last triangle. A triangle with a bad index keeps area
    // 0, so the list still matches the triangle numbers.
    std::vector<float> areas(indices.size() / 3, 0.f);
    for (size_t t = 0; t < areas.size(); ++t) {
        Vector3 a, b, c;
        if (Corners(mesh, indices, t, a, b, c))
            areas[t] = engine::Magnitude(engine::Cross(b - a, c - a)) * 0.5f;
    }
    return areas;
}

std::optional<Vector3> RandomMeshPoint::GetRandomPoint(const engine::Mesh& mesh) {
    const std::vector<float> areas = GetTriangleAreas(mesh);
    float total = 0;
    std::vector<float> sums;
    sums.reserve(areas.size());
    for (float area : areas) {
        total += area;
        sums.push_back(total);
    }
    const float r = engine::Random::value() * total;
    int triIndex = -1;
    // The first running sum that reaches r wins, so larger triangles are picked more often. Areas
    // 1 and 3 give sums 1 and 4; a random value of 0.5 makes r = 2 and picks triangle 1.
    for (size_t t = 0; t < sums.size(); ++t)
        if (sums[t] >= r) {
            triIndex = static_cast<int>(t);
            break;
        }
    if (triIndex == -1) {
        engine::Debug::Log(kNoTriangleLog);
        return std::nullopt;
    }
    Vector3 a, b, c;
    // Checked again because an r of 0 selects the first triangle even when its area is 0, which
    // may mean its indices are bad.
    if (!Corners(mesh, mesh.allTriangles(), static_cast<size_t>(triIndex), a, b, c))
        return std::nullopt;
    float u = engine::Random::value();
    float v = engine::Random::value();
    // Folded back into the triangle, so the parallelogram's other half maps onto it.
    if (u + v >= 1) {
        // For example, u = 0.8 and v = 0.6 become 0.2 and 0.4, whose sum is below 1.
        u = 1 - u;
        v = 1 - v;
    }
    return a + (b - a) * u + (c - a) * v;
}

void RandomMeshPoint::Update() {
    if (!bangGetPoint) return;
    // The switch goes off whatever the outcome, so a failure is reported once, not every frame.
    bangGetPoint = false;
    engine::MeshFilter* filter = lookupFilter.get();
    const std::shared_ptr<engine::Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) {
        engine::Debug::LogWarning("RandomMeshPoint " + name() + ": no mesh to pick a point on");
        return;
    }
    const std::optional<Vector3> local = GetRandomPoint(*mesh);
    if (!local) return;
    const Vector3 p = *local + filter->transform()->position();
    debugPoints.push_back(p);
    char line[96];
    std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    engine::Debug::Log(line);
}

}  // namespace fight
