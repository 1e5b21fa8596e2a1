#pragma once
// Sending events to objects. An object handles an event type when one of its enabled components
// on an active object implements the handler interface; every such component gets the event,
// in component order. Handlers may destroy objects: components gone by their turn are skipped.

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls `f(handler)` on each handler of type H on `target`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& f) {
        if (!target) return false;
        std::vector<std::pair<Ref<Component>, H*>> handlers;
        for (const auto& c : target->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (H* h = dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get(), h);
        }
        for (auto& [ref, h] : handlers) {
            if (ref) f(*h);
        }
        return !handlers.empty();
    }

    template <class H>
    static bool CanHandleEvent(const GameObject* go) {
        if (!go) return false;
        for (const auto& c : go->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        }
        return false;
    }

    // The first object from `root` upwards (itself included) that handles H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
            if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

    // Sends to the first object from `root` upwards that handles H; answers that object.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& f) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, f);
        return target;
    }
};

}  // namespace engine
