#pragma once
// The physics copy of a fighter's body: bones with rigid bodies and joints, hidden while the
// fighter lives. Its bones pair with the body's bones by name once, when it first wakes; shown,
// it takes the body's pose frozen, then falls or flies under physics.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Material;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace fight {

class Ragdoll : public engine::Behaviour {
public:
    static constexpr float kMaxFlySpeed = 3.f;

    engine::Ref<engine::Transform> original;  // the animated body it copies
    engine::Ref<engine::Transform> body;      // its torso
    std::vector<engine::Ref<engine::MeshRenderer>> bodyParts;
    engine::Ref<engine::Rigidbody> bodyRigid;
    std::vector<engine::Ref<engine::Transform>> bones;
    std::vector<engine::Ref<engine::Rigidbody>> rigids;
    std::vector<engine::Ref<engine::Transform>> originalBones;
    std::shared_ptr<engine::Material> material;
    // Ragdoll bone to body bone and back, by instance id, in the order of the ids. Made in the
    // frame the fighter dies, so they are flat lists sized once rather than a node per pair.
    using BoneMap = std::vector<std::pair<int, engine::Ref<engine::Transform>>>;
    BoneMap boneMap;
    BoneMap reverseBoneMap;

    // The body bone paired with a ragdoll bone, or null.
    engine::Transform* Partner(const engine::Transform* bone) const;
    // The ragdoll bone first paired with a body bone, or null.
    engine::Transform* RagdollBone(const engine::Transform* bodyBone) const;

    void ShowRagdoll();
    void Activate(bool lockFly);
    void PushRagdoll(engine::Vector3 velocity);

    void Awake() override;

private:
    engine::Routine LimitSpeed();
    engine::Coroutine limitRoutine_;
};

}  // namespace fight
