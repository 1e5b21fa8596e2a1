/*
 * Implements the typed side of GameObject: adding components and looking them up on an object,
 * down its subtree or up its parents. Lookups match with dynamic_cast, so T may be a base class,
 * and they ignore whether a component is enabled. The downward searches share CollectInChildren,
 * and Component's versions forward to its object.
 */
#pragma once
// Template members of GameObject and Component (included by game_object.h).

#include "engine/core/transform.h"

namespace engine {

// A transform type replaces the existing transform, since an object has exactly one; other types
// are appended through Attach. That route can return null when Awake or OnEnable destroys the
// component.
template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto t = std::make_unique<T>();
        T* raw = t.get();
        ReplaceTransform(std::move(t));
        return raw;
    } else {
        return static_cast<T*>(Attach(std::make_unique<T>(), detail::CallbackMask<T>()));
    }
}

template <class T>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name), parent);
    // Create has already made a plain Transform, so the swap is needed just for other types.
    if constexpr (!std::is_same_v<T, Transform>) go->AddComponent<T>();
    return go;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    // Cutting the whole subtree loses nothing: below an inactive object nothing is active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        // With firstOnly, out must start empty, because any entry in it counts as the match and
        // ends the search.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Skips this object but keeps climbing, as an inactive child can have an active parent.
        // The search starts at the object itself.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

// These forwarders need gameObject_, which is set after the component is constructed, so a
// component's constructor cannot use them; Awake can.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
