/*
 * Cuts a mesh into pieces ahead of time and, on a break, lets them loose as separate physics
 * bodies. The functions share no state: the caller keeps the vector that PrepareFragments returns
 * and hands it to the other two. BurstFragments has to run before IgnoreBetweenFragments, because
 * the burst is what makes sure that each live piece has a mesh collider.
 */
#include "fight/weapons/weapon_fragments.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/fracture/mesh_fracture.h"

namespace fight {

using engine::GameObject;
using engine::Ref;

std::vector<Ref<GameObject>> PrepareFragments(GameObject* meshObject, bool cluster) {
    // A null object gives an empty vector, which the other two functions take as nothing to do.
    if (!meshObject) return {};
    auto* fracture = meshObject->GetOrAddComponent<platform::MeshFracture>();
    fracture->SetClusterMode(cluster);
    std::vector<Ref<GameObject>> fragments = fracture->FractureNow();
    for (const auto& f : fragments)
        if (f) f->SetActive(false);
    return fragments;
}

void BurstFragments(const std::vector<Ref<GameObject>>& fragments) {
    std::vector<engine::MeshCollider*> colliders;
    colliders.reserve(fragments.size());
    for (const auto& ref : fragments) {
        GameObject* f = ref.get();
        // A piece that is gone or already marked for destruction gets no body and no entry in
        // `colliders`.
        if (!f || f->destroyRequested()) continue;
        // Detached from the weapon, so that hiding or destroying the weapon does not take the
        // piece along.
        f->transform()->SetParent(nullptr, true);
        f->SetActive(true);
        auto* body = f->GetOrAddComponent<engine::Rigidbody>();
        body->AddForce(engine::Random::insideUnitSphere() * 1.f, engine::ForceMode::Impulse);
        auto* collider = f->GetOrAddComponent<engine::MeshCollider>();
        collider->SetConvex(true);
        engine::Object::Destroy(f, engine::Random::Range(3.f, 4.f));
        colliders.push_back(collider);
    }
    // The pieces of one burst are cut from one mesh and start face to face: left to collide,
    // they would test every neighbour's hull each step for as long as they fly. They still
    // fall and bounce off everything else.
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            engine::Physics::IgnoreCollision(colliders[i], colliders[j]);
}

void IgnoreBetweenFragments(const std::vector<Ref<GameObject>>& a,
                            const std::vector<Ref<GameObject>>& b) {
    std::vector<engine::MeshCollider*> others;
    others.reserve(b.size());
    for (const auto& f : b) {
        // Pieces without a mesh collider are left out on both sides; 5 colliders in `a` and 4 in
        // `b` make 20 ignored pairs.
        if (auto* c = f ? f->GetComponent<engine::MeshCollider>() : nullptr) others.push_back(c);
    }
    if (others.empty()) return;
    for (const auto& f : a) {
        auto* mine = f ? f->GetComponent<engine::MeshCollider>() : nullptr;
        if (!mine) continue;
        for (engine::MeshCollider* other : others)
            engine::Physics::IgnoreCollision(mine, other);
    }
}

}  // namespace fight
