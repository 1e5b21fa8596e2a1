/*
 * Runs a fighter's body between fights: its starting state, weapons, costume, collisions and
 * posing controls. Awake records the references and the starting pose, and ResetActor returns to
 * them, then equips weapons and a costume. SetWeapon builds weapons from the registry through
 * EquipHand, while EquipWeapons copies assigned prefabs into the places of modelled weapons. Both
 * fill the same state: leftWeapon, rightWeapon and the weapons list, with slot 0 for left and 1
 * for right. LateUpdate drives the controls while no fight is on.
 */
#include "fight/fighter/actor.h"

#include "engine/animation/animator.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "fight/data/resource_manager.h"
#include "fight/fighter/ragdoll.h"
#include "fight/posing/pose_editor.h"
#include "fight/weapons/weapon.h"
#include "library/shell/game_object_extensions.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "platform/ik/ik_chain_solver.h"

namespace fight {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using game::WeaponType;
using tarnwick::MonoBehaviourExtensions;

namespace {

// Scene references may be left empty, so a missing object is skipped.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

// Builds a new list on each call and leaves out colliders that are gone. The pointers carry no
// ownership, so use them at once and do not store them.
std::vector<engine::Collider*> Actor::BodyColliders() const {
    std::vector<engine::Collider*> out;
    for (const auto& c : colliders)
        if (c) out.push_back(c.get());
    // The ragdoll's bones are the same body.
    if (ragdoll)
        for (engine::Collider* c : ragdoll->GetComponentsInChildren<engine::Collider>(true))
            out.push_back(c);
    return out;
}

// Must run before ResetActor, which restores the parent, pose, constraints and mass recorded here.
void Actor::Awake() {
    modelPivot = model ? model->parent() : nullptr;
    poseEditor = GetComponentInChildren<PoseEditor>();
    rigidBody = GetComponent<engine::Rigidbody>();
    // Weapons created later are not in this list; their collisions are switched by
    // SetWeaponCollidersEnabled.
    colliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>())
        colliders.emplace_back(c);
    animator = GetComponentInChildren<engine::Animator>();
    initParent = transform()->parent();
    initPos = transform()->position();
    initRot = transform()->rotation();
    if (rigidBody) {
        initConstraints = rigidBody->constraints();
        initMass = rigidBody->mass();
    }
    ikChains.clear();
    for (platform::IkChainSolver* ik : GetComponentsInChildren<platform::IkChainSolver>())
        ikChains.emplace_back(ik);

    // Without IK the fighter has no set-up controls, weapon slots or costumes; ResetActor and
    // LateUpdate stop at the same flag.
    if (!useIk) {
        for (const auto& ik : ikChains)
            if (ik) ik->SetEnabled(false);
        return;
    }
    for (ActorControlSet* c : controls())
        c->Init(this);
    for (const auto& part : stickmanParts)
        SetShown(part, !useSphereCharacter);

    // EquipHand writes by slot index, so both entries must exist even while the hands are empty.
    weapons.assign(2, nullptr);
    dropWeaponBodies.clear();
    if (dropWeaponParent)
        for (Transform* child : dropWeaponParent->children())
            if (auto* body = child->gameObject()->GetComponent<engine::Rigidbody>())
                dropWeaponBodies.emplace_back(body);
    faceRight_ = transform()->localEulerAngles().y == 90.f;

    // All lists start hidden, because SetCostume later hides just the one list it showed before.
    for (const CostumeSet& set : costumeSets)
        for (const auto& go : set.list)
            SetShown(go, false);
    weaponSet = WeaponSet{WeaponType::Dagger, WeaponType::Dagger};
}

// Brings the fighter back to its starting state for a new round. The order matters: the object is
// switched off and on first, because that stops routines, and the ones this method needs are
// started after it.
void Actor::ResetActor(WeaponType left, WeaponType right, int costume) {
    SetShown(fireEffect, false);
    if (animator) animator->SetEnabled(false);
    // Off and on: every routine of the fighter stops, and the animator restarts.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);

    transform()->SetParent(initParent.get(), true);
    transform()->SetPositionAndRotation(initPos, initRot);
    // Takes back constraints added since, such as the FreezePositionY of FreezeForPosing.
    if (rigidBody) {
        rigidBody->SetConstraints(initConstraints);
        rigidBody->SetMass(initMass);
    }

    // Ragdoll and model stand for the same body, so one is hidden as the other is shown.
    if (ragdoll) ragdoll->gameObject()->SetActive(false);
    if (model) {
        model->gameObject()->SetActive(true);
        model->SetLocalPosition(Vector3(0.f));
    }
    if (modelPivot) modelPivot->SetLocalRotation(engine::QuatIdentity());
    if (headBone) headBone->SetLocalRotation(engine::QuatIdentity());
    if (!useIk) return;

    SetKinematic(true);
    isGrounded = true;
    alive_ = true;
    isFighting = false;
    isCelebrating = false;
    isSpinning = false;
    hasFired = false;

    // Done before equipping, because EquipHand writes to the hand controls (use flags, handle
    // angles, IK) and a later reset could undo that.
    for (ActorControlSet* c : controls())
        c->ResetControl();
    StartCoroutine(HandEndRefresh());

    weaponSet = WeaponSet{left, right};
    if (useExistWeapon)
        EquipWeapons();
    else
        SetWeapon(weaponSet);

    for (const auto& ik : ikChains)
        if (ik) ik->SetEnabled(true);
    for (const auto& body : dropWeaponBodies) {
        if (!body) continue;
        // Stopped before hiding, so that a dropped weapon does not start its next use with old
        // speed.
        body->SetVelocity(Vector3(0.f));
        body->gameObject()->SetActive(false);
    }

    SetAllIkEnabled(true);
    SetBodyCollidersEnabled(false);
    SetCostume(costume);
    SetModelLayer("Actor");
}

// Switches the IK of both hand ends off after one frame and on again after the next. The solver is
// fetched anew each time, as it may be gone after a wait.
engine::Routine Actor::HandEndRefresh() {
    co_await engine::NextFrame();
    for (ActorControlSet* c : {&handEndLeftControl, &handEndRightControl})
        if (platform::IkChainSolver* ik = c->PartIK.get()) ik->SetEnabled(false);
    co_await engine::NextFrame();
    for (ActorControlSet* c : {&handEndLeftControl, &handEndRightControl})
        if (platform::IkChainSolver* ik = c->PartIK.get()) ik->SetEnabled(true);
}

// Empties the hand references and the list together, so none of them still points at a weapon that
// is about to go. The use flags and hasGun are left for the caller to set.
void Actor::DestroyWeapons() {
    for (Ref<Weapon>* w : {&leftWeapon, &rightWeapon}) {
        if (Weapon* weapon = w->get()) {
            weapon->DestroyFragments();
            // Out of the hand now, gone at the end of the frame.
            weapon->gameObject()->SetActive(false);
            engine::Object::Destroy(weapon->gameObject());
        }
        *w = nullptr;
    }
    weapons.assign(2, nullptr);
}

// Replaces both weapons. The old ones go first, as EquipHand leaves a slot empty when it cannot
// make a weapon and relies on it being cleared. Example: TwoHanded with GiantSword puts the sword
// in the right hand and makes the left handle follow the right one.
void Actor::SetWeapon(WeaponSet set) {
    weaponSet = set;
    DestroyWeapons();
    EquipHand(0, leftHand.get(), set.LeftWeaponType);
    EquipHand(1, rightHand.get(), set.RightWeaponType);
    // Ends a hold left over from the previous set. It must come before the gun test below, which
    // may start a new hold in the same routine slot.
    if (set.LeftWeaponType != WeaponType::TwoHanded && set.RightWeaponType != WeaponType::TwoHanded)
        StopHoldHand();
    // Only the right hand is tested for a gun. A gun with holdLeftHand draws the left handle to
    // its own leftHandPoint.
    if (rightWeapon && rightWeapon->useBullet) {
        hasGun = true;
        if (rightWeapon->holdLeftHand)
            StartHoldHand(handLeftControl.Handle.get(), rightWeapon->leftHandPoint.get());
    } else {
        hasGun = false;
    }
    // Raised last, when weapons, hasGun and holds are settled for the listeners.
    if (onWeaponsChanged) onWeaponsChanged.Invoke(this);
}

// Fills one hand. TwoHanded and None create nothing and mark the hand as unused; other kinds ask
// the registry for an object, which this fighter then owns. If that fails, the slot stays empty.
void Actor::EquipHand(int slot, Transform* hand, WeaponType type) {
    const bool left = slot == 0;
    ActorControlSet& handControl = left ? handLeftControl : handRightControl;
    ActorControlSet& otherHand = left ? handRightControl : handLeftControl;
    ActorControlSet& handEnd = left ? handEndLeftControl : handEndRightControl;
    if (type == WeaponType::TwoHanded) {
        SetHandUse(left, false);
        StartHoldHand(handControl.Handle.get(), otherHand.Handle.get());
        return;
    }
    if (type == WeaponType::None) {
        SetHandUse(left, false);
        return;
    }
    SetHandUse(left, true);
    GameObject* go = game::ResourceManager::CreateWeapon(type);
    if (!go) return;
    Weapon* weapon = go->GetComponent<Weapon>();
    if (!weapon) {
        engine::Debug::LogWarning("Actor " + name() + ": the template of weapon kind " +
                                  std::to_string(static_cast<int>(type)) + " has no Weapon");
        // The object belongs to the caller of CreateWeapon, so it must be destroyed here or it
        // would stay in the scene.
        engine::Object::Destroy(go);
        return;
    }
    go->SetActive(true);
    (left ? leftWeapon : rightWeapon) = weapon;
    weapons[static_cast<size_t>(slot)] = weapon;
    go->transform()->SetParent(hand, false);
    // The left hand's weapon is turned half a circle about z; the right hand's keeps the hand's
    // own direction.
    go->transform()->SetLocalPositionAndRotation(
        Vector3(0.f), left ? engine::Euler(0, 0, 180) : engine::QuatIdentity());
    weapon->SetOwner(this);

    platform::IkChainSolver* chain = handControl.PartIK.get();
    // A weapon with a fixed rotation sets the handle's angles and lets the chain turn its end,
    // with the hand end's IK on just for fixRotationDelay. Other weapons leave it on.
    if (weapon->fixRotation && useFixRotation) {
        if (handControl.Handle) handControl.Handle->SetLocalEulerAngles({200, 0, 0});
        if (chain) chain->endRotation = true;
        handEnd.SetIkEnabled(true);
        ActorControlSet* end = &handEnd;
        // The end control is a member of this fighter, so the delayed call first checks that the
        // fighter still exists before it uses the pointer.
        Ref<Actor> self(this);
        MonoBehaviourExtensions::DelayExecute(this, fixRotationDelay, [self, end] {
            if (self) end->SetIkEnabled(false);
        });
    } else {
        if (chain) chain->endRotation = false;
        handEnd.SetIkEnabled(true);
    }
    // Takes a snapshot of the fighter's handlers at this moment, so add them to onWeaponBroken
    // before equipping.
    weapon->onBroken.Assign(onWeaponBroken.Snapshot());
    if (onWeaponEquipped) onWeaponEquipped.Invoke(weapon);
}

// Equips from the fighter's own prefabs. A weapon modelled under each hand is looked up once,
// hidden and kept as a template; it gives the parent, position, rotation and scale, while the
// object itself comes from the prefab.
void Actor::EquipWeapons() {
    auto takeTemplate = [](Ref<GameObject>& slot, ActorControlSet& control) {
        if (slot || !control.Part) return;
        if (Weapon* w = control.Part->GetComponentInChildren<Weapon>(true)) {
            slot = w->gameObject();
            slot->SetActive(false);
        }
    };
    takeTemplate(leftWeaponTemplate, handLeftControl);
    takeTemplate(rightWeaponTemplate, handRightControl);
    DestroyWeapons();

    auto copy = [&](const Ref<GameObject>& templ, const engine::Prefab& prefab) -> Weapon* {
        // A hand with no modelled weapon stays empty.
        if (!templ || !prefab.valid()) return nullptr;
        Transform* t = templ->transform();
        GameObject* go = prefab.Instantiate(t->parent());
        if (!go) return nullptr;
        go->transform()->SetLocalPositionAndRotation(t->localPosition(), t->localRotation());
        go->transform()->SetLocalScale(t->localScale());
        go->SetActive(true);
        Weapon* w = go->GetComponent<Weapon>();
        // An object without a Weapon is destroyed, and the null returned leaves that hand empty.
        if (!w) engine::Object::Destroy(go);
        return w;
    };
    leftWeapon = copy(leftWeaponTemplate, leftWeaponPrefab);
    rightWeapon = copy(rightWeaponTemplate, rightWeaponPrefab);
    weapons = {leftWeapon, rightWeapon};
    for (bool left : {true, false}) {
        Weapon* w = (left ? leftWeapon : rightWeapon).get();
        if (!w) continue;
        w->SetOwner(this);
        if (onWeaponEquipped) onWeaponEquipped.Invoke(w);
        SetHandUse(left, true);
    }
}

// Shows one costume list in place of the last and adjusts the body parts beneath it; -1 means no
// costume. Going from 4 to 8 hides list 4, shows list 8, brings back chest and body and hides the
// head.
void Actor::SetCostume(int index) {
    auto setList = [this](int i, bool shown) {
        // Needed for the old index too, as an index beyond the sets is kept in costumeIndex.
        if (i < 0 || i >= static_cast<int>(costumeSets.size())) return;
        for (const auto& go : costumeSets[static_cast<size_t>(i)].list)
            SetShown(go, shown);
    };
    if (costumeIndex != -1) setList(costumeIndex, false);
    // An index beyond the sets shows no costume but is kept, so a retry asks for it again.
    if (index != -1 && (index < 0 || index >= static_cast<int>(costumeSets.size())))
        engine::Debug::LogWarning("Actor " + name() + ": no costume " + std::to_string(index));
    costumeIndex = index;
    if (index != -1) setList(index, true);

    // Starts from all parts shown, so whatever the previous costume hid comes back.
    bool chest = true, body = true, head = true;
    switch (index) {
        case 4:
            chest = body = false;
            break;
        case 6:
        case 7:
            chest = false;
            break;
        case 8:
            head = false;
            break;
        default:
            break;
    }
    SetShown(chestPart, chest);
    SetShown(bodyPart, body);
    SetShown(headPart, head);
}

void Actor::SetBodyMaterial(std::shared_ptr<engine::Material> material) {
    for (const auto& r : bodyParts)
        if (r) r->SetSharedMaterial(material);
    // The move comes last, since the renderers above still need the pointer.
    if (ragdoll) ragdoll->material = std::move(material);
}

// Makes the body hold still for the controls: no animation, collisions or physics. The added
// constraint stays until RemoveConstraint or ResetActor takes it off.
void Actor::FreezeForPosing() {
    SetAllIkEnabled(true);
    if (animator) animator->SetEnabled(false);
    SetBodyCollidersEnabled(false);
    SetKinematic(true);
    AddConstraint(engine::RigidbodyConstraints::FreezePositionY);
}

void Actor::SetWeaponCollidersEnabled(bool on) {
    for (const auto& w : weapons)
        if (w) w->SetCollidersEnabled(on);
}

void Actor::SetBodyCollidersEnabled(bool on) {
    for (const auto& c : colliders)
        if (c) c->SetEnabled(on);
}

void Actor::SetAllIkEnabled(bool on) {
    for (ActorControlSet* c : controls())
        c->SetIkEnabled(on);
}

// The hand and its end are always flagged together.
void Actor::SetHandUse(bool left, bool use) {
    (left ? handLeftControl : handRightControl).Use = use;
    (left ? handEndLeftControl : handEndRightControl).Use = use;
}

void Actor::AlignHandlesToParts() {
    for (ActorControlSet* c : controls())
        c->AlignHandleToPart();
}

// The fighter has a single routine slot for holding, shared by two-handed weapons and guns.
void Actor::StartHoldHand(Transform* holder, Transform* point) {
    MonoBehaviourExtensions::SafeStartCoroutine(this, holdHandRoutine_, HoldHand(holder, point));
}

void Actor::StopHoldHand() {
    MonoBehaviourExtensions::SafeStopCoroutine(this, holdHandRoutine_);
}

// The parameters are Refs, not raw pointers, so the loop notices when either object is destroyed
// during a wait. The position is copied each frame; the rotation is left alone.
engine::Routine Actor::HoldHand(Ref<Transform> holder, Ref<Transform> point) {
    // Ends once the point or the holding handle is gone (a replaced or dropped gun).
    while (holder && point) {
        holder->SetPosition(point->position());
        co_await engine::NextFrame();
    }
}

void Actor::SetModelLayer(const char* layer) {
    const int l = engine::LayerMask::NameToLayer(layer);
    // A negative number means that no such layer exists, and the model then keeps its layer.
    if (model && l >= 0) tarnwick::GameObjectExtensions::SetLayer(model->gameObject(), l, true);
}

// Changes just the given flag and leaves the others, as does RemoveConstraint.
void Actor::AddConstraint(engine::RigidbodyConstraints flag) {
    if (rigidBody) rigidBody->SetConstraints(rigidBody->constraints() | flag);
}

void Actor::RemoveConstraint(engine::RigidbodyConstraints flag) {
    if (rigidBody) rigidBody->SetConstraints(rigidBody->constraints() & ~flag);
}

void Actor::SetKinematic(bool on) {
    if (rigidBody) rigidBody->SetIsKinematic(on);
}

void Actor::LateUpdate() {
    // Without IK the controls were never initialised, and during a fight they must not pull the
    // body.
    if (!useIk || isFighting) return;
    // The neck is posed through the head and never updated on its own.
    for (ActorControlSet* c :
         {&bodyControl, &headControl, &handLeftControl, &handRightControl, &handEndLeftControl,
          &handEndRightControl, &footLeftControl, &footRightControl})
        c->UpdateControl();
}

}  // namespace fight
