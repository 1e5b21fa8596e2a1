#pragma once
// Puts an object, and optionally its whole hierarchy (inactive objects included), on a render and
// physics layer.

#include "engine/core/game_object.h"

namespace tarnwick {

class GameObjectExtensions {
public:
    static void SetLayer(engine::GameObject* parent, int layer, bool includeChildren = true);
};

}  // namespace tarnwick
