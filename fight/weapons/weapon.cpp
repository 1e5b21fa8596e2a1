/*
 * Runs a weapon from waking to breaking or firing. Awake collects the colliders and cuts the
 * fragments, and SetOwner ties the weapon to a fighter and leaves the colliders off until a caller
 * turns them on. Contacts then go through OnCollisionEnter, which blocks, reports a hit or strikes
 * a bonus item. For guns, FireBullet makes a copy of the projectile if there is none and
 * LaunchBullet sends it off, with its hits coming back through this weapon's onHit.
 */
#include "fight/weapons/weapon.h"

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "fight/data/resource_manager.h"
#include "fight/props/bonus_item.h"
#include "fight/weapons/bullet.h"
#include "fight/weapons/weapon_fragments.h"
#include "library/shell/object_manager.h"
#include "library/sound/sound_manager.h"

namespace fight {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

void SetLayerRecursively(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (Transform* child : go->transform()->children())
        SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace

bool Weapon::OwnerAlive(const Weapon* weapon) {
    return weapon && weapon->owner_ && weapon->owner_->isAlive();
}

void Weapon::Awake() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    // Frozen on every axis, so that contacts do not push the weapon out of the hand.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    body_ = body;

    // Collected before the fragments are cut, so the list holds the weapon's own colliders and not
    // those of its pieces.
    colliders_.clear();
    for (Collider* c : GetComponentsInChildren<Collider>(true))
        colliders_.emplace_back(c);

    if (useBullet) {
        // Hidden before the mesh search in PrepareGunCollider, which does not ask for inactive
        // children, so that the projectile's mesh is not taken for the gun's.
        if (bulletPrefab) bulletPrefab->SetActive(false);
        PrepareGunCollider();
    }

    const std::string& n = gameObject()->name();
    if (n.find("Spaciel") != std::string::npos) {
        isSpecial_ = true;
        return;
    }
    isSpecial_ = n.find("Special") != std::string::npos;
    // Special weapons and guns keep an empty fragment list and no meshRenderer_; Break and Block
    // cope with both.
    if (isSpecial_ || useBullet) return;

    meshRenderer_ = GetComponentInChildren<engine::MeshRenderer>(true);
    if (!meshRenderer_) {
        engine::Debug::LogWarning("Weapon " + n + ": no mesh to break into fragments");
        return;
    }
    fragments_ = PrepareFragments(meshRenderer_->gameObject(), useCluster);
}

// Replaces the collected list with one convex collider shaped like the gun, preferring a skinned
// mesh to a plain one. Without a mesh the list stays empty, and switching the colliders does
// nothing.
void Weapon::PrepareGunCollider() {
    std::shared_ptr<engine::Mesh> mesh;
    GameObject* holder = nullptr;
    if (auto* skinned = GetComponentInChildren<engine::SkinnedMeshRenderer>(); skinned) {
        mesh = skinned->sharedMesh();
        holder = skinned->gameObject();
    } else {
        auto* filter = GetComponentInChildren<engine::MeshFilter>();
        auto* renderer = GetComponentInChildren<engine::MeshRenderer>();
        if (filter) mesh = filter->sharedMesh();
        holder = renderer ? renderer->gameObject() : (filter ? filter->gameObject() : nullptr);
    }
    colliders_.clear();
    if (!mesh || !holder) {
        engine::Debug::LogWarning("Weapon " + gameObject()->name() +
                                  ": a gun without a mesh gets no collider");
        return;
    }
    auto* collider = holder->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(mesh);
    collider->SetConvex(true);
    colliders_.emplace_back(collider);
}

void Weapon::SetOwner(WeaponOwner* owner) {
    owner_ = owner;
    isHeld_ = true;
    isBroken_ = false;
    if (owner) {
        // Each body collider is paired with each weapon collider, so that a swing does not strike
        // its own fighter: 12 on the body and 2 on the weapon make 24 pairs.
        for (Collider* mine : owner->BodyColliders())
            for (const auto& c : colliders_)
                if (mine && c) engine::Physics::IgnoreCollision(mine, c.get());
    }
    SetCollidersEnabled(false);
    if (fireEffect) fireEffect->SetActive(false);
}

void Weapon::SetCollidersEnabled(bool on) {
    for (const auto& c : colliders_)
        if (c) c->SetEnabled(on);
}

void Weapon::OnCollisionEnter(const engine::Collision& collision) {
    // A weapon that has broken is out of the fight; contacts arrive one by one after the step,
    // so the second sword of a block hears of it after both broke.
    if (isBroken_ || !OwnerAlive(this) || !collision.collider) return;
    Collider* other = collision.collider;
    const Vector3 point = collision.GetContact(0).point;

    // A collider of a weapon is a weapon, never the fighter that holds it.
    if (Weapon* weapon = other->GetComponentInParent<Weapon>()) {
        // A dead fighter's weapon is passed through by an ordinary weapon, but a special one still
        // breaks it. The test of the other's isBroken_ is needed because Break does not make it
        // itself.
        if (weapon->owner_ != owner_ && (OwnerAlive(weapon) || isSpecial_) && !weapon->isBroken_)
            Block(weapon, point);
        return;
    }
    if (WeaponOwner* fighter = other->GetComponentInParent<WeaponOwner>()) {
        // The touched collider's transform goes along, so subscribers learn which part of the
        // fighter was struck.
        if (fighter != owner_.get() && fighter->isAlive())
            onHit.Invoke(fighter, other->transform(), point);
        return;
    }
    if (BonusItem* item = other->GetComponentInParent<BonusItem>()) item->Hit();
}

void Weapon::Block(Weapon* other, Vector3 point) {
    if (isBroken_) return;
    ShowBlockEffect(point);
    tarnwick::SoundManager::PlayOneShot(kBreakSound, kBreakVolume);
    // Returns at once for a special weapon, which stays whole and can go on to block again while
    // the other one breaks.
    Break();
    if (other) {
        other->Break();
        // Comes after both bursts, because BurstFragments is what makes sure the live pieces have
        // mesh colliders.
        IgnoreBetweenFragments(fragments_, other->fragments_);
    }
}

void Weapon::ShowBlockEffect(Vector3 point) {
    const engine::Prefab& prefab = game::ResourceManager::GetBlockEffect();
    if (!prefab.valid()) return;
    GameObject* effect = tarnwick::ObjectManager::Pull(prefab);
    if (!effect) return;
    // Placed before it is shown, so that a pooled effect does not flash up where it was last used.
    effect->transform()->SetPosition(point);
    effect->SetActive(true);
    // Back to the pool from the pool's own host: a weapon destroyed meanwhile would lose it.
    tarnwick::ObjectManager::ReservePush(effect, kEffectTime);
}

// Callers test isBroken_ first: a second call would burst the pieces and raise onBroken again. The
// flags are set before the owner and the subscribers are called, so both find the weapon already
// broken.
void Weapon::Break() {
    if (isSpecial_) return;
    isHeld_ = false;
    isBroken_ = true;
    if (meshRenderer_) meshRenderer_->SetEnabled(false);
    SetCollidersEnabled(false);
    BurstFragments(fragments_);
    if (owner_) owner_->SwingRemainingWeapons();
    onBroken.Invoke();
}

void Weapon::FireBullet() {
    if (!useBullet) return;
    // A copy that already exists, such as one held in the left hand, is launched instead of a new
    // one.
    if (!bullet_) CreateBullet();
    if (!bullet_) return;
    if (fireEffect) fireEffect->SetActive(true);
    Vector3 force = (firePoint ? firePoint->forward() : transform()->forward()) * fireForce;
    // With a fireForce of 10 the player's projectile gets 30.
    if (owner_ && owner_->IsPlayer()) force *= 3.f;
    LaunchBullet(force);
}

GameObject* Weapon::CreateBullet() {
    if (!bulletPrefab || !bulletTemplate.valid()) {
        engine::Debug::LogWarning("Weapon " + gameObject()->name() + ": no projectile to fire");
        return nullptr;
    }
    Transform* model = bulletPrefab->transform();
    Vector3 at = model->position();
    // The fight runs in the x-y plane, so the copy starts at depth 0 whatever the pose of the
    // model.
    at.z = 0;
    GameObject* copy = bulletTemplate.Instantiate(at, model->rotation(), model->parent());
    if (!copy) return nullptr;
    // The copy still shares the model's parent here, so the same local scale gives the same size.
    // Detaching comes afterwards and keeps the world pose.
    copy->transform()->SetLocalScale(model->localScale());
    copy->transform()->SetParent(nullptr, true);
    if (needCast && leftHandPoint) copy->transform()->SetParent(leftHandPoint.get(), true);

    const int layer = engine::LayerMask::NameToLayer("Bullet");
    if (layer >= 0) SetLayerRecursively(copy, layer);
    copy->SetActive(true);

    if (!copy->GetComponentInChildren<engine::MeshCollider>(true)) {
        auto* collider = copy->AddComponent<engine::MeshCollider>();
        collider->SetConvex(true);
        if (owner_)
            for (Collider* mine : owner_->BodyColliders())
                if (mine) engine::Physics::IgnoreCollision(mine, collider);
    }
    if (!copy->GetComponent<engine::Rigidbody>()) {
        auto* body = copy->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Kinematic until LaunchBullet, so that a copy waiting in the hand follows it instead of
        // being moved by forces.
        body->SetIsKinematic(true);
    }
    Bullet* b = copy->GetComponent<Bullet>();
    if (!b) {
        b = copy->AddComponent<Bullet>();
        // The projectile reports its hits through the weapon's own subscribers.
        Ref<Weapon> self(this);
        // Holds a Ref and tests it, because a projectile in flight can outlast the weapon that
        // fired it.
        b->onHit.Add([self](WeaponOwner* fighter, Transform* t, Vector3 p) {
            if (self) self->onHit.Invoke(fighter, t, p);
        });
        b->Setup(owner_.get(), isSpecial_);
    }
    bullet_ = copy;

    // Made once, with the first copy, at the left hand's position of that moment; as a child of
    // the weapon it moves with the weapon and not with the hand.
    if (needCast && !castPoint_ && leftHandPoint) {
        GameObject* cast = GameObject::Create("CastPoint", transform());
        cast->transform()->SetPosition(leftHandPoint->position());
        castPoint_ = cast->transform();
    }
    return copy;
}

GameObject* Weapon::LaunchBullet(Vector3 force) {
    GameObject* b = bullet_.get();
    if (!b) return nullptr;
    if (needCast) b->transform()->SetParent(nullptr, true);
    if (auto* body = b->GetComponent<engine::Rigidbody>()) {
        // A kinematic body ignores forces, so this has to come before the push. VelocityChange
        // leaves mass out, so the large Bullet::kMass does not slow the shot: a force of (8, 2, 1)
        // adds a velocity of (8, 2, 0).
        body->SetIsKinematic(false);
        body->AddForce({force.x, force.y, 0}, engine::ForceMode::VelocityChange);
    }
    // The lifetime counts from the launch, so a copy held in the hand does not use it up.
    engine::Object::Destroy(b, kBulletLifetime);
    return b;
}

void Weapon::RemoveRigidbody() {
    if (body_) engine::Object::Destroy(body_.get());
    body_ = nullptr;
}

void Weapon::SetLayer(int layer) {
    SetLayerRecursively(gameObject(), layer);
}

void Weapon::DestroyBullet() {
    if (bullet_) engine::Object::Destroy(bullet_.get());
    bullet_ = nullptr;
}

void Weapon::DestroyFragments() {
    // Burst pieces have left the weapon's hierarchy and would not go with it, so they are
    // destroyed one by one.
    for (const auto& f : fragments_)
        if (f) engine::Object::Destroy(f.get());
    fragments_.clear();
}

}  // namespace fight
