#pragma once
// Look solver of the IK stand-in: turns its bone, from the bone's current pose, by the shortest
// rotation that carries `rotation * startDirection` onto the direction to `target`. A target on
// the bone itself leaves the rotation as it is. Runs in the IK pass right after the chain that
// ends on the same bone.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace platform {

class IkLookSolver : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 startDirection{0, 1, 0};  // a local axis

    void Solve();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace platform
