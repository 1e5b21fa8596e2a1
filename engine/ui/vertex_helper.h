#pragma once
// The mesh of one UI graphic and the helper that builds it. Graphics fill a VertexHelper when
// their mesh is rebuilt; mesh effects (shadow, outline, gradients, underlines) then edit it
// before it is stored.

#include <cstdint>
#include <vector>

#include "engine/ui/ui_types.h"

namespace engine {

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, three per face
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

class VertexHelper {
public:
    VertexHelper() = default;
    explicit VertexHelper(const UIMesh& mesh);

    void Clear();
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    // Out-of-range indices are ignored (PopulateUIVertex leaves `vertex` as it was).
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& vertex);
    void AddTriangle(int idx0, int idx1, int idx2);
    // Four corners in order round the quad; faces (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // Three vertices per face.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // One vertex per index: the faces written out, three vertices each.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    void FillMesh(UIMesh& mesh) const;
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
