#pragma once
// A test helper for scenes: the space key makes the target object breakable, a dynamic body of
// the mesh-fracture add-on that bursts into fragments when hit. Each press adds another.

#include "engine/core/core.h"

namespace fight {

class AddRigidComponent : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> targetObject;

    void Update() override;
};

}  // namespace fight
