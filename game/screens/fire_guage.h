#pragma once
// The timing gauge of the tower stages: a needle swings back and forth over an arc, and the
// fire button stops it. The nearer the middle, the better the grade; the best grade makes the
// shot perfect. One second after the press the gauge raises `onFire` and hides itself.
// (The class name is spelled so.)

#include "engine/core/animation_curve.h"
#include "engine/core/core.h"

namespace engine {
class Button;
}

namespace game {

class FireGuage : public engine::Behaviour {
public:
    // Needle angles below these (absolute, degrees) earn the grade.
    static constexpr float kPerfectAngle = 7;
    static constexpr float kCoolAngle = 20;
    static constexpr float kNotBadAngle = 32;
    static constexpr float kFireDelay = 1;

    engine::Ref<engine::Transform> rotatePart;
    float minRotZ = -38;
    float maxRotZ = 38;
    float time = 1;
    engine::AnimationCurve rotateCurve;
    engine::Ref<engine::Button> fireButton;
    engine::Ref<engine::GameObject> perfect;
    engine::Ref<engine::GameObject> cool;
    engine::Ref<engine::GameObject> notbad;
    engine::Ref<engine::GameObject> mistake;
    engine::Ref<engine::GameObject> perfectEffect;

    // Raised with the perfect flag; the game controller assigns the level controller's Fire.
    engine::Event<bool> onFire;

    void InitFireGauge();
    // The fire button's press; ignored once the needle has stopped.
    void Fire();
    bool IsPerfect() const { return perfect_; }
    // A perfect shot of an earlier try must not reach a later result.
    void ClearPerfect() { perfect_ = false; }
    bool isStopped() const { return stopped_; }

    void Awake() override;
    void Update() override;

private:
    void SetNeedle(engine::Vector3 euler);

    bool forth_ = true;
    engine::Vector3 startAngles_{0, 0, -38};
    engine::Vector3 targetAngles_{0, 0, 38};
    float elapsed_ = 0;
    bool stopped_ = true;
    bool perfect_ = false;
};

}  // namespace game
