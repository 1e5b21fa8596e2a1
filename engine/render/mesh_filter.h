#pragma once
// Holds the mesh that a MeshRenderer on the same object draws. sharedMesh is the asset as
// assigned; mesh() gives this filter its own copy, made on first access.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = false;
    }
    // This filter's own copy (an empty mesh is made when there is none).
    std::shared_ptr<Mesh> mesh();
    // Uses `mesh` as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = true;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace engine
