/*
 * Creates scene objects and turns changes of the active flags into Awake, OnEnable and OnDisable
 * calls on their components. Creation hands the object to the engine's scene and links its
 * transform under a parent or as a root; Attach then adds components. SetActive and
 * FinishConstruction both go through RefreshActive, which recomputes the effective flag and wakes
 * or silences the subtree. Callbacks may destroy objects, remove components or flip the flag
 * again, so the loops hold weak Refs and recheck state after each call.
 */
#include "engine/core/game_object.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject(Engine* engine, std::string name)
    : Object(std::move(name)), engine_(engine) {
    // The transform and the usual one component: no regrowth for most objects.
    components_.reserve(2);
    // The transform takes slot 0, where ReplaceTransform expects it; being first in, it is also
    // last out in the destructor.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order; the transform last.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), parent, false);
}

GameObject* GameObject::CreateInternal(std::string name, Transform* parent, bool constructing) {
    Engine* e = Engine::Current();
    // Without an engine nothing could own the object. Callers such as CreateWith use the result
    // unchecked, so this stops the process instead of returning null.
    if (!e) {
        Debug::LogError("GameObject::Create needs a current engine");
        std::abort();
    }
    GameObject* go =
        e->scene().AdoptObject(std::unique_ptr<GameObject>(new GameObject(e, std::move(name))));
    Transform* t = go->transform_;
    if (parent) {
        t->parent_ = parent;
        // Read before the push, so it is the slot the transform is about to take: with three
        // entries in the list it gets 3.
        t->siblingIndex_ = parent->children_.size();
        parent->children_.push_back(t);
    } else {
        e->scene().AddRoot(t);
    }
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
    go->constructing_ = constructing;
    go->activeInHierarchy_ = parentActive && !constructing;
    // The transform's flags are set directly, so a later ActivateComponents finds it already awake
    // and live and makes no callbacks on it. Under an inactive parent they stay false until the
    // first activation.
    if (go->activeInHierarchy_) t->awoken_ = t->live_ = true;
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogWarning("A layer must be between 0 and 31; " + std::to_string(layer) +
                          " refused on '" + name() + "'");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // An object being destroyed can still be deactivated; just the way back is barred.
    if (active && destroying_) {
        Debug::LogWarning("'" + name() + "' is being destroyed and cannot be activated");
        return;
    }
    activeSelf_ = active;
    Transform* p = transform_->parent();
    RefreshActive(!p || p->gameObject()->activeInHierarchy());
}

void GameObject::FinishConstruction() {
    if (!constructing_) return;
    // Must be cleared before RefreshActive, which treats a constructing object as inactive. A
    // second call returns above.
    constructing_ = false;
    Transform* p = transform_->parent();
    RefreshActive(!p || p->gameObject()->activeInHierarchy());
}

void GameObject::RefreshActive(bool parentActive) {
    // Example: own flag true under an inactive parent gives false; if the object was already
    // inactive, nothing changed and no callback runs.
    bool now = activeSelf_ && parentActive && !constructing_;
    if (now == activeInHierarchy_) return;
    if (transform_->children().empty()) {  // the usual case: no subtree to collect
        activeInHierarchy_ = now;
        if (now) {
            ActivateComponents();
        } else {
            DeactivateComponents();
        }
        return;
    }
    // First every flag of the subtree, then the callbacks, parents before children.
    std::vector<GameObject*> collected;
    CollectChanged(this, parentActive, collected);
    // Callbacks may destroy objects of the list at once (outside a frame): hold them weakly.
    std::vector<Ref<GameObject>> changed(collected.begin(), collected.end());
    for (auto& ref : changed) {
        GameObject* go = ref.get();
        if (!go) continue;
        if (now) {
            // An earlier callback may have flipped this object again, so the flag is checked anew
            // and a stale entry is skipped.
            if (go->activeInHierarchy_) go->ActivateComponents();
        } else {
            if (!go->activeInHierarchy_) go->DeactivateComponents();
        }
    }
}

void GameObject::CollectChanged(GameObject* go, bool parentActive, std::vector<GameObject*>& out) {
    bool now = go->activeSelf_ && parentActive && !go->constructing_;
    // An unchanged object ends the descent, since its children see the same parent state as
    // before. When a parent wakes, a child whose own flag is off stays inactive, and its subtree
    // is left out.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    out.push_back(go);
    for (Transform* child : go->transform_->children())
        CollectChanged(child->gameObject(), now, out);
}

// Wakes components in list order. The loop goes by index because Awake or OnEnable may attach more
// and reallocate the list; those are woken by Attach, and the flags keep this loop from waking
// them twice.
void GameObject::ActivateComponents() {
    Ref<GameObject> self(this);  // a callback may destroy this object at once
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;
        Ref<Component> c(components_[i].get());
        if (!c->awoken_) {
            // Set before the call, so a nested activation from inside Awake does not run Awake
            // again.
            c->awoken_ = true;
            c->Awake();
        }
        if (!self) return;
        if (!c || !activeInHierarchy_ || i >= components_.size() || components_[i].get() != c.get())
            continue;
        if (!c->live_ && c->enabledSelf()) {
            c->live_ = true;
            c->OnEnable();
            if (!self) return;
            auto* b = c->AsBehaviour();
            // OnEnable may have disabled the behaviour, hence the second look at live_; started_
            // keeps a re-enabled one from being queued after it has started.
            if (b && !b->started_ && b->live_) engine_->QueueStart(b);
        }
    }
}

void GameObject::DeactivateComponents() {
    Ref<GameObject> self(this);  // a callback may destroy this object at once
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
            if (!self) return;
        }
        // OnDisable may have removed the component, so the pointer is compared with the slot
        // before it is used. Routines are stopped even for a behaviour that was not live.
        if (i < components_.size() && components_[i].get() == c) {
            if (auto* b = c->AsBehaviour()) engine_->routines().StopAll(b);
        }
        if (activeInHierarchy_) return;  // re-activated from a callback
    }
}

// Takes ownership and returns the component, or null when its own callbacks destroyed it or the
// object. On an inactive object no callback runs here; ActivateComponents makes them later.
Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (auto* b = c->AsBehaviour()) engine_->Register(b, callbacks);
    if (activeInHierarchy_) {
        Ref<GameObject> self(this);  // Awake or OnEnable may destroy at once (outside a frame)
        Ref<Component> alive(c);
        c->awoken_ = true;
        c->Awake();
        if (!self || !alive) return nullptr;
        // Awake may have switched the object off and on again, which already enabled this
        // component; the live_ test prevents a second OnEnable.
        if (activeInHierarchy_ && c->enabledSelf() && !c->live_ && !c->destroyRequested()) {
            c->live_ = true;
            c->OnEnable();
            if (!self || !alive) return nullptr;
            auto* b = c->AsBehaviour();
            if (b && !b->started_ && b->live_) engine_->QueueStart(b);
        }
    }
    return c;
}

// Swaps the transform while keeping pose, parent, children and place among siblings. The wake
// flags are copied, so the swap itself triggers no callbacks.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->CopyPoseFrom(*old);
    t->parent_ = old->parent_;
    old->children();  // compacted
    t->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* child : t->children_)
        child->parent_ = t.get();
    auto& siblings = old->SiblingList();
    for (auto& s : siblings) {
        if (s == old) s = t.get();
    }
    t->siblingIndex_ = old->siblingIndex_;
    t->awoken_ = old->awoken_;
    t->live_ = old->live_;
    transform_ = t.get();
    // This deletes the old transform, so the links to it from children, siblings and transform_
    // are redirected first. Raw pointers to it held elsewhere dangle from here on.
    components_[0] = std::move(t);
    transform_->MarkDirty();
}

void GameObject::RemoveComponent(Component* component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Component> doomed = std::move(*it);
            components_.erase(it);
            return;  // deleted here, after it left the list
        }
    }
}

GameObject* GameObject::Find(std::string_view name) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // Any slash selects the path form, whose first name must be a root: "/a" matches just roots
    // named a, while "a" searches the whole active tree. For "/a/b/c", first is "a" and rest is
    // "b/c".
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name;
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (Transform* r : e->roots()) {
            if (r->gameObject()->name() != first) continue;
            Transform* t = rest.empty() ? r : r->Find(rest);
            // A root with the right name but no active match does not end the search; a later root
            // of the same name may have one.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    // Depth-first pre-order over active objects.
    GameObject* found = nullptr;
    WalkPreOrder(e->roots(), [&found, name](Transform* t) {
        GameObject* go = t->gameObject();
        if (found || !go->activeInHierarchy()) return false;
        if (go->name() == name) found = go;
        return !found;
    });
    return found;
}

bool GameObject::SendMessage(const std::string& method, const std::string& text) {
    bool received = false;
    // Handlers may destroy components, so the receivers are gathered first and held weakly. Each
    // one still alive is asked, even after another has accepted.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : components_) {
        if (auto* b = c->AsBehaviour()) receivers.emplace_back(b);
    }
    for (auto& r : receivers) {
        if (r && r->ReceiveMessage(method, text)) received = true;
    }
    return received;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    if (root != object->transform()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + object->name() +
                          "' keeps its root '" + root->gameObject()->name() + "' instead");
    }
    // Given a child, this marks its root and leaves the child's own flag unchanged.
    root->gameObject()->dontDestroyOnLoad_ = true;
}

}  // namespace engine
