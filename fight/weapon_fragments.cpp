/*
 * PrepareFragments cuts a mesh object into hidden pieces ahead of time, and BurstFragments later
 * takes the same list, shows the pieces and pushes them apart. A null object gives an empty list,
 * which bursts into nothing.
 */
#include "fight/weapon_fragments.h"

#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "platform/fracture/mesh_fracture.h"

namespace fight {

using engine::GameObject;
using engine::Ref;

std::vector<Ref<GameObject>> PrepareFragments(GameObject* meshObject, bool cluster) {
    if (!meshObject) return {};
    auto* fracture = meshObject->GetOrAddComponent<platform::MeshFracture>();
    fracture->SetClusterMode(cluster);
    std::vector<Ref<GameObject>> fragments = fracture->FractureNow();
    for (const auto& f : fragments)
        if (f) f->SetActive(false);
    return fragments;
}

void BurstFragments(const std::vector<Ref<GameObject>>& fragments) {
    for (const auto& ref : fragments) {
        GameObject* f = ref.get();
        if (!f || f->destroyRequested()) continue;
        // Detached in place, so that the pieces no longer depend on the object they were cut from.
        f->transform()->SetParent(nullptr, true);
        f->SetActive(true);
        auto* body = f->GetOrAddComponent<engine::Rigidbody>();
        body->AddForce(engine::Random::insideUnitSphere() * 1.f, engine::ForceMode::Impulse);
        auto* collider = f->GetOrAddComponent<engine::MeshCollider>();
        collider->SetConvex(true);
        // The random delay keeps the pieces from vanishing all at once.
        engine::Object::Destroy(f, engine::Random::Range(3.f, 4.f));
    }
}

}  // namespace fight
