#pragma once
// A test helper for scenes: the mouse wheel sets the throwing power, shown on a text, and the
// fire button throws a copy of a ball from the camera on the same object towards the pointer,
// with one push of force.

#include "engine/core/core.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace fight {

class ThrowBall : public engine::Behaviour {
public:
    static constexpr const char* kTextPrefix = "Throw Power: ";
    static constexpr float kScrollUp = 1.01f;
    static constexpr float kScrollDown = 0.99f;

    engine::Prefab ball;
    float forceMultiplier = 10;
    engine::Ref<engine::Text> text;

    void Start() override;
    void Update() override;

    engine::Camera* camera() const { return camera_.get(); }

private:
    engine::Ref<engine::Camera> camera_;
    bool warnedNoBody_ = false;
};

}  // namespace fight
