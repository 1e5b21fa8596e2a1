/*
 * Builds an object from a template: creates it under the parent, runs the build function on it,
 * applies the world pose if one was given, and then finishes construction.
 */
#include "engine/core/prefab.h"

#include "engine/core/log.h"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const {
    return Make(parent, nullptr, nullptr);
}

GameObject* Prefab::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    return Make(parent, &position, &rotation);
}

GameObject* Prefab::Make(Transform* parent, const Vector3* position,
                         const Quaternion* rotation) const {
    if (!build_) {
        Debug::LogError("Instantiate: the template '" + name_ + "' is empty");
        return nullptr;
    }
    GameObject* go = GameObject::CreateInternal(name_ + "(Clone)", parent, true);
    // Watches the object through the build and FinishConstruction; if either destroys it, the
    // caller gets null.
    Ref<GameObject> ref(go);
    build_(*go);
    if (!ref) return nullptr;
    if (position) go->transform()->SetPositionAndRotation(*position, *rotation);
    go->FinishConstruction();
    return ref.get();
}

}  // namespace engine
