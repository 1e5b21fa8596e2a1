#include "library/scene/billboard.h"

#include "engine/render/camera.h"

namespace tarnwick {

using engine::Transform;
using engine::Vector3;

void Billboard::FindCamera() {
    if (mainCamera_) return;
    if (engine::Camera* cam = engine::Camera::main()) mainCamera_ = cam->transform();
}

void Billboard::Awake() {
    trans_ = transform();
    FindCamera();
}

void Billboard::LateUpdate() {
    FindCamera();  // a camera destroyed since is looked up again instead of being read
    Transform* cam = mainCamera_.get();
    if (!cam) return;
    Vector3 own = trans_->position();
    direction_ = engine::Normalized(own - cam->position());
    trans_->LookAt(own + cam->forward(), cam->up());
}

}  // namespace tarnwick
