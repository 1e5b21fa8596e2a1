/*
 * Records where each body starts, then switches them all between held in place and free to fly.
 * Awake must run before Init or Touch, which both go through ForEachBody and its recorded
 * positions.
 */
#include "library/scene/goal_flag.h"

#include "library/shell/time_extensions.h"

namespace tarnwick {

using engine::Rigidbody;
using engine::Vector3;

void GoalFlag::Awake() {
    blocks_.clear();
    if (blockParent) {
        for (Rigidbody* rb : blockParent->gameObject()->GetComponentsInChildren<Rigidbody>())
            blocks_.emplace_back(rb);
    }
    blockInitPositions_.clear();
    for (auto& b : blocks_)
        blockInitPositions_.push_back(b->transform()->localPosition());
    pillarInitPositions_.clear();
    // An empty pillar slot still records a position, so both lists keep matching indexes.
    for (auto& p : pillars)
        pillarInitPositions_.push_back(p ? p->transform()->localPosition() : Vector3(0));
}

void GoalFlag::ForEachBody(const std::function<void(Rigidbody&, Vector3)>& f) {
    for (size_t i = 0; i < blocks_.size(); ++i) {
        if (blocks_[i]) f(*blocks_[i], blockInitPositions_[i]);
    }
    // The pillar list is public and may grow after Awake; the second bound skips pillars with no
    // recorded position.
    for (size_t i = 0; i < pillars.size() && i < pillarInitPositions_.size(); ++i) {
        if (pillars[i]) f(*pillars[i], pillarInitPositions_[i]);
    }
}

void GoalFlag::Init() {
    ForEachBody([](Rigidbody& rb, Vector3 initPosition) {
        // Made kinematic first, so physics no longer moves the body once it is put back.
        rb.SetIsKinematic(true);
        rb.transform()->SetLocalPosition(initPosition);
        rb.transform()->SetLocalRotation(engine::QuatIdentity());
    });
}

void GoalFlag::Touch() {
    const Vector3 centre = transform()->position() + Vector3(0, 0, -1);
    ForEachBody([centre](Rigidbody& rb, Vector3) {
        // Freed before the push, because forces do not move a kinematic body.
        rb.SetIsKinematic(false);
        rb.AddExplosionForce(200, centre, 50);
    });
}

engine::Routine GoalFlag::TestRoutine() {
    Init();
    co_await TimeExtensions::WaitForSeconds(3);
    Touch();
}

}  // namespace tarnwick
