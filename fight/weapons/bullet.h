#pragma once
// A projectile fired by a gun. It hits a living fighter of the other side (found upwards from
// the body it touched), breaks another owner's weapon it meets (and bursts itself unless it is
// special), or knocks a bonus item off. A projectile whose shooter has died never kills.

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "fight/weapons/weapon_owner.h"

namespace fight {

class Bullet : public engine::Behaviour, public engine::CollisionListener {
public:
    static constexpr float kMass = 10000.f;

    engine::Event<WeaponOwner*, engine::Transform*, engine::Vector3> onHit;

    void Setup(WeaponOwner* owner, bool isSpecial);
    void Break();
    void OnCollisionEnter(const engine::Collision& collision) override;

    WeaponOwner* owner() const { return owner_.get(); }
    bool isSpecial() const { return isSpecial_; }
    bool isBroken() const { return isBroken_; }
    const std::vector<engine::Ref<engine::GameObject>>& fragments() const { return fragments_; }

private:
    engine::Ref<WeaponOwner> owner_;
    bool isSpecial_ = false;
    bool isBroken_ = false;
    engine::Ref<engine::MeshRenderer> meshRenderer_;
    std::vector<engine::Ref<engine::GameObject>> fragments_;
};

}  // namespace fight
