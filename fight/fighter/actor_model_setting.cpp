/*
 * Fits a bare bone hierarchy with the colliders and solvers that posing needs. OnValidate is the
 * way in: it clears the switch and calls Setting, which fills the target and pole lists from the
 * model's siblings and then looks up a fixed series of bone names. The local lambdas do the work
 * for each bone found and read those lists by index, so the order of the children under "Targets"
 * and "Poles" decides which limb follows which object.
 */
#include "fight/fighter/actor_model_setting.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "platform/ik/ik_chain_solver.h"
#include "platform/ik/ik_look_solver.h"

namespace fight {

using engine::Transform;
using engine::Vector3;

namespace {

// Offsets are stored for the left side; the right side negates x, so (0.115, -0.032, -0.02)
// becomes (-0.115, -0.032, -0.02).
Vector3 MirrorX(Vector3 v) {
    return {-v.x, v.y, v.z};
}

}  // namespace

// The first hit is handed straight back up through the recursion. A match deep inside an earlier
// branch therefore beats one of the same name nearer the root in a later branch.
Transform* ActorModelSetting::SearchHierarchyForBone(Transform* current, std::string_view name) {
    if (!current) return nullptr;
    if (current->gameObject()->name() == name) return current;
    for (Transform* child : current->children())
        if (Transform* found = SearchHierarchyForBone(child, name)) return found;
    return nullptr;
}

void ActorModelSetting::OnValidate() {
    if (!setting) return;
    // Cleared before the work, so a validation raised while Setting runs stops at the test above.
    setting = false;
    Setting();
}

void ActorModelSetting::Setting() {
    Transform* model = transform();
    if (!listsTaken_) {
        // Set even when no holder is found: a later run neither appends the same children twice
        // nor looks for them again.
        listsTaken_ = true;
        Transform* holder = model->parent();
        auto take = [&](const char* name, int expected, std::vector<engine::Ref<Transform>>& out) {
            Transform* t = holder ? holder->Find(name) : nullptr;
            if (t)
                for (Transform* c : t->children())
                    out.emplace_back(c);
            // A short list stays usable. With 5 of 8 targets, indices 0 to 4 still resolve and 5
            // to 7 answer null.
            if (static_cast<int>(out.size()) < expected)
                engine::Debug::LogWarning("ActorModelSetting: \"" + std::string(name) + "\" " +
                                          (t ? "has " + std::to_string(out.size()) + " of " +
                                                   std::to_string(expected) + " children"
                                             : "is missing") +
                                          "; the solvers that need them are skipped");
        };
        take("Targets", kTargetCount, targetList);
        take("Poles", kPoleCount, poleList);
    }
    if (!gameObject()->GetComponent<engine::Animator>())
        gameObject()->AddComponent<engine::Animator>();

    // The neck is looked up with `quiet`, so a model without that bone leaves no message.
    auto find = [&](const char* name, bool quiet = false) {
        Transform* bone = SearchHierarchyForBone(model, name);
        if (!bone && !quiet) engine::Debug::Log(std::string("Could not find : ") + name);
        return bone;
    };
    auto sphere = [](Transform* bone, Vector3 center, float radius) {
        // Centre and radius are written on each run, so changed settings reach a collider that is
        // already there.
        auto* c = bone->gameObject()->GetOrAddComponent<engine::SphereCollider>();
        c->SetCenter(center);
        c->SetRadius(radius);
    };
    auto box = [](Transform* bone, Vector3 center, Vector3 size) {
        auto* c = bone->gameObject()->GetOrAddComponent<engine::BoxCollider>();
        c->SetCenter(center);
        c->SetSize(size);
    };
    // Indices in use: 0 neck chain, 1 and 2 left and right wrist, 3 and 4 left and right hand end,
    // 5 and 6 left and right ankle, 7 neck look.
    auto target = [&](int i) -> Transform* {
        return i < static_cast<int>(targetList.size()) ? targetList[static_cast<size_t>(i)].get()
                                                       : nullptr;
    };
    // Poles 0 and 1 serve the left and right wrist, 2 and 3 the left and right ankle.
    auto pole = [&](int i) -> Transform* {
        return i < static_cast<int>(poleList.size()) ? poleList[static_cast<size_t>(i)].get()
                                                     : nullptr;
    };
    // A chain whose target (or pole, when it wants one) is missing is not made.
    auto chain = [&](Transform* bone, int length, bool endRotation, int targetIndex,
                     int poleIndex) {
        Transform* t = target(targetIndex);
        // An index of -1 says the chain wants no pole and stores null; an index of 0 or more with
        // no pole behind it returns before a solver is added.
        Transform* p = poleIndex >= 0 ? pole(poleIndex) : nullptr;
        if (!t || (poleIndex >= 0 && !p)) return;
        auto* ik = bone->gameObject()->GetOrAddComponent<platform::IkChainSolver>();
        ik->chainLength = length;
        ik->endRotation = endRotation;
        ik->target = t;
        ik->pole = p;
    };
    auto handEnd = [&](Transform* wrist, bool right, int targetIndex) {
        const std::string name = right ? "HandEnd_R" : "HandEnd_L";
        Transform* end = nullptr;
        // Searching the wrist's own children by name finds the end made by an earlier run, so
        // repeated runs do not pile up copies.
        for (Transform* c : wrist->children())
            if (c->gameObject()->name() == name) {
                end = c;
                break;
            }
        if (!end) {
            end = engine::GameObject::Create(name, wrist)->transform();
            end->SetLocalRotation(engine::QuatIdentity());
            end->SetLocalScale(engine::Vec3::one);
        }
        // Position is refreshed on each run, while rotation and scale are set just for a newly
        // made object.
        end->SetLocalPosition(right ? MirrorX(handLocalPos) : handLocalPos);
        // The first child is taken as the tip whatever its name is.
        Transform* tip = end->childCount() > 0 ? end->GetChild(0) : nullptr;
        if (!tip) {
            tip = engine::GameObject::Create(right ? "HandTip_R" : "HandTip_L", end)->transform();
            tip->SetLocalRotation(engine::QuatIdentity());
            tip->SetLocalScale(engine::Vec3::one);
        }
        tip->SetLocalPosition(right ? MirrorX(handChildLocalPos) : handChildLocalPos);
        chain(tip, 2, true, targetIndex, -1);
    };

    if (Transform* b = find("Root_M")) sphere(b, Vector3(0.f), rootColRadius);
    if (Transform* b = find("Spine1_M")) box(b, Vector3(0.f), spineColSize);
    if (Transform* b = find("Chest_M")) box(b, Vector3(0.f), chestColSize);
    if (Transform* b = find("Neck_M", true)) {
        chain(b, 3, false, 0, -1);
        // The look solver depends on target 7 alone, so it can be set up even when target 0 is
        // missing and the chain above was skipped.
        if (Transform* look = target(7)) {
            auto* l = b->gameObject()->GetOrAddComponent<platform::IkLookSolver>();
            l->target = look;
            l->startDirection = engine::Vec3::up;
        }
    }
    if (Transform* b = find("Head_M")) sphere(b, Vector3(0.f), headColRadius);
    for (const char* name : {"Hip_L", "Hip_R", "Knee_L", "Knee_R"})
        if (Transform* b = find(name)) box(b, legColCenter, legColSize);
    if (Transform* b = find("Ankle_L")) {
        sphere(b, footColCenter, footColRadius);
        chain(b, 2, true, 5, 2);
    }
    if (Transform* b = find("Ankle_R")) {
        sphere(b, MirrorX(footColCenter), footColRadius);
        chain(b, 2, true, 6, 3);
    }
    if (Transform* b = find("Wrist_L")) {
        sphere(b, Vector3(0.f), wristColRadius);
        chain(b, 2, true, 1, 0);
        handEnd(b, false, 3);
    }
    if (Transform* b = find("Wrist_R")) {
        sphere(b, Vector3(0.f), wristColRadius);
        chain(b, 2, true, 2, 1);
        handEnd(b, true, 4);
    }
}

}  // namespace fight
