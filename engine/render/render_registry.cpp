#include "engine/render/render_registry.h"

#include "engine/render/camera.h"

namespace engine {

RenderRegistry* RenderRegistry::Of(Engine* engine) {
    return engine ? &engine->GetOrAddService<RenderRegistry>() : nullptr;
}

RenderRegistry* RenderRegistry::Find(Engine* engine) {
    return engine ? engine->GetService<RenderRegistry>() : nullptr;
}

std::vector<Camera*> RenderRegistry::CamerasByDepth() const {
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

}  // namespace engine
