/*
 * Stores components in a nested map, first by type and then by object name, and drops an entry
 * once its object is gone or about to go. The header's templates look up through Find and store
 * through Register, so a stale entry met on lookup leads to a new object.
 */
#include "sdk/android/native_proxy_utility.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace qxsdk {

NativeProxyUtility::Registry& NativeProxyUtility::registry() {
    static auto* registry = new Registry();
    return *registry;
}

engine::GameObject* NativeProxyUtility::NativeProxyParent() {
    // An emptied reference is handled like first use: a new parent is made.
    if (!parent_) {
        engine::GameObject* go = engine::GameObject::Create(NativeProxyParentName);
        engine::DontDestroyOnLoad(go);
        go->transform()->SetPosition({0, 0, 0});
        parent_ = go;
    }
    return parent_.get();
}

engine::GameObject* NativeProxyUtility::NewProxyObject(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, NativeProxyParent()->transform());
    go->SetActive(false);
    go->transform()->SetLocalPosition({0, 0, 0});
    return go;
}

void NativeProxyUtility::Register(std::type_index type, const std::string& name,
                                  engine::Component* c) {
    // A second registration under the same type and name replaces the entry; the earlier object is
    // left alone.
    registry()[type][name] = c;
}

engine::Component* NativeProxyUtility::Find(std::type_index type, const std::string& name) {
    auto byType = registry().find(type);
    if (byType == registry().end()) return nullptr;
    auto it = byType->second.find(name);
    if (it == byType->second.end()) return nullptr;
    engine::Component* c = it->second.get();
    // A requested destruction counts as gone even while the pointer still resolves.
    if (!c || c->destroyRequested() || c->gameObject()->destroyRequested()) {
        // Its object was destroyed: the proxy is gone and is made anew on request.
        byType->second.erase(it);
        return nullptr;
    }
    return c;
}

bool NativeProxyUtility::Remove(std::type_index type, const std::string& name) {
    auto byType = registry().find(type);
    if (byType == registry().end()) return false;
    auto it = byType->second.find(name);
    if (it == byType->second.end()) return false;
    engine::Component* c = it->second.get();
    // Erased before the checks, so a stale entry is unregistered even when the answer is false.
    byType->second.erase(it);
    if (!c || c->gameObject()->destroyRequested()) return false;
    engine::Object::Destroy(c->gameObject());
    return true;
}

void NativeProxyUtility::ResetForTests() {
    registry().clear();
    parent_ = nullptr;
}

}  // namespace qxsdk
