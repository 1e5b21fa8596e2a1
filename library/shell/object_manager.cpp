/*
 * Keeps spare objects in a static map from name to holder and list; Pull takes from the front and
 * Push appends at the back. An object's name is its only link to its pool, so one renamed while in
 * use goes back to a different pool. Objects handed out are not tracked.
 */
#include "library/shell/object_manager.h"

#include <algorithm>

#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

using engine::GameObject;
using engine::Ref;

void ObjectManager::Awake() {
    if (!RegisterInstance(this)) return;
    objectPool_.clear();
}

void ObjectManager::OnDestroy() {
    // Only the live pool empties the shared map; a duplicate going away leaves it alone.
    if (Instance() == this) objectPool_.clear();
    ClearInstance(this);
}

InstanceSet* ObjectManager::EnsureSet(const std::string& name) {
    ObjectManager* self = Instance();
    if (!self) return nullptr;
    auto it = objectPool_.find(name);
    // An entry whose holder has been destroyed gets a new holder and an empty list. The returned
    // pointer survives later insertions into the map, but not a clear.
    if (it != objectPool_.end() && it->second.Parent) return &it->second;
    GameObject* holder = GameObject::Create(name);
    holder->transform()->SetParent(self->transform(), true);
    InstanceSet& set = objectPool_[name];
    set.Parent = holder->transform();
    set.Instaces.clear();
    return &set;
}

void ObjectManager::NewPrefab(const engine::Prefab& prefab, int instanceNum) {
    InstanceSet* set = EnsureSet(prefab.name());
    if (!set) return;
    for (int i = 0; i < instanceNum; ++i) {
        GameObject* copy = prefab.Instantiate(nullptr);
        if (!copy) return;
        // Push finds the set by the object's name, so the copy must carry the template's name
        // exactly.
        copy->SetName(prefab.name());
        copy->transform()->SetParent(set->Parent.get(), true);
        set->Instaces.emplace_back(copy);
        copy->SetActive(false);
    }
}

GameObject* ObjectManager::Pull(const engine::Prefab& prefab) {
    if (!Instance()) return nullptr;
    auto it = objectPool_.find(prefab.name());
    if (it == objectPool_.end() || !it->second.Parent) {
        // The first pull of a name makes two copies: one to hand out and one left spare.
        NewPrefab(prefab, 2);
        it = objectPool_.find(prefab.name());
    }
    auto& list = it->second.Instaces;
    // Copies destroyed by someone else while spare are dropped rather than handed out.
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Ref<GameObject>& r) { return !r; }),
        list.end());
    // NewPrefab appends to the very vector that list refers to, so the next test sees the new
    // copy; if it is still empty, instantiation failed.
    if (list.empty()) NewPrefab(prefab, 1);
    if (list.empty()) return nullptr;
    GameObject* go = list.front().get();
    list.erase(list.begin());
    go->SetActive(false);
    return go;
}

void ObjectManager::Push(GameObject* instance) {
    if (!instance || !Instance()) return;
    InstanceSet* set = EnsureSet(instance->name());
    if (!set) return;
    for (const auto& r : set->Instaces) {
        // A second push of a spare object is ignored; listed twice, it could be handed to two
        // callers.
        if (r == instance) return;
    }
    set->Instaces.emplace_back(instance);
    instance->transform()->SetParent(set->Parent.get(), true);
    instance->SetActive(false);
}

void ObjectManager::PushList(std::vector<GameObject*>& instanceList) {
    for (GameObject* go : instanceList)
        Push(go);
    instanceList.clear();
}

void ObjectManager::ReservePush(GameObject* instance, float time, bool useRealTime) {
    ObjectManager* self = Instance();
    if (!self || !instance) return;
    // A weak reference, so an object destroyed during the delay is skipped instead of being pushed
    // through a dangling pointer.
    Ref<GameObject> ref(instance);
    MonoBehaviourExtensions::DelayExecute(
        self, time,
        [ref] {
            if (ref) Push(ref.get());
        },
        useRealTime);
}

}  // namespace tarnwick
