/*
 * Gives a filter its own mesh on first access, cloning a shared one so edits leave the asset
 * alone.
 */
#include "engine/render/mesh_filter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        owned_ = true;
    } else if (!owned_) {
        auto copy = mesh_->Clone();
        copy->SetName(mesh_->name() + " Instance");
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_;
}

}  // namespace engine
