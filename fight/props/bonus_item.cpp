#include "fight/props/bonus_item.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "fight/data/resource_manager.h"
#include "fight/props/rope.h"
#include "library/shell/object_manager.h"
#include "library/sound/sound_manager.h"

namespace fight {

using engine::GameObject;

void BonusItem::Awake() {
    model_ = transform()->Find(kModelName);
    if (!model_) {
        engine::Debug::LogWarning("BonusItem " + gameObject()->name() +
                                  ": no \"Model\" child; it can never be hit");
    } else {
        modelCollider_ = model_->gameObject()->GetComponentInChildren<engine::Collider>(true);
        if (!modelCollider_)
            engine::Debug::LogWarning("BonusItem " + gameObject()->name() +
                                      ": no collider under its model");
    }
    rope_ = GetComponentInChildren<Rope>(true);
}

void BonusItem::Start() {
    if (!rope_ || !model_) return;
    // The item becomes the rope's last link; a rope without links has nothing to hold it, and a
    // hinge to nothing would tie the item to the world.
    engine::Rigidbody* last = rope_->GetLastBody();
    auto* body = model_->gameObject()->GetComponent<engine::Rigidbody>();
    if (!last || !body) return;
    auto* hinge = model_->gameObject()->AddComponent<engine::HingeJoint>();
    hinge->SetConnectedBody(last);
    rope_->AddLink(body);
}

bool BonusItem::IsHit() const {
    return model_ && !model_->gameObject()->activeSelf();
}

void BonusItem::Hit() {
    if (!model_ || !model_->gameObject()->activeSelf()) return;
    model_->gameObject()->SetActive(false);
    tarnwick::SoundManager::PlayOneShot(kSound, kSoundVolume);

    const engine::Prefab& prefab = game::ResourceManager::GetGemEffect();
    if (prefab.valid()) {
        if (GameObject* effect = tarnwick::ObjectManager::Pull(prefab)) {
            const engine::Transform* at =
                modelCollider_ ? modelCollider_->transform() : model_.get();
            effect->transform()->SetPosition(at->position());
            effect->SetActive(true);
            // Returned by the pool's host, which outlives the stage this item belongs to.
            tarnwick::ObjectManager::ReservePush(effect, kEffectTime);
        }
    }
    onHit.Invoke();
}

void BonusItem::ResetBonusItem() {
    if (model_) model_->gameObject()->SetActive(true);
    if (rope_) rope_->ResetRope();
}

}  // namespace fight
