#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() = default;

GameObject* Scene::AdoptObject(std::unique_ptr<GameObject> object) {
    object->engineIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

const std::vector<Transform*>& Scene::roots() const {
    if (rootHoles_) Transform::CompactSiblings(roots_, rootHoles_);
    return roots_;
}

void Scene::AddRoot(Transform* t) {
    t->siblingIndex_ = roots_.size();
    roots_.push_back(t);
}

bool Scene::IsDying(const Transform* t) {
    for (; t; t = t->parent()) {
        if (t->gameObject()->destroying_) return true;
    }
    return false;
}

// ---- destruction ------------------------------------------------------------------------------

void Scene::ScheduleDestroy(Object* object, float delay) {
    object->destroyRequested_ = true;
    if (!(delay > 0)) delay = 0;
    destroys_.push_back({Ref<Object>(object), engine_.time().time + delay});
}

void Scene::DestroyImmediate(Object* object) {
    if (engine_.stepping()) {
        // Freeing now could free the caller under its own feet (a behaviour of the object, a
        // routine of it, a physics callback); the end of this frame is the next safe point.
        Debug::LogWarning("DestroyImmediate of '" + object->name() +
                          "' inside a frame: destroyed at the end of the frame instead");
        ScheduleDestroy(object, 0);
        return;
    }
    DestroyNow(object);
}

void Scene::ProcessDestroys() {
    // Destroy calls made from OnDestroy are served in the same frame. The due list keeps its
    // storage from frame to frame: a large teardown frees no large block of its own.
    {
        auto due = dueScratch_.Borrow();
        for (int pass = 0; pass < 64 && !destroys_.empty(); ++pass) {
            due->clear();
            const double now = engine_.time().time + 1e-9;
            size_t kept = 0;
            for (size_t i = 0; i < destroys_.size(); ++i) {
                PendingDestroy& d = destroys_[i];
                if (d.due <= now) {
                    due->push_back(std::move(d.object));
                } else {
                    if (kept != i) destroys_[kept] = std::move(d);
                    ++kept;
                }
            }
            destroys_.erase(destroys_.begin() + static_cast<std::ptrdiff_t>(kept), destroys_.end());
            if (due->empty()) break;
            for (auto& r : *due) {
                if (Object* o = r.get()) DestroyNow(o);
            }
        }
    }
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        BuildScene(name);
    }
}

void Scene::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) && c->gameObject() && c->gameObject()->transform() == c) {
            Debug::LogError("A Transform cannot be destroyed; destroy its object '" + c->name() +
                            "' instead");
            return;
        }
        DestroyComponent(c);
    }
}

void Scene::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject();
    Ref<Component> alive(c);
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (!alive) return;
    if (auto* b = c->AsBehaviour()) {
        engine_.routines().StopAll(b);
        engine_.Unregister(b);
    }
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    if (alive && go) go->RemoveComponent(c);
}

namespace {
// The subtree under `root` as it stands now, in pre-order.
std::vector<Ref<GameObject>> SubtreeRefs(Transform* root) {
    std::vector<Ref<GameObject>> out;
    WalkPreOrder(root, [&out](Transform* t) {
        out.emplace_back(t->gameObject());
        return true;
    });
    return out;
}
}  // namespace

void Scene::SendOnDestroy(const Ref<GameObject>& r) {
    for (size_t i = 0; i < r->components_.size(); ++i) {
        Component* c = r->components_[i].get();
        if (auto* b = c->AsBehaviour()) engine_.routines().StopAll(b);
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
        if (!r) break;
    }
}

void Scene::FreeObject(GameObject* o) {
    size_t idx = o->engineIndex_;
    if (idx >= objects_.size() || objects_[idx].get() != o) return;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->engineIndex_ = idx;
    }
    objects_.pop_back();
    owned->transform()->children_.clear();
    owned.reset();
}

void Scene::DestroyGameObject(GameObject* go) {
    if (go->destroying_) return;  // already on its way out (a callback destroyed it again)
    Ref<GameObject> self(go);
    go->destroying_ = true;

    // Leave the active hierarchy: OnDisable and routines stopped, parents before children.
    if (go->activeInHierarchy_) {
        go->activeSelf_ = false;
        go->RefreshActive(true);
    }
    if (!self) return;  // a callback destroyed an ancestor at once, and this object with it
    // OnDestroy for what is still under the object: OnDisable may have moved some of it away.
    // Most objects have no children; they need no list of the subtree.
    if (go->transform()->children().empty()) {
        SendOnDestroy(self);
    } else {
        for (auto& r : SubtreeRefs(go->transform())) {
            if (!r || !self) continue;
            if (r.get() != go && !r->transform()->IsChildOf(go->transform())) continue;
            SendOnDestroy(r);
        }
    }
    if (!self) return;

    // Detach from the hierarchy, then free what is under the object now, children first.
    Transform* t = go->transform();
    t->LeaveSiblingListForDestroy();
    t->parent_ = nullptr;
    if (t->children().empty()) {
        FreeObject(go);
        return;
    }
    std::vector<GameObject*> doomed;
    WalkPreOrder(t, [&doomed](Transform* x) {
        doomed.push_back(x->gameObject());
        return true;
    });
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        FreeObject(*it);
}

void Scene::DestroyAll() {
    // Every object goes the normal way (OnDisable, OnDestroy), so singletons clear themselves.
    while (!roots_.empty()) {
        Transform* r = roots_.back();
        DestroyGameObject(r->gameObject());
    }
    objects_.clear();
    destroys_.clear();
}

// ---- scenes -----------------------------------------------------------------------------------

void Scene::RegisterScene(const std::string& name, std::function<void()> build) {
    scenes_[name] = std::move(build);
}

bool Scene::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void Scene::LoadSceneNow(const std::string& name) {
    if (engine_.stepping()) {
        // The objects of the running callbacks would be freed under them.
        Debug::LogWarning("LoadSceneNow('" + name +
                          "') inside a frame: the scene loads at the end of the frame instead");
        LoadScene(name);
        return;
    }
    BuildScene(name);
}

void Scene::BuildScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    std::vector<Ref<GameObject>> doomed;
    for (Transform* r : roots()) {
        if (!r->gameObject()->dontDestroyOnLoad_) doomed.emplace_back(r->gameObject());
    }
    for (auto& d : doomed) {
        if (d) DestroyGameObject(d.get());
    }
    activeScene_ = name;
    auto build = it->second;
    build();
}

void Scene::ForEachAwakeBehaviour(const std::function<void(Behaviour*)>& f) {
    std::vector<Ref<Behaviour>> targets;
    WalkPreOrder(roots(), [&targets](Transform* t) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return false;
        for (const auto& c : go->components()) {
            if (auto* b = c->AsBehaviour(); b && b->live_) targets.emplace_back(b);
        }
        return true;
    });
    for (auto& b : targets) {
        if (b) f(b.get());
    }
}

}  // namespace engine
