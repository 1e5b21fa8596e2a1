/*
 * Turns the registry's enabled cameras and renderers into draw lists, one per camera. BuildViews
 * sorts the renderers once, then walks CamerasByDepth and filters that one list by each camera's
 * layers. Both sorts are stable, so the enabling order kept by the OrderedSets decides ties.
 */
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
    // A copy, because cameras() returns the registry's own list, which must stay in enabling
    // order.
    std::vector<Camera*> out = cameras();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // A texture camera at depth 5 comes before a screen camera at depth -1; depth counts only
        // within a group.
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    });
    return out;
}

std::vector<CameraView> RenderRegistry::BuildViews() const {
    // Every renderer's draw key is read once and the list is sorted once for all cameras: a
    // camera's list is the sorted one filtered by its mask, which keeps the same stable order.
    std::vector<SortEntry>& sorted = sortScratch_;
    sorted.clear();
    for (Renderer* r : renderers()) {
        if (r->forceRenderingOff) continue;
        const auto& materials = r->sharedMaterials();
        // A renderer without materials, or with a null first slot, is still listed and sorts in
        // the geometry queue.
        const Material* m = materials.empty() ? nullptr : materials.front().get();
        sorted.push_back({m ? m->renderQueue() : Material::kQueueGeometry, r->sortingOrder(), r});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.order < b.order;
    });
    std::vector<CameraView> views;
    for (Camera* cam : CamerasByDepth()) {
        CameraView v;
        v.camera = cam;
        for (const SortEntry& e : sorted) {
            if (cam->SeesLayer(e.renderer->gameObject()->layer()))
                v.renderers.push_back(e.renderer);
        }
        for (ParticleSystem* ps : particleSystems()) {
            if (cam->SeesLayer(ps->gameObject()->layer())) v.particleSystems.push_back(ps);
        }
        views.push_back(std::move(v));
    }
    return views;
}

}  // namespace engine
