/*
 * Puts an object, and on request its whole subtree, on one layer; a null parent is ignored.
 */
#include "library/game_object_extensions.h"

#include <vector>

#include "engine/core/transform.h"

namespace tarnwick {

void GameObjectExtensions::SetLayer(engine::GameObject* parent, int layer, bool includeChildren) {
    if (!parent) return;
    parent->SetLayer(layer);
    if (!includeChildren) return;
    // An explicit stack replaces recursion, so a deep hierarchy costs heap memory, not call stack.
    // The visiting order does not matter, since each object gets the same layer.
    std::vector<engine::Transform*> stack(parent->transform()->children().begin(),
                                          parent->transform()->children().end());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->SetLayer(layer);
        for (engine::Transform* c : t->children()) stack.push_back(c);
    }
}

}  // namespace tarnwick
