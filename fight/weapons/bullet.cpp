#include "fight/weapons/bullet.h"

#include "fight/props/bonus_item.h"
#include "fight/weapons/weapon.h"
#include "fight/weapons/weapon_fragments.h"
#include "library/sound/sound_manager.h"

namespace fight {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void Bullet::Setup(WeaponOwner* owner, bool isSpecial) {
    owner_ = owner;
    isSpecial_ = isSpecial;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetMass(kMass);
    if (isSpecial) return;
    meshRenderer_ = GetComponentInChildren<engine::MeshRenderer>(true);
    if (meshRenderer_) fragments_ = PrepareFragments(meshRenderer_->gameObject(), false);
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    if (isBroken_ || !collision.collider) return;
    const Vector3 point = collision.GetContact(0).point;

    // Upwards from the body that was touched, the nearest weapon or fighter decides: a fighter's
    // bones have bodies of their own below the fighter, and a held weapon lies below it too.
    GameObject* start =
        collision.rigidbody ? collision.rigidbody->gameObject() : collision.collider->gameObject();
    for (Transform* t = start->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (Weapon* weapon = go->GetComponent<Weapon>()) {
            if (weapon->owner() != owner_.get() && !weapon->isBroken()) {
                weapon->ShowBlockEffect(point);
                tarnwick::SoundManager::PlayOneShot(Weapon::kBreakSound, Weapon::kBreakVolume);
                weapon->Break();
                if (!isSpecial_) Break();
            }
            return;
        }
        if (WeaponOwner* fighter = go->GetComponent<WeaponOwner>()) {
            // Only the other side's living fighter, and only while the shooter lives.
            if (fighter != owner_.get() && fighter->isAlive() && owner_ && owner_->isAlive())
                onHit.Invoke(fighter, collision.collider->transform(), point);
            return;
        }
    }
    if (BonusItem* item = collision.collider->GetComponentInParent<BonusItem>()) item->Hit();
}

void Bullet::Break() {
    isBroken_ = true;
    if (meshRenderer_) meshRenderer_->SetEnabled(false);
    BurstFragments(fragments_);
}

}  // namespace fight
