#pragma once
// A weapon held in a fighter's hand. It classifies what it touches: another fighter's weapon
// (a block that breaks both), a living fighter other than its owner (a hit, raised through
// onHit; the level controller kills on it), or a bonus item. Breakable weapons are cut into
// hidden fragments when they are made and burst into them when they break; special weapons
// (named "Special", or "Spaciel" as older content spells it) never break. A gun (useBullet)
// fires copies of its projectile; a cast weapon (needCast) holds the copy in the left hand
// until the fighter's cast routine throws it.
//
// Configure the fields inside the template's build: the weapon prepares itself when it wakes.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "fight/weapons/weapon_owner.h"

namespace fight {

class Bullet;

class Weapon : public engine::Behaviour, public engine::CollisionListener {
public:
    using HitEvent = engine::Event<WeaponOwner*, engine::Transform*, engine::Vector3>;

    // Configured.
    bool attackWeapon = true;
    bool useCluster = false;
    bool useBullet = false;
    // The hidden projectile child that gives the copies their pose, parent and scale, and the
    // template the copies are built from (the child is built from it too).
    engine::Ref<engine::GameObject> bulletPrefab;
    engine::Prefab bulletTemplate;
    engine::Ref<engine::GameObject> fireEffect;
    engine::Ref<engine::Transform> firePoint;
    float fireForce = 10.f;
    bool needCast = false;
    bool holdLeftHand = false;
    engine::Ref<engine::Transform> leftHandPoint;
    bool fixRotation = false;

    // A hit on a living fighter: (fighter, the touched collider's transform, contact point).
    HitEvent onHit;
    engine::Event<> onBroken;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void SetOwner(WeaponOwner* owner);
    void SetCollidersEnabled(bool on);
    void FireBullet();
    engine::GameObject* CreateBullet();
    engine::GameObject* LaunchBullet(engine::Vector3 force);
    // A special weapon never breaks. A gun has no mesh or fragments of its own: it is only
    // marked broken, its colliders go off and onBroken is raised.
    void Break();
    void Block(Weapon* other, engine::Vector3 point);
    void ShowBlockEffect(engine::Vector3 point);
    void RemoveRigidbody();
    // The weapon and all its children.
    void SetLayer(int layer);
    void DestroyBullet();
    void DestroyFragments();

    WeaponOwner* owner() const { return owner_.get(); }
    bool isHeld() const { return isHeld_; }
    bool isBroken() const { return isBroken_; }
    bool isSpecial() const { return isSpecial_; }
    engine::GameObject* bullet() const { return bullet_.get(); }
    engine::Transform* castPoint() const { return castPoint_.get(); }
    engine::Rigidbody* body() const { return body_.get(); }
    const std::vector<engine::Ref<engine::Collider>>& colliders() const { return colliders_; }
    engine::MeshRenderer* meshRenderer() const { return meshRenderer_.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& fragments() const { return fragments_; }

    // True when the owner is set and alive; a weapon without an owner counts as held by the dead.
    static bool OwnerAlive(const Weapon* weapon);

    static constexpr const char* kBreakSound = "breaking_weapon";
    static constexpr float kBreakVolume = 0.5f;
    static constexpr float kBulletLifetime = 2.f;
    static constexpr float kEffectTime = 2.f;

private:
    void PrepareGunCollider();

    engine::Ref<WeaponOwner> owner_;
    bool isHeld_ = false;
    bool isBroken_ = false;
    bool isSpecial_ = false;
    engine::Ref<engine::Rigidbody> body_;
    std::vector<engine::Ref<engine::Collider>> colliders_;
    engine::Ref<engine::MeshRenderer> meshRenderer_;
    std::vector<engine::Ref<engine::GameObject>> fragments_;
    engine::Ref<engine::GameObject> bullet_;
    engine::Ref<engine::Transform> castPoint_;
};

}  // namespace fight
