/*
 * Turns one bone so that a chosen local axis points at the target, adding to whatever pose the
 * bone has when the IK pass calls it.
 */
#include "platform/ik/ik_look_solver.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "platform/ik/ik_system.h"

namespace platform {

void IkLookSolver::Awake() {
    if (IkSystem* s = IkSystem::Of(gameObject()->engine())) s->Add(this);
}

void IkLookSolver::OnDestroy() {
    if (engine::Engine* e = gameObject()->engine())
        if (IkSystem* s = e->GetService<IkSystem>()) s->Remove(this);
}

void IkLookSolver::Solve() {
    engine::Transform* aim = target.get();
    if (!aim) return;
    engine::Transform* bone = transform();
    const engine::Vector3 to = aim->position() - bone->position();
    const float length = glm::length(to);
    // A target on the bone itself gives no direction: the rotation stays.
    if (!std::isfinite(length) || length < 1e-6f) return;
    const engine::Quaternion rotation = bone->rotation();
    // With no rotation, the default axis (0, 1, 0) and a target along +x, the bone turns 90
    // degrees about -z.
    const engine::Vector3 current = rotation * startDirection;
    bone->SetRotation(glm::normalize(PreciseFromTo(current, to) * rotation));
}

}  // namespace platform
