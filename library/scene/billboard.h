#pragma once
// Keeps an object turned the way the main camera looks: after every per-frame update its forward
// and up axes equal the camera's.

#include "engine/core/core.h"

namespace tarnwick {

class Billboard : public engine::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;

    engine::Vector3 direction() const { return direction_; }
    // The camera shared by all billboards, found by the first one created (and again if gone).
    static engine::Transform* mainCamera() { return mainCamera_.get(); }

private:
    static void FindCamera();
    engine::Ref<engine::Transform> trans_;
    engine::Vector3 direction_{0, 0, 1};
    static inline engine::Ref<engine::Transform> mainCamera_;
};

}  // namespace tarnwick
