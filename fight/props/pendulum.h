#pragma once
// Marks a pendulum; its swinging end is configured here, the joints come from the scene.

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace fight {

class Pendulum : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> head;
};

}  // namespace fight
