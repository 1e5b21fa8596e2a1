#pragma once
// Named scene objects that Android plugins send their callbacks to. Every proxy hangs under one
// parent, "NativeProxyParent", which survives scene loads. Proxies are registered by component
// type and object name; a registered proxy whose object has been destroyed counts as absent.

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"

namespace qxsdk {

class NativeProxyUtility {
public:
    static constexpr const char* NativeProxyParentName = "NativeProxyParent";

    static engine::GameObject* NativeProxyParent();

    // The registered T of that name, or a new one: an inactive object with that name gets the
    // extra components and then T, goes under the parent at local zero, is registered, the
    // initializer runs, and then the object is activated (so T wakes after the initializer).
    template <class T>
    static T* GetOrAddNativeProxy(
        const std::string& name, std::function<void(T*)> initializer = {},
        std::vector<std::function<void(engine::GameObject*)>> additionalComponents = {}) {
        if (T* existing = GetNativeProxy<T>(name)) return existing;
        engine::GameObject* go = NewProxyObject(name);
        for (auto& add : additionalComponents) {
            if (add) add(go);
        }
        T* component = go->AddComponent<T>();
        Register(typeid(T), name, component);
        if (initializer) initializer(component);
        go->SetActive(true);
        return component;
    }

    template <class T>
    static T* GetNativeProxy(const std::string& name) {
        return dynamic_cast<T*>(Find(typeid(T), name));
    }

    // False when none of that type and name is registered; otherwise unregistered, and true
    // when its object still existed and is now destroyed.
    template <class T>
    static bool RemoveNativeProxy(const std::string& name) {
        return Remove(typeid(T), name);
    }

    static void ResetForTests();

private:
    static engine::GameObject* NewProxyObject(const std::string& name);
    static void Register(std::type_index type, const std::string& name, engine::Component* c);
    static engine::Component* Find(std::type_index type, const std::string& name);
    static bool Remove(std::type_index type, const std::string& name);

    static inline engine::Ref<engine::GameObject> parent_;
    using Registry =
        std::map<std::type_index, std::map<std::string, engine::Ref<engine::Component>>>;
    // Never destroyed: services held by the publisher framework until the process exits look
    // their proxies up from their destructors, after ordinary statics are gone.
    static Registry& registry();
};

}  // namespace qxsdk
