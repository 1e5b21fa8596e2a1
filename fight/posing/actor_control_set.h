#pragma once
// One posable limb of a fighter (body, head, neck, a hand, a hand end or a foot): a plain
// record, not a component. It ties the handle the player drags (`Handle`, the chain's target) to
// the bone its chain ends in (`Part`), the solvers on that bone and the centre around which the
// handle's reach is clamped. While the fighter poses it keeps the handle above the ground,
// places the chain's pole so that elbows and knees bend the same way in both facings, and
// tells the on-screen handle to follow.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Transform;
}  // namespace engine

namespace platform {
class IkChainSolver;
class IkLookSolver;
}  // namespace platform

namespace fight {

class ActorHandleUI;
class PosableActor;
class TargetUI;

class ActorControlSet {
public:
    static constexpr float kGroundLift = 0.15f;
    static constexpr float kSnapRadius = 0.05f;
    static constexpr float kSnapLength = 1.1f;

    engine::Ref<platform::IkChainSolver> PartIK;
    engine::Ref<platform::IkLookSolver> PartIKLook;
    engine::Event<> UpdateHandleAction;
    bool Use = true;
    bool Self = false;
    engine::Ref<engine::Transform> Part;
    engine::Ref<engine::Transform> Center;  // none: `Part` itself for the clamp
    engine::Ref<engine::Transform> HandlePoint;
    float MinLength = 0;
    float MaxLength = 0.5f;
    float Ratio = 1;
    float AdditionalPoleAngle = 90;
    engine::Ref<engine::Transform> Handle;
    engine::Ref<PosableActor> actor;
    engine::Vector3 initPartPos{0, 0, 0};
    engine::Vector3 initHandlePos{0, 0, 0};
    engine::Vector3 centerPos{0, 0, 0};
    engine::Vector3 initAngle{0, 0, 0};
    engine::Vector3 curAngle{0, 0, 0};
    // The simpler handle found under `Handle` at Init; nothing binds it to the control.
    engine::Ref<TargetUI> targetUI;
    // The on-screen handle bound to this control.
    engine::Ref<ActorHandleUI> handleUI;
    engine::Vector3 newPos{0, 0, 0};
    engine::Vector3 toPart{0, 0, 0};
    float PartAngle = 0;
    engine::Quaternion poleAngle{1, 0, 0, 0};
    engine::Vector3 poleLocalPos{0, 0, 0};
    engine::RaycastHit hitInfo;

    ActorHandleUI* HandleUI() const;
    void SetHandleUI(ActorHandleUI* ui);
    // The chain solver's pole, or null.
    engine::Transform* Pole() const;

    void Init(PosableActor* fighter);
    void ResetControl();
    void SetIkEnabled(bool on);
    void UpdateControl();
    void SnapToGround();
    void UpdatePole();
    engine::Vector3 DragHandle(engine::Vector3 delta);
    void ClampHandle(engine::Vector3 previous, engine::Vector3& position);
    void AlignHandleToPart();
};

}  // namespace fight
