#include "engine/render/render_registry.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace engine {

RenderRegistry* RenderRegistry::Of(Engine* engine) {
    return engine ? &engine->GetOrAddService<RenderRegistry>() : nullptr;
}

RenderRegistry* RenderRegistry::Find(Engine* engine) {
    return engine ? engine->GetService<RenderRegistry>() : nullptr;
}

std::vector<Camera*> RenderRegistry::CamerasByDepth() const {
    std::vector<Camera*> out = cameras();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    });
    return out;
}

std::vector<CameraView> RenderRegistry::BuildViews() const {
    std::vector<CameraView> views;
    for (Camera* cam : CamerasByDepth()) {
        CameraView v;
        v.camera = cam;
        for (Renderer* r : renderers()) {
            if (!r->forceRenderingOff && cam->SeesLayer(r->gameObject()->layer())) {
                v.renderers.push_back(r);
            }
        }
        auto queue = [](const Renderer* r) {
            auto m = r->sharedMaterial();
            return m ? m->renderQueue() : Material::kQueueGeometry;
        };
        std::stable_sort(v.renderers.begin(), v.renderers.end(),
                         [&](const Renderer* a, const Renderer* b) {
                             int qa = queue(a), qb = queue(b);
                             if (qa != qb) return qa < qb;
                             return a->sortingOrder() < b->sortingOrder();
                         });
        for (ParticleSystem* ps : particleSystems()) {
            if (cam->SeesLayer(ps->gameObject()->layer())) v.particleSystems.push_back(ps);
        }
        views.push_back(std::move(v));
    }
    return views;
}

}  // namespace engine
