#pragma once
// The catapult of the tower stages: a wooden frame with an axle, and an arm with a bucket seat
// at its end. Its local X lies on world depth (turned 90 degrees about up), so the arm turns
// about the axle in the fight's x-y plane. At rest the arm leans back and the seat sits at about
// (9, 1.5, 0), so the fighter walks to (7, 0, 0) and jumps in.

#include "engine/core/core.h"

namespace fight {
class Catapult;
}

namespace content {

class CatapultBuilder {
public:
    static constexpr engine::Vector3 kPosition{10.2f, 0, 0};
    static constexpr float kAxleHeight = 0.8f;
    static constexpr float kArmLength = 1.4f;
    static constexpr float kInitRotX = -60;
    static constexpr float kLoadRotX = -75;
    static constexpr float kFireRotX = 30;

    static fight::Catapult* Build(engine::Transform* parent, engine::Vector3 position = kPosition);
};

}  // namespace content
