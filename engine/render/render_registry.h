#pragma once
// What there is to draw in one engine: the enabled cameras and the renderers, lights and particle
// systems on active objects. Components add themselves when enabled and leave when disabled or
// destroyed, so a backend reads the registry instead of walking the scene every frame.

#include <algorithm>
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

class RenderRegistry : public EngineService {
public:
    // The registry of an engine (made on first use), or null without an engine.
    static RenderRegistry* Of(Engine* engine);
    static RenderRegistry* Current() { return Of(Engine::Current()); }
    // The registry if it exists already; never makes one (for use while tearing down).
    static RenderRegistry* Find(Engine* engine);

    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // Sorted by depth, ties in enabling order: the order a backend draws them in.
    std::vector<Camera*> CamerasByDepth() const;

    // Every camera by depth with what it sees: enabled renderers and particle systems whose
    // layer is in its culling mask. Renderers go by their first material's render queue, then
    // sorting order, then enabling order.
    std::vector<CameraView> BuildViews() const;

    // In the order they were enabled.
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

    void Add(Camera* camera) { AddUnique(cameras_, camera); }
    void Remove(Camera* camera) { RemoveOne(cameras_, camera); }
    void Add(Renderer* renderer) { AddUnique(renderers_, renderer); }
    void Remove(Renderer* renderer) { RemoveOne(renderers_, renderer); }
    void Add(Light* light) { AddUnique(lights_, light); }
    void Remove(Light* light) { RemoveOne(lights_, light); }
    void Add(ParticleSystem* system) { AddUnique(particleSystems_, system); }
    void Remove(ParticleSystem* system) { RemoveOne(particleSystems_, system); }

private:
    template <class T>
    static void AddUnique(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void RemoveOne(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace engine
