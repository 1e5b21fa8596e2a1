#pragma once
// Components live on GameObjects. `Behaviour` is the base of scripts: it can be enabled and
// disabled, gets the per-frame callbacks and owns routines.
//
// Lifecycle: AddComponent on an object active in the hierarchy runs Awake and OnEnable inside the
// call; on an inactive object they run at its first activation. Start runs once, before the first
// FixedUpdate/Update, after every Awake of the same frame. Deactivating the object (or an ancestor)
// calls OnDisable and stops the routines of its components; disabling one component does not.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Components share their object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;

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

    // True when the object is active in the hierarchy and (for a Behaviour) the component enabled.
    bool isActiveAndEnabled() const;
    virtual bool enabledSelf() const { return true; }

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After this object or an ancestor got a new parent.
    virtual void OnTransformParentChanged() {}

protected:
    Component();

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class Behaviour;
    // This component as a Behaviour, or null; cheaper than a dynamic_cast on the paths that
    // every object of a scene takes (activation, destruction).
    Behaviour* AsBehaviour();

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool isBehaviour_ = false;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool enabledSelf() const override { return enabled_; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a routine on this component; refused (and logged) when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    // Stopping a routine that has ended, or an empty handle, is harmless.
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    int runningRoutineCount() const { return static_cast<int>(routines_.size()); }

    // Handlers reached by SendMessage(objectName, method, text).
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);
    bool ReceiveMessage(const std::string& method, const std::string& text);

    enum Callback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

protected:
    Behaviour() { isBehaviour_ = true; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t callbacks_ = 0;
    int slot_[3] = {-1, -1, -1};  // index in the engine's fixed, update and late lists
    std::vector<std::shared_ptr<RoutineState>,
                ObjectStorageAllocator<std::shared_ptr<RoutineState>>>
        routines_;
    // Few behaviours take messages: the list is made on the first handler, which keeps every
    // behaviour small for the per-frame walk.
    using MessageList =
        std::vector<std::pair<std::string, std::function<void(const std::string&)>>>;
    std::unique_ptr<MessageList> messages_;
};

using MonoBehaviour = Behaviour;

inline Behaviour* Component::AsBehaviour() {
    return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

namespace detail {
// Which per-frame callbacks a component type overrides, found at compile time so that the
// engine calls only those.
template <class T>
constexpr uint8_t CallbackMask() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint8_t m = 0;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            m |= Behaviour::kFixedUpdate;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= Behaviour::kUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            m |= Behaviour::kLateUpdate;
        return m;
    }
}
}  // namespace detail

}  // namespace engine
