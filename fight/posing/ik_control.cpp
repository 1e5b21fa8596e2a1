/*
 * Moves an IK chain's target within a ring around a centre and corrects it late in the frame.
 * `Start` finds the solvers and the grab object and links the children's look solvers to its
 * events. During a drag the grab object calls `MoveHandle`, which clamps in x and y; `LateUpdate`
 * then lifts the handle off the ground, solves again if it did, and places the pole.
 */
#include "fight/posing/ik_control.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "fight/posing/ik_handle_ui.h"
#include "platform/ik/ik_chain_solver.h"
#include "platform/ik/ik_look_solver.h"

namespace fight {

using engine::Transform;
using engine::Vector3;

namespace {

// The ground test's mask is shared by every control of a scene and set up by the first one
// with a centre; a scene without such a control lifts nothing.
struct IkGroundMask : engine::EngineService {
    // Zero means not set up yet, and `LateUpdate` then skips the ground test.
    int mask = 0;
};

IkGroundMask* GroundMask(engine::Engine* e) {
    return e ? &e->GetOrAddService<IkGroundMask>() : nullptr;
}

}  // namespace

void IKControl::Start() {
    ik = gameObject()->GetComponent<platform::IkChainSolver>();
    ikLook = gameObject()->GetComponent<platform::IkLookSolver>();
    if (Transform* h = handle.get()) {
        handleStart_ = h->position();
        handleUI = h->gameObject()->GetComponentInChildren<IKHandleUI>(true);
    }
    if (IKHandleUI* ui = handleUI.get()) {
        // The back reference has to be set first, since `FollowHandle` reads the handle's position
        // through it.
        ui->control = this;
        ui->FollowHandle();
    }
    LinkChildren();
    if (center)
        if (IkGroundMask* g = GroundMask(gameObject()->engine()); g && g->mask == 0)
            g->mask = engine::LayerMask::GetMask("Ground");
    started_ = true;
}

// The subscriptions are never removed, so a second call would add them twice. `children` has to be
// filled before `Start`, which makes the call.
void IKControl::LinkChildren() {
    IKHandleUI* ui = handleUI.get();
    if (!ui) return;
    for (const engine::Ref<IKControl>& child : children) {
        engine::Ref<IKControl> c = child;
        ui->onDown.Add([c] {
            if (c && c->ikLook) c->ikLook->SetEnabled(false);
        });
        ui->onUp.Add([c] {
            if (c && c->ikLook) c->ikLook->SetEnabled(true);
        });
    }
}

void IKControl::LateUpdate() {
    platform::IkChainSolver* chain = ik.get();
    Transform* h = handle.get();
    if (!chain || !h) return;
    const IkGroundMask* g = GroundMask(gameObject()->engine());
    const int mask = g ? g->mask : 0;
    // The sphere starts 1 above the handle and its underside reaches 1.15 down, which is 0.15
    // below the handle and equal to the lift. Over flat ground at 0, a handle at 0.1 hits and goes
    // to 0.15, while one at 0.2 is left alone.
    if (mask != 0 && engine::Physics::SphereCast(h->position() + Vector3(0, 1, 0), 0.05f,
                                                 engine::Vec3::down, &hitInfo, 1.1f, mask,
                                                 engine::QueryTriggerInteraction::Ignore)) {
        h->SetPosition(hitInfo.point + Vector3(0, 0.15f, 0));
        chain->Solve();
    }
    // The pole needs a centre to turn around; without one it stays where it is.
    Transform* pole = chain->pole.get();
    Transform* c = center.get();
    if (pole && poleSide && c) {
        // The pole goes as far from the centre as this object is, turned to one side of the line
        // between them. With `toPart` (0.3, 0, 0) and an additional angle of 90, it lands 0.3
        // above the centre for side +1 and 0.3 below for -1.
        toPart = transform()->position() - c->position();
        partAngle = std::atan2(toPart.y, toPart.x) * 57.29578f;
        const float s = poleSide() ? 1.f : -1.f;
        poleRotation = engine::Euler(0, 0, partAngle + s * AdditionalPoleAngle);
        const float theta = engine::ToEuler(poleRotation).z * engine::Mathf::Deg2Rad;
        const float length = engine::Magnitude(toPart);
        poleLocalPos = Vector3(std::cos(theta), std::sin(theta), 0) * length;
        pole->SetPosition(c->position() + poleLocalPos);
    }
}

void IKControl::MoveHandle(Vector3 target, Vector3& grabPosition) {
    Transform* h = handle.get();
    if (!h) return;
    const float z = h->position().z;
    // Before `Start` the remembered position is still zero, so the handle's current position
    // serves as the centre.
    centerPos =
        center ? center->position() + centerOffset : (started_ ? handleStart_ : h->position());
    const Vector3 flat(target.x - centerPos.x, target.y - centerPos.y, 0);
    const float d = engine::Magnitude(flat);
    const Vector3 dir = engine::Normalized(flat);
    // With the centre at the origin and `maxLength` 0.5, a target of (3, 4) has d = 5 and
    // direction (0.6, 0.8), and becomes (0.3, 0.4).
    if (d > maxLength) {
        const Vector3 p = centerPos + dir * maxLength;
        target.x = p.x;
        target.y = p.y;
    } else if (d < minLength) {
        const Vector3 p = centerPos + dir * minLength;
        target.x = p.x;
        target.y = p.y;
    }
    h->SetPosition(Vector3(target.x, target.y, z));
    grabPosition.x = target.x;
    grabPosition.y = target.y;
    // With another ratio the grab object sits at a fixed distance in the handle's direction,
    // however far out the handle is: `maxLength` 0.5 and ratio 2 put it 1 from the centre.
    if (uiPosRatio != 1) {
        const Vector3 p = centerPos + dir * maxLength * uiPosRatio;
        grabPosition.x = p.x;
        grabPosition.y = p.y;
    }
}

}  // namespace fight
