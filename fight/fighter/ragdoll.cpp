/*
 * Pairs the bones of a physics hierarchy with those of an animated one, then moves the body from a
 * copied pose into free physics. Awake builds the lists and the two maps that the other methods
 * read. ShowRagdoll freezes the rigid bodies and copies the pose, Activate releases them and
 * PushRagdoll gives them a velocity. A push has to follow ShowRagdoll, which sets the velocities
 * to zero.
 */
#include "fight/fighter/ragdoll.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace fight {

using engine::Transform;

namespace {

// Visits the same nodes as CollectFrom, the root included, so the reserve in Collect fits: a root
// with two leaf children gives 3.
size_t CountFrom(const Transform* t) {
    size_t n = 1;
    for (const Transform* child : t->children())
        n += CountFrom(child);
    return n;
}

void CollectFrom(Transform* t, std::vector<engine::Ref<Transform>>& out) {
    out.emplace_back(t);
    for (Transform* child : t->children())
        CollectFrom(child, out);
}

// The hierarchy from `root` down, depth-first, self first, siblings in order. It is made in the
// frame a fighter dies, so it is sized once instead of grown.
void Collect(Transform* root, std::vector<engine::Ref<Transform>>& out) {
    out.clear();
    if (!root) return;
    out.reserve(CountFrom(root));
    CollectFrom(root, out);
}

// Needs the map in ascending id order, which Awake sets up last. lower_bound may land on the next
// larger id, hence the equality test: looking for 7 among 3 and 9 stops at 9 and answers null.
Transform* Find(const Ragdoll::BoneMap& map, int id) {
    auto it = std::lower_bound(map.begin(), map.end(), id,
                               [](const auto& entry, int key) { return entry.first < key; });
    return it != map.end() && it->first == id ? it->second.get() : nullptr;
}

}  // namespace

void Ragdoll::Awake() {
    Collect(transform(), bones);
    const std::vector<engine::Rigidbody*> found = GetComponentsInChildren<engine::Rigidbody>(true);
    rigids.assign(found.begin(), found.end());
    Collect(original.get(), originalBones);
    boneMap.clear();
    reverseBoneMap.clear();
    boneMap.reserve(bones.size());
    reverseBoneMap.reserve(bones.size());

    // Both hierarchies list their bones in the same order, so each search starts at the last
    // match; duplicate names pair with the same body bone.
    size_t start = 0;
    for (const engine::Ref<Transform>& bone : bones) {
        // A bone without a namesake leaves `start` alone. With body bones A, B, C and ragdoll
        // bones A, X, C, the search for X runs to the end, and C still pairs from index 0 on.
        for (size_t j = start; j < originalBones.size(); ++j) {
            Transform* candidate = originalBones[j].get();
            if (candidate && candidate->gameObject()->name() == bone->gameObject()->name()) {
                boneMap.emplace_back(bone->GetInstanceID(), candidate);
                // The first pairing stays: two ragdoll bones may share one body bone.
                const int id = candidate->GetInstanceID();
                // A linear scan, because this map is not sorted until the loop is over and Find
                // would not work on it yet.
                if (std::none_of(reverseBoneMap.begin(), reverseBoneMap.end(),
                                 [id](const auto& p) { return p.first == id; }))
                    reverseBoneMap.emplace_back(id, bone);
                start = j;
                break;
            }
        }
    }
    auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(boneMap.begin(), boneMap.end(), byId);
    std::sort(reverseBoneMap.begin(), reverseBoneMap.end(), byId);
}

Transform* Ragdoll::Partner(const Transform* bone) const {
    return bone ? Find(boneMap, bone->GetInstanceID()) : nullptr;
}

Transform* Ragdoll::RagdollBone(const Transform* bodyBone) const {
    return bodyBone ? Find(reverseBoneMap, bodyBone->GetInstanceID()) : nullptr;
}

void Ragdoll::ShowRagdoll() {
    gameObject()->SetActive(true);
    for (const auto& r : rigids) {
        if (!r) continue;
        // Motion left from an earlier fall is cleared, so it is not carried into this showing.
        r->SetVelocity(engine::Vector3(0.f));
        r->SetAngularVelocity(engine::Vector3(0.f));
        r->SetIsKinematic(true);
    }
    // Local values are copied, so each paired bone sits right relative to its parent; a bone
    // without a partner keeps its own local pose.
    for (const auto& bone : bones) {
        Transform* partner = Partner(bone.get());
        if (partner)
            bone->SetLocalPositionAndRotation(partner->localPosition(), partner->localRotation());
    }
    if (material)
        for (const auto& part : bodyParts)
            if (part) part->SetSharedMaterial(material);
    bodyRigid = body ? body->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

void Ragdoll::Activate(bool lockFly) {
    gameObject()->SetActive(true);
    for (const auto& r : rigids)
        if (r) r->SetIsKinematic(false);
    if (lockFly) {
        // Stopping the earlier routine first leaves one limiter running when Activate is called
        // twice.
        StopCoroutine(limitRoutine_);
        limitRoutine_ = StartCoroutine(LimitSpeed());
    }
}

void Ragdoll::PushRagdoll(engine::Vector3 velocity) {
    for (const auto& r : rigids)
        if (r) r->SetVelocity(velocity);
}

engine::Routine Ragdoll::LimitSpeed() {
    // The first cap waits for the next frame and then a physics step, so a push given right after
    // Activate acts at full speed until then.
    co_await engine::NextFrame();
    co_await engine::WaitForFixedUpdate();
    // Until the ragdoll is hidden, which stops this routine.
    for (;;) {
        for (const auto& r : rigids) {
            if (!r) continue;
            const engine::Vector3 v = r->velocity();
            // Direction is kept: (6, 0, 8) has speed 10 and becomes (1.8, 0, 2.4).
            if (engine::Magnitude(v) > kMaxFlySpeed)
                r->SetVelocity(engine::ClampMagnitude(v, kMaxFlySpeed));
        }
        co_await engine::NextFrame();
    }
}

}  // namespace fight
