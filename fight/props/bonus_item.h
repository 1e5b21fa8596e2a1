#pragma once
// A target of the bonus stages, usually hanging from a rope: weapons and projectiles knock it
// off (its "Model" child hides), and the reward counts the items hit. An item is hit exactly
// when its model is not shown; a second hit on a hidden model does nothing.

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "fight/props/rope.h"

namespace fight {

class BonusItem : public engine::Behaviour {
public:
    static constexpr const char* kModelName = "Model";
    static constexpr const char* kSound = "Bonus_Item";
    static constexpr float kSoundVolume = 0.5f;
    static constexpr float kEffectTime = 2.f;

    engine::Event<> onHit;

    void Awake() override;
    void Start() override;

    void Hit();
    void ResetBonusItem();
    // An item without a model is never hit.
    bool IsHit() const;

    engine::Transform* model() const { return model_.get(); }
    engine::Collider* modelCollider() const { return modelCollider_.get(); }
    Rope* rope() const { return rope_.get(); }

private:
    engine::Ref<engine::Transform> model_;
    engine::Ref<engine::Collider> modelCollider_;
    engine::Ref<Rope> rope_;
};

}  // namespace fight
