/*
 * Moves one body part of a posable fighter through a handle, with an IK solver bending the limb to
 * follow. Init comes first: it finds the solvers on the part and stores the rest pose that
 * ResetControl puts back. A drag moves the handle and holds it within a ring around a centre.
 * UpdateControl sets the handle on the ground below it, solves the limb again, places the pole and
 * tells its subscribers. Controls marked Self store and restore an angle instead of a position.
 */
#include "fight/posing/actor_control_set.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "fight/fighter/posable_actor.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/target_ui.h"
#include "platform/ik/ik_chain_solver.h"
#include "platform/ik/ik_look_solver.h"

namespace fight {

using engine::Transform;
using engine::Vector3;

ActorHandleUI* ActorControlSet::HandleUI() const {
    return handleUI.get();
}

void ActorControlSet::SetHandleUI(ActorHandleUI* ui) {
    handleUI = ui;
}

engine::Transform* ActorControlSet::Pole() const {
    platform::IkChainSolver* ik = PartIK.get();
    return ik ? ik->pole.get() : nullptr;
}

void ActorControlSet::Init(PosableActor* fighter) {
    actor = fighter;
    Transform* handle = Handle.get();
    Transform* part = Part.get();
    if (handle) initHandlePos = handle->localPosition();
    targetUI = handle ? handle->GetComponentInChildren<TargetUI>() : nullptr;
    PartIK = part ? part->gameObject()->GetComponent<platform::IkChainSolver>() : nullptr;
    PartIKLook = part ? part->gameObject()->GetComponent<platform::IkLookSolver>() : nullptr;
    if (!part) return;
    if (Self) {
        initAngle = part->localEulerAngles();
        // Turns an angle above 180 into a signed one, so 350 becomes -10.
        if (initAngle.z > 180) initAngle.z -= 360;
        return;
    }
    initPartPos = part->localPosition();
    if (!Center && handle) centerPos = handle->position();
}

void ActorControlSet::ResetControl() {
    if (Transform* handle = Handle.get()) handle->SetLocalPosition(initHandlePos);
    Transform* part = Part.get();
    if (!part) return;
    if (Self) {
        part->SetLocalEulerAngles(initAngle);
        curAngle = initAngle;
        return;
    }
    part->SetLocalPosition(initPartPos);
    // Enabled again because SetIkEnabled may have switched it off, and solved at once so the limb
    // fits the restored handle on return.
    if (platform::IkChainSolver* ik = PartIK.get()) {
        ik->SetEnabled(true);
        ik->Solve();
    }
}

void ActorControlSet::SetIkEnabled(bool on) {
    if (platform::IkChainSolver* ik = PartIK.get()) ik->SetEnabled(on);
    if (platform::IkLookSolver* look = PartIKLook.get()) look->SetEnabled(on);
}

void ActorControlSet::UpdateControl() {
    platform::IkChainSolver* ik = PartIK.get();
    // A disabled solver stops the whole update, the subscribers' call included, while a control
    // with no solver goes on. Snapping comes before the pole because its solve can move the part
    // that the pole is measured from.
    if (ik && !ik->enabled()) return;
    SnapToGround();
    if (ik && ik->pole) UpdatePole();
    UpdateHandleAction.Invoke();
}

void ActorControlSet::SnapToGround() {
    Transform* handle = Handle.get();
    if (!handle) return;
    const Vector3 at = handle->position();
    // Starting 1 above the handle lets the cast find ground that the handle has sunk a little
    // below.
    const Vector3 origin = at + Vector3(0, 1, 0);
    const int groundMask = engine::LayerMask::GetMask("Ground");
    hitInfo = engine::RaycastHit{};
    if (!engine::Physics::SphereCast(origin, kSnapRadius, engine::Vec3::down, &hitInfo, kSnapLength,
                                     groundMask, engine::QueryTriggerInteraction::Ignore))
        return;
    newPos = Vector3(at.x, hitInfo.point.y + kGroundLift, at.z);
    handle->SetPosition(newPos);
    if (platform::IkChainSolver* ik = PartIK.get()) ik->Solve();
}

void ActorControlSet::UpdatePole() {
    // Without a centre there is nothing to place the pole around.
    Transform* center = Center.get();
    Transform* part = Part.get();
    Transform* pole = Pole();
    if (!center || !part || !pole) return;
    toPart = part->position() - center->position();
    PartAngle = std::atan2(toPart.y, toPart.x) * 57.29578f;
    const float s = actor && actor->faceRight() ? 1.f : -1.f;
    // The pole sits as far from the centre as the part does, turned by AdditionalPoleAngle and
    // mirrored for a fighter not facing right. A part at (0, -2) lies at -90 degrees; with 30
    // added the offset is about (1, -1.73).
    poleAngle = engine::Euler(0, 0, PartAngle + s * AdditionalPoleAngle);
    const float theta = engine::ToEuler(poleAngle).z * engine::Mathf::Deg2Rad;
    const float length = engine::Magnitude(toPart);
    poleLocalPos = Vector3(std::cos(theta) * length, std::sin(theta) * length, 0);
    const Vector3 c = center->position();
    pole->SetPosition(Vector3(c.x + poleLocalPos.x, c.y + poleLocalPos.y, pole->position().z));
}

Vector3 ActorControlSet::DragHandle(Vector3 delta) {
    Transform* handle = Handle.get();
    if (!handle) return delta;
    const Vector3 previous = handle->position();
    handle->SetPosition(previous + delta);
    Vector3 position = handle->position();
    ClampHandle(previous, position);
    return position;
}

// Measures in the x-y plane and keeps the handle's z. With the centre at the origin and MaxLength
// 2, a drag to (3, 4) has length 5 and ends at (1.2, 1.6).
void ActorControlSet::ClampHandle(Vector3 /*previous*/, Vector3& position) {
    Transform* handle = Handle.get();
    Transform* center = Center ? Center.get() : Part.get();
    if (!handle || !center) return;
    centerPos = center->position();
    const float z = handle->position().z;
    const Vector3 flat(position.x - centerPos.x, position.y - centerPos.y, 0);
    const float d = engine::Magnitude(flat);
    const Vector3 dir = engine::Normalized(flat);
    if (d > MaxLength) {
        const Vector3 p = centerPos + dir * MaxLength;
        handle->SetPosition(Vector3(p.x, p.y, z));
        position = Vector3(p.x, p.y, z);
    }
    if (d < MinLength) {
        const Vector3 p = centerPos + dir * MinLength;
        handle->SetPosition(Vector3(p.x, p.y, z));
        position = Vector3(p.x, p.y, z);
    }
    // Changes only the reported position, not the handle. With Ratio 0.5 and MaxLength 2 the
    // result lies 1 from the centre in the direction of the drag, whatever its distance.
    if (Ratio != 1) {
        const Vector3 p = centerPos + dir * MaxLength * Ratio;
        position = Vector3(p.x, p.y, z);
    }
}

// Brings the handle back to where the part now is, at the handle's own depth.
void ActorControlSet::AlignHandleToPart() {
    Transform* handle = Handle.get();
    Transform* part = Part.get();
    if (!handle || !part) return;
    const Vector3 p = part->position();
    handle->SetPosition(Vector3(p.x, p.y, handle->position().z));
}

}  // namespace fight
