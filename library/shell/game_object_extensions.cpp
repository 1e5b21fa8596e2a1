/*
 * Sets the layer on one object, or on each object a pre-order walk from it visits; a null parent
 * is ignored.
 */
#include "library/shell/game_object_extensions.h"

#include "engine/core/transform.h"

namespace tarnwick {

void GameObjectExtensions::SetLayer(engine::GameObject* parent, int layer, bool includeChildren) {
    if (!parent) return;
    if (!includeChildren) {
        parent->SetLayer(layer);
        return;
    }
    engine::WalkPreOrder(parent->transform(), [layer](engine::Transform* t) {
        t->gameObject()->SetLayer(layer);
        return true;
    });
}

}  // namespace tarnwick
