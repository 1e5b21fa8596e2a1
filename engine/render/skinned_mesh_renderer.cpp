/*
 * Chooses the box and the transform behind a skinned renderer's bounds, preferring explicitly set
 * bounds and the root bone.
 */
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::localBounds() const {
    if (localBoundsSet_) return localBounds_;
    return mesh_ ? mesh_->bounds() : Bounds();
}

const Transform* SkinnedMeshRenderer::boundsTransform() const {
    const Transform* root = rootBone_.get();
    return root ? root : transform();
}

}  // namespace engine
