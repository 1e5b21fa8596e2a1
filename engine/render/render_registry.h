#pragma once
// What there is to draw in one engine: the enabled cameras and the renderers, lights and particle
// systems on active objects. Components add themselves when enabled and leave when disabled or
// destroyed, so a backend reads the registry instead of walking the scene every frame.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Camera;
class Renderer;
class Light;
class ParticleSystem;

// What one camera draws, in draw order.
struct CameraView {
    Camera* camera = nullptr;
    std::vector<Renderer*> renderers;
    std::vector<ParticleSystem*> particleSystems;
};

// Items in the order they were added. Adding and removing cost O(1) (a removal leaves a gap that
// the next read closes), so that scenes with many renderers come and go in linear time.
template <class T>
class OrderedSet {
public:
    void Add(T* item) {
        if (index_.emplace(item, items_.size()).second) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = index_.find(item);
        if (it == index_.end()) return;
        items_[it->second] = nullptr;
        index_.erase(it);
        ++gaps_;
    }
    const std::vector<T*>& items() const {
        if (gaps_ > 0) {
            items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
            for (size_t i = 0; i < items_.size(); ++i)
                index_[items_[i]] = i;
            gaps_ = 0;
        }
        return items_;
    }

private:
    mutable std::vector<T*> items_;
    mutable std::unordered_map<T*, size_t> index_;
    mutable size_t gaps_ = 0;
};

class RenderRegistry : public EngineService {
public:
    // The registry of an engine (made on first use), or null without an engine.
    static RenderRegistry* Of(Engine* engine);
    static RenderRegistry* Current() { return Of(Engine::Current()); }
    // The registry if it exists already; never makes one (for use while tearing down).
    static RenderRegistry* Find(Engine* engine);

    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_.items(); }
    // The order a backend draws them in: cameras that draw into a texture first (what they
    // draw is shown by the others), then those that draw onto the screen; each group by depth,
    // ties in enabling order.
    std::vector<Camera*> CamerasByDepth() const;

    // Every camera by depth with what it sees: enabled renderers and particle systems whose
    // layer is in its culling mask. Renderers go by their first material's render queue, then
    // sorting order, then enabling order.
    std::vector<CameraView> BuildViews() const;

    // In the order they were enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_.items(); }

    void Add(Camera* camera) { cameras_.Add(camera); }
    void Remove(Camera* camera) { cameras_.Remove(camera); }
    void Add(Renderer* renderer) { renderers_.Add(renderer); }
    void Remove(Renderer* renderer) { renderers_.Remove(renderer); }
    void Add(Light* light) { lights_.Add(light); }
    void Remove(Light* light) { lights_.Remove(light); }
    void Add(ParticleSystem* system) { particleSystems_.Add(system); }
    void Remove(ParticleSystem* system) { particleSystems_.Remove(system); }

private:
    struct SortEntry {
        int queue;
        int order;
        Renderer* renderer;
    };

    OrderedSet<Camera> cameras_;
    OrderedSet<Renderer> renderers_;
    OrderedSet<Light> lights_;
    OrderedSet<ParticleSystem> particleSystems_;
    mutable std::vector<SortEntry> sortScratch_;  // kept between frames: no allocation per frame
};

}  // namespace engine
