/*
 * Keeps the rope's links in three parallel lists: body, kinematic flag and hinge anchor. Awake
 * fills them through AddLink, and ResetRope freezes the links before RestoreLinks puts the
 * recorded values back after a delay.
 */
#include "fight/props/rope.h"

#include "engine/physics/hinge_joint.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace fight {

using engine::Rigidbody;

void Rope::Awake() {
    links_.clear();
    linkKinematic_.clear();
    linkAnchors_.clear();
    const std::vector<Rigidbody*> bodies = GetComponentsInChildren<Rigidbody>(true);
    for (size_t i = 1; i < bodies.size(); ++i)
        AddLink(bodies[i]);
}

// The anchor is read here, so a hinge has to be on the body and connected before the call, as
// BonusItem does. A body without one records a zero anchor to keep the indexes aligned.
void Rope::AddLink(Rigidbody* body) {
    if (!body) return;
    links_.emplace_back(body);
    linkKinematic_.push_back(body->isKinematic());
    auto* hinge = body->GetComponent<engine::HingeJoint>();
    linkAnchors_.push_back(hinge ? hinge->connectedAnchor() : engine::Vector3(0.f));
}

Rigidbody* Rope::GetLastBody() const {
    for (auto it = links_.rbegin(); it != links_.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

void Rope::ResetRope() {
    for (const auto& link : links_)
        if (link) link->SetIsKinematic(true);
    tarnwick::MonoBehaviourExtensions::DelayExecute(this, kResetDelay,
                                                    [self = engine::Ref<Rope>(this)] {
                                                        // The Ref guards against the rope being destroyed
                                                        // during the delay.
                                                        if (self) self->RestoreLinks();
                                                    });
}

void Rope::RestoreLinks() {
    for (size_t i = 0; i < links_.size(); ++i) {
        Rigidbody* link = links_[i].get();
        if (!link) continue;
        if (auto* hinge = link->GetComponent<engine::HingeJoint>()) {
            // Or the engine would work the anchor out again from where the link hangs now.
            hinge->SetAutoConfigureConnectedAnchor(false);
            hinge->SetConnectedAnchor(linkAnchors_[i]);
        }
        link->SetIsKinematic(linkKinematic_[i]);
        // Cleared so that the link starts from rest, without leftover motion.
        link->SetVelocity(engine::Vector3(0.f));
        link->SetAngularVelocity(engine::Vector3(0.f));
    }
}

}  // namespace fight
