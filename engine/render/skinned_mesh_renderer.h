#pragma once
// A mesh deformed by bones. Headless nothing is skinned: the renderer keeps the mesh, the bones
// and the root bone for whoever needs them (the desktop backend, mesh colliders of weapons).

#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

    // Bounds in the root bone's space; the mesh's own bounds until set.
    Bounds localBounds() const override;
    void SetLocalBounds(const Bounds& b) {
        localBounds_ = b;
        localBoundsSet_ = true;
    }
    bool updateWhenOffscreen = false;

protected:
    const Transform* boundsTransform() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
    Bounds localBounds_;
    bool localBoundsSet_ = false;
};

}  // namespace engine
