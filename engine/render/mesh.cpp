/*
 * Holds vertex streams and per-submesh triangle lists, and keeps them consistent so that indices
 * and streams match the vertex array. Setters check their input before storing it, so a rejected
 * call leaves the mesh as it was. Vertices have to be set first, since streams and triangles are
 * checked against them. Accepted changes raise updateCount_; recalculating the bounds alone does
 * not.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
// GetTriangles returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int> kNoTriangles;
}

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

// Copies the data but not updateCount_, so the clone's count is independent of the source's.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto m = std::make_shared<Mesh>(name());
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->submeshes_ = submeshes_;
    m->bounds_ = bounds_;
    return m;
}

// An empty stream passes because it means the mesh has no such data.
bool Mesh::StreamFits(size_t n, const char* what) const {
    if (n == 0 || n == vertices_.size()) return true;
    Debug::LogError("Mesh '" + name() + "': " + what + " has " + std::to_string(n) +
                    " entries for " + std::to_string(vertices_.size()) + " vertices");
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Streams and indices that no longer fit would read past the vertices.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    for (auto& tris : submeshes_) {
        // One index past the end empties the whole submesh: going from 4 vertices to 3 clears
        // 0,1,2,0,2,3 entirely. Negative indices need no test here because SetTriangles refuses
        // them.
        if (std::any_of(tris.begin(), tris.end(),
                        [&](int i) { return i >= static_cast<int>(vertices_.size()); })) {
            tris.clear();
        }
    }
    RecalculateBounds();
    ++updateCount_;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!StreamFits(normals.size(), "normals")) return false;
    normals_ = std::move(normals);
    ++updateCount_;
    return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (!StreamFits(uv.size(), "uv")) return false;
    uv_ = std::move(uv);
    ++updateCount_;
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!StreamFits(colors.size(), "colors")) return false;
    colors_ = std::move(colors);
    ++updateCount_;
    return true;
}

const std::vector<int>& Mesh::triangles() const {
    // Relies on there being at least one submesh, which SetSubMeshCount and Clear preserve.
    return submeshes_.front();
}

std::vector<int> Mesh::allTriangles() const {
    std::vector<int> out;
    for (const auto& s : submeshes_)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return kNoTriangles;
    return submeshes_[submesh];
}

// Replaces the submesh's whole list. The submesh must already exist, so raise the count with
// SetSubMeshCount first.
bool Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError("Mesh '" + name() + "': no submesh " + std::to_string(submesh));
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh '" + name() + "': triangle indices must come in threes");
        return false;
    }
    const int n = vertexCount();
    if (std::any_of(triangles.begin(), triangles.end(), [n](int i) { return i < 0 || i >= n; })) {
        Debug::LogError("Mesh '" + name() + "': a triangle index is outside the " +
                        std::to_string(n) + " vertices");
        return false;
    }
    submeshes_[submesh] = std::move(triangles);
    ++updateCount_;
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    // Shrinking drops the last submeshes with their triangles, growing adds empty ones, and zero
    // or less still leaves one.
    submeshes_.resize(static_cast<size_t>(std::max(1, count)));
    ++updateCount_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Adds each triangle's normal to its three corners, then normalises, so triangles sharing a vertex
// index are smoothed together. Vertices duplicated at one position stay separate and keep a hard
// edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices_.size(), Vector3(0));
    for (const auto& tris : submeshes_) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3& a = vertices_[tris[i]];
            const Vector3& b = vertices_[tris[i + 1]];
            const Vector3& c = vertices_[tris[i + 2]];
            Vector3 n = Cross(b - a, c - a);  // length is twice the area: the weight
            sum[tris[i]] += n;
            sum[tris[i + 1]] += n;
            sum[tris[i + 2]] += n;
        }
    }
    for (Vector3& n : sum)
        n = Normalized(n);
    normals_ = std::move(sum);
    ++updateCount_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    ++updateCount_;
}

}  // namespace engine
