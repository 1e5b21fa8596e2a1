/*
 * Enters a light in its engine's RenderRegistry when enabled and takes it out when disabled.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace engine {

// Covers a light destroyed while still registered; after OnDisable the flag is false and nothing
// is done here.
Light::~Light() {
    if (registered_ && gameObject()) {
        if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    }
}

void Light::OnEnable() {
    if (RenderRegistry* r = RenderRegistry::Of(gameObject()->engine())) {
        r->Add(this);
        registered_ = true;
    }
}

void Light::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Find(gameObject()->engine())) r->Remove(this);
    registered_ = false;
}

}  // namespace engine
