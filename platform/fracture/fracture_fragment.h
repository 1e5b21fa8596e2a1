#pragma once
// One prepared fragment: its geometry and the material of its cut faces. The fragment object
// also carries a MeshFilter (submesh 0 outside, 1 the cut faces) and a MeshRenderer; a
// MeshCollider added to it takes the corners.

#include <memory>

#include "engine/core/component.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "platform/fracture/fragment_mesh.h"

namespace platform {

class FractureFragment : public engine::Component, public engine::MeshPointSource {
public:
    const FragmentMesh& mesh() const { return mesh_; }
    void SetMesh(FragmentMesh mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<engine::Material>& innerMaterial() const { return innerMaterial_; }
    void SetInnerMaterial(std::shared_ptr<engine::Material> m) { innerMaterial_ = std::move(m); }

    const std::vector<engine::Vector3>& ColliderPoints() const override { return mesh_.corners; }

private:
    FragmentMesh mesh_;
    std::shared_ptr<engine::Material> innerMaterial_;
};

}  // namespace platform
