/*
 * Finds the graphic on the same object and marks its vertices dirty; without one nothing happens.
 */
#include "engine/ui/base_mesh_effect.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::Refresh() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
