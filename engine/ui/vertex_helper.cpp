/*
 * Collects vertices and triangle indices in lists of its own, which start empty or as copies of a
 * mesh, and copies them out with FillMesh. The adding methods append, so indices that arrive
 * relative to a quad or a stream are shifted by the vertex count at that moment.
 */
#include "engine/ui/vertex_helper.h"

namespace engine {

VertexHelper::VertexHelper(const UIMesh& mesh) : vertices_(mesh.vertices), indices_(mesh.indices) {}

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= currentVertCount()) return;
    vertex = vertices_[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= currentVertCount()) return;
    vertices_[static_cast<size_t>(index)] = vertex;
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    // The fields not given here keep the defaults of UIVertex, such as a normal of (0, 0, -1).
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    vertices_.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& vertex) {
    vertices_.push_back(vertex);
}

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
    indices_.push_back(static_cast<uint32_t>(idx0));
    indices_.push_back(static_cast<uint32_t>(idx1));
    indices_.push_back(static_cast<uint32_t>(idx2));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Taken before the corners are added: with 8 vertices present the faces are (8, 9, 10) and
    // (10, 11, 8).
    int start = currentVertCount();
    for (const UIVertex& v : quad)
        vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices,
                                     const std::vector<int>& indices) {
    auto start = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices)
        indices_.push_back(start + static_cast<uint32_t>(i));
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Vertices left over after the last whole face are dropped; a stream of 8 adds 6.
    size_t faces = stream.size() / 3;
    for (size_t i = 0; i < faces * 3; ++i) {
        // The index goes in first, while the size still equals the position the vertex is about to
        // take.
        indices_.push_back(static_cast<uint32_t>(vertices_.size()));
        vertices_.push_back(stream[i]);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    // Shared corners are repeated, so a quad of 4 vertices and 6 indices gives 6 vertices. Indices
    // without a vertex are skipped.
    for (uint32_t i : indices_) {
        if (i < vertices_.size()) stream.push_back(vertices_[i]);
    }
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    mesh.vertices = vertices_;
    mesh.indices = indices_;
}

}  // namespace engine
