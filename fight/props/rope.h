#pragma once
// A chain of hinge-jointed links that a bonus item hangs from. It remembers how each link was
// configured (kinematic or not, the hinge's connected anchor), so that a reset can freeze the
// rope where it is and, a second later, let it swing again from its configured anchors.

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"

namespace fight {

class Rope : public engine::Behaviour {
public:
    static constexpr float kResetDelay = 1.f;

    // How the rope is laid out in the scene; nothing reads them at run time.
    engine::Prefab partPrefab;
    float partInterval = 0.1f;
    int partNum = 10;
    engine::Ref<engine::Transform> target;

    // Every body among the children except the first (the rope's own anchor), in scene order.
    void Awake() override;

    void AddLink(engine::Rigidbody* body);
    // The end the item hangs from; null for a rope without links.
    engine::Rigidbody* GetLastBody() const;
    void ResetRope();

    const std::vector<engine::Ref<engine::Rigidbody>>& links() const { return links_; }
    const std::vector<bool>& linkKinematic() const { return linkKinematic_; }
    const std::vector<engine::Vector3>& linkAnchors() const { return linkAnchors_; }

private:
    void RestoreLinks();

    std::vector<engine::Ref<engine::Rigidbody>> links_;
    std::vector<bool> linkKinematic_;
    std::vector<engine::Vector3> linkAnchors_;
};

}  // namespace fight
