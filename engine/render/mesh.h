#pragma once
// Mesh data: vertex streams, triangle lists per submesh, and bounds. An asset shared by the
// filters and colliders that use it (std::shared_ptr).
//
// Triangles wind clockwise seen from their front, as in a left-handed engine: for a triangle
// (a, b, c) the outward normal is Cross(b - a, c - a).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh");
    // A copy with the same name, for the copy-on-access of MeshFilter::mesh().
    std::shared_ptr<Mesh> Clone() const;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setting the vertices recalculates the bounds. The other streams must be empty or have one
    // entry per vertex; others are refused with an error.
    void SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUV(std::vector<Vector2> uv);
    bool SetColors(std::vector<Color> colors);

    // Triangles of submesh 0, or of all submeshes in order.
    const std::vector<int>& triangles() const;
    std::vector<int> allTriangles() const;
    // Indices must be in range and come in threes; otherwise refused with an error.
    bool SetTriangles(std::vector<int> triangles, int submesh = 0);
    const std::vector<int>& GetTriangles(int submesh) const;
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals.
    void RecalculateNormals();
    void Clear();

    // Grows with every change, so a backend knows when to upload again.
    uint32_t updateCount() const { return updateCount_; }

private:
    bool StreamFits(size_t n, const char* what) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> submeshes_{1};
    Bounds bounds_;
    uint32_t updateCount_ = 0;
};

}  // namespace engine
