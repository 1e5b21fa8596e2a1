#pragma once
// GameObject: a named scene object with a layer, an active flag, a Transform and components.
// The current Engine owns every GameObject; code holds Ref<GameObject>, never raw pointers, across
// frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class Transform;

class GameObject final : public Object {
public:
    // Creates an active object in the current engine's scene, under `parent` (a root when null).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same, with a transform of type T (for example a RectTransform) from the start.
    template <class T>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Engine* engine() const { return engine_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0-31; others are refused with a warning
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetOrAddComponent() {
        T* c = GetComponent<T>();
        return c ? c : AddComponent<T>();
    }
    using ComponentList =
        std::vector<std::unique_ptr<Component>, ObjectStorageAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

    // The first object active in the hierarchy with this name, depth-first pre-order from the
    // roots; a path "a/b/c" walks down by names from a root.
    static GameObject* Find(std::string_view name);

    // Calls the message handlers registered on this object's behaviours now.
    bool SendMessage(const std::string& method, const std::string& text = {});

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Object;
    friend class Prefab;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject(Engine* engine, std::string name);
    static GameObject* CreateInternal(std::string name, Transform* parent, bool constructing);
    void FinishConstruction();
    Component* Attach(std::unique_ptr<Component> component, uint8_t callbacks);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void RemoveComponent(Component* component);  // at destruction
    void RefreshActive(bool parentActive);
    static void CollectChanged(GameObject* go, bool parentActive, std::vector<GameObject*>& out);
    void ActivateComponents();
    void DeactivateComponents();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    Transform* transform_ = nullptr;
    ComponentList components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    size_t engineIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroying_ = false;    // the root of a destruction in progress
    bool constructing_ = false;  // a template being built: nothing wakes until it is complete
};

void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/core/game_object_inl.h"
