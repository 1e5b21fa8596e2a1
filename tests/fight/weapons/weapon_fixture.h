#pragma once
// A small fight scene for weapon, projectile and bonus-item tests: the library's pool and sound
// manager, a registry with counted block and gem effects, fighters that stand in for the fighter
// (alive or dead, player or enemy, bones with colliders) and weapon templates built the way
// content builds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "fight/data/resource_manager.h"
#include "fight/props/bonus_item.h"
#include "fight/weapons/bullet.h"
#include "fight/weapons/weapon.h"
#include "fight/weapons/weapon_owner.h"
#include "library/shell/object_manager.h"
#include "library/sound/sound_manager_builder.h"

namespace fixture {

// Stands in for the fighter: a root with a body collider and one bone below it that has a body
// of its own (as a ragdoll bone does), and a hand that holds weapons.
class FakeFighter : public fight::WeaponOwner {
public:
    bool alive = true;
    bool player = false;
    int swings = 0;

    bool isAlive() const override { return alive; }
    bool IsPlayer() const override { return player; }
    std::vector<engine::Collider*> BodyColliders() const override {
        std::vector<engine::Collider*> out;
        for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
            if (!c->GetComponentInParent<fight::Weapon>(true)) out.push_back(c);
        return out;
    }
    void SwingRemainingWeapons() override { ++swings; }

    engine::Transform* bone() const { return transform()->Find("Bone"); }
    engine::Transform* hand() const { return transform()->Find("Hand"); }
};

class WeaponScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.time().fixedDeltaTime = 0.01f;
        engine::Physics::SetGravity(engine::Vector3(0.f));
        engine::GameObject* library = engine::GameObject::Create("Library");
        library->AddComponent<tarnwick::ObjectManager>();
        tarnwick::BuildSoundManager(*library);
        registry_ =
            engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
        registry_->blockEffectPrefab = engine::Prefab("BlockEffect", [](engine::GameObject&) {});
        registry_->gemEffectPrefab = engine::Prefab("GemEffect", [](engine::GameObject&) {});
        engine_.Step(0.01f);  // the sound manager loads its clips
        backend_.ClearRecords();
    }

    void Frames(int n, float dt = 0.01f) { engine_.Run(n, dt); }
    void Seconds(float s, float dt = 0.01f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

    FakeFighter* Fighter(const std::string& name, engine::Vector3 at, bool alive = true,
                         bool player = false) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->SetActive(false);
        root->transform()->SetPosition(at);
        root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        root->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 1.6f, 0.4f});
        engine::GameObject* bone = engine::GameObject::Create("Bone", root->transform());
        bone->transform()->SetLocalPosition({0, 1, 0});
        bone->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        bone->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        engine::GameObject::Create("Hand", root->transform())
            ->transform()
            ->SetLocalPosition({0.5f, 1, 0});
        auto* f = root->AddComponent<FakeFighter>();
        f->alive = alive;
        f->player = player;
        root->SetActive(true);
        return f;
    }

    // A sword: a thin box blade, its grip at the object's origin.
    static engine::Prefab SwordTemplate(const std::string& name = "Sword") {
        return engine::Prefab(name, [](engine::GameObject& go) {
            engine::GameObject* model = engine::GameObject::Create("Model", go.transform());
            model->transform()->SetLocalPosition({0, 0.5f, 0});
            model->AddComponent<engine::MeshFilter>()->SetSharedMesh(
                engine::PrimitiveMesh::Box({0.1f, 1, 0.03f}));
            model->AddComponent<engine::MeshRenderer>();
            model->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 1, 0.03f});
            go.AddComponent<fight::Weapon>();
        });
    }

    // A pistol whose fire point looks along `forward`, with a projectile child.
    static engine::Prefab GunTemplate(engine::Vector3 forward, bool cast = false,
                                      const std::string& name = "Pistol") {
        return engine::Prefab(name, [forward, cast](engine::GameObject& go) {
            engine::GameObject* model = engine::GameObject::Create("Model", go.transform());
            model->AddComponent<engine::MeshFilter>()->SetSharedMesh(
                engine::PrimitiveMesh::Box({0.3f, 0.15f, 0.05f}));
            model->AddComponent<engine::MeshRenderer>();
            engine::GameObject* muzzle = engine::GameObject::Create("FirePoint", go.transform());
            muzzle->transform()->SetLocalPosition({0.2f, 0.05f, 0});
            muzzle->transform()->SetForward(forward);
            engine::Prefab projectile("Projectile", [](engine::GameObject& p) {
                p.AddComponent<engine::MeshFilter>()->SetSharedMesh(
                    engine::PrimitiveMesh::Box({0.1f, 0.04f, 0.04f}));
                p.AddComponent<engine::MeshRenderer>();
            });
            engine::GameObject* child = projectile.Instantiate(muzzle->transform());
            auto* w = go.AddComponent<fight::Weapon>();
            w->useBullet = true;
            w->needCast = cast;
            w->bulletPrefab = child;
            w->bulletTemplate = projectile;
            w->firePoint = muzzle->transform();
            engine::GameObject* fire = engine::GameObject::Create("FireEffect", go.transform());
            w->fireEffect = fire;
            if (cast) {
                engine::GameObject* hand = engine::GameObject::Create("LeftHand", go.transform());
                hand->transform()->SetLocalPosition({-0.2f, 0, 0});
                w->leftHandPoint = hand->transform();
            }
        });
    }

    // A weapon from `prefab` in the fighter's hand, owned by it.
    static fight::Weapon* Equip(const engine::Prefab& prefab, FakeFighter* owner) {
        engine::Transform* parent = owner ? owner->hand() : nullptr;
        auto* w = engine::Instantiate<fight::Weapon>(prefab, parent);
        if (owner) w->SetOwner(owner);
        return w;
    }

    // What `self` hears when `other` touches it, with one contact point.
    static engine::Collision Touch(engine::Collider* other, engine::Vector3 point = {1, 1, 0}) {
        engine::Collision c;
        c.collider = other;
        c.rigidbody = other->attachedRigidbody();
        c.transform = other->transform();
        c.gameObject = other->gameObject();
        c.contacts.push_back({point, {0, 0, 0}, 0, nullptr, other});
        return c;
    }
    static engine::Collider* ColliderOf(fight::Weapon* w) { return w->colliders().front().get(); }

    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& s : backend_.sounds())
            if (s.clip == clip) ++n;
        return n;
    }
    // Spare copies of an effect waiting in the pool.
    static int Spare(const std::string& name) {
        auto& pool = tarnwick::ObjectManager::objectPool();
        auto it = pool.find(name);
        if (it == pool.end()) return 0;
        int n = 0;
        for (const auto& r : it->second.Instaces)
            n += r ? 1 : 0;
        return n;
    }

    engine::Engine engine_;
    engine::HeadlessBackend& backend_ = engine::HeadlessBackend::Install(engine_);
    game::ResourceManager* registry_ = nullptr;
};

}  // namespace fixture
