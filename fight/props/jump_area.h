#pragma once
// Marks a trigger that throws a running fighter upwards; the fighter reacts when it enters the
// trigger (it reads `speed` and the trigger's bounds).

#include "engine/core/component.h"

namespace fight {

class JumpArea : public engine::Behaviour {
public:
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

private:
    float speed_ = 8.5f;
};

}  // namespace fight
