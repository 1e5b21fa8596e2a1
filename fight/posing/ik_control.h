#pragma once
// A single IK chain posed outside a fighter: the chain (and optional look) solver on this
// object, a target `handle`, and a grab object (IKHandleUI) under the handle that the pointer
// drags. The handle's reach is clamped around a centre in x and y, lifted above the ground late
// in every frame, and child controls pause their look solvers while this one is dragged.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Transform;
}
namespace platform {
class IkChainSolver;
class IkLookSolver;
}  // namespace platform

namespace fight {

class IKHandleUI;

class IKControl : public engine::Behaviour {
public:
    bool use = true;
    std::vector<engine::Ref<IKControl>> children;
    engine::Ref<engine::Transform> center;  // none: the handle's position at start
    engine::Vector3 centerOffset{0, 0, 0};
    engine::Ref<engine::Transform> handle;
    float minLength = 0;
    float maxLength = 0.5f;
    float uiPosRatio = 1;
    float AdditionalPoleAngle = 90;

    // Which side the pole goes to (true: +1); nothing sets it, so the pole stays put.
    std::function<bool()> poleSide;
    engine::Ref<platform::IkChainSolver> ik;
    engine::Ref<platform::IkLookSolver> ikLook;
    engine::Vector3 centerPos{0, 0, 0};
    engine::Ref<IKHandleUI> handleUI;
    engine::Vector3 toPart{0, 0, 0};
    float partAngle = 0;
    engine::Quaternion poleRotation{1, 0, 0, 0};
    engine::Vector3 poleLocalPos{0, 0, 0};
    engine::RaycastHit hitInfo;

    // Clamps `target` around the centre, moves the handle there and answers in `grabPosition`
    // where the grab object goes (its own z kept).
    void MoveHandle(engine::Vector3 target, engine::Vector3& grabPosition);
    void LinkChildren();

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 handleStart_{0, 0, 0};
    bool started_ = false;
};

}  // namespace fight
