#pragma once
// The engine: the frame loop over the scene (scene.h), the clocks, the routines and the services
// that subsystems hang on it (physics world, UI, audio...), stepping one frame at a time. There is
// one current engine; creating one makes it current, destroying it restores the previous one.
//
// Frame order of Step(realDelta):
//  1. input, work posted to the main thread, queued messages; 2. Start of components that have not
//  started;
//  3. while the scaled-time accumulator holds a fixed step: Start of components made in the
//     previous fixed step, FixedUpdate, the physics step with its
//     callbacks, then routines waiting for the physics step; 4. Update; 5. routines waiting for a
//     frame, for time or for a condition; 6. animation; 7. LateUpdate; 8. IK;
//  9. UI layout and drawing; 10. routines waiting for the end of the frame; 11. destruction
//     (and a scene load asked for during the frame).
// Step is not re-entrant: a Step from inside a frame is refused with an error. Inside a frame,
// DestroyImmediate and LoadSceneNow are deferred to phase 11 with a warning.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

enum class FramePhase { Input, Physics, Animation, IK, UI, Render };

// State that a subsystem keeps per engine. Destroyed after every scene object.
class EngineService {
public:
    virtual ~EngineService() = default;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Step(float realDelta);
    // Steps `frames` frames of `realDelta` each.
    void Run(int frames, float realDelta);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    RandomSource& random() { return random_; }
    Clock& clock() { return *clock_; }
    // The clock is not owned; null restores the system clock.
    void SetClock(Clock* clock);

    // Frame hooks of subsystems, run in `order` within their phase. Physics hooks get the step.
    int AddPhaseHandler(FramePhase phase, std::function<void(float)> handler, int order = 0);
    void RemovePhaseHandler(int id);

    template <class T>
    T* GetService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... A>
    T& GetOrAddService(A&&... args) {
        if (T* s = GetService<T>()) return *s;
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        services_[std::type_index(typeid(T))] = std::move(s);
        serviceOrder_.push_back(std::type_index(typeid(T)));
        return *raw;
    }

    // The scene: objects, roots, destruction and scene loads (scene.h).
    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }
    const std::vector<Transform*>& roots() const { return scene_.roots(); }
    size_t objectCount() const { return scene_.objectCount(); }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    void RegisterScene(const std::string& name, std::function<void()> build) {
        scene_.RegisterScene(name, std::move(build));
    }
    bool LoadScene(const std::string& name) { return scene_.LoadScene(name); }
    // At once outside a frame; inside one it is deferred to the end of the frame.
    void LoadSceneNow(const std::string& name) { scene_.LoadSceneNow(name); }
    const std::string& activeSceneName() const { return scene_.activeSceneName(); }

    // True while Step runs. A nested Step is refused.
    bool stepping() const { return stepping_; }

    // Posts a message to the handlers registered under `method` on the active object named
    // `objectName`; delivered at the start of the next frame. Safe from any thread.
    void SendMessage(const std::string& objectName, const std::string& method,
                     const std::string& text);

    // Runs `fn` on the main thread at the start of the next frame. Safe from any thread; see
    // main_thread_queue.h for the threading rule. A worker that may outlive the engine keeps
    // mainThreadQueue() instead of the engine.
    bool Post(std::function<void()> fn) { return mainQueue_->Post(std::move(fn)); }
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainQueue_; }

    // Application hooks, sent to every awake behaviour of the active scene objects.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    bool applicationPaused() const { return paused_; }
    bool applicationFocused() const { return focused_; }
    // Asks the quit hooks; when none refuses, sends OnApplicationQuit and sets quitRequested.
    bool RequestQuit();
    bool quitRequested() const { return quitRequested_; }
    std::vector<std::function<bool()>>& wantsToQuit() { return wantsToQuit_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Scene;
    void Register(Behaviour* b, uint8_t callbacks);
    void Unregister(Behaviour* b);
    void QueueStart(Behaviour* b);
    void DeliverMessages();
    void RunStarts();
    void RunList(int which);
    void RunPhase(FramePhase phase, float arg);

    Engine* previous_;
    TimeState time_;
    RoutineScheduler routines_;
    RandomSource random_;
    SystemClock systemClock_;
    Clock* clock_;
    Scene scene_{*this};

    bool stepping_ = false;
    std::vector<Behaviour*> lists_[3];  // fixed, update, late
    bool listsDirty_[3] = {false, false, false};
    std::vector<Ref<Behaviour>> starts_;

    struct PhaseHandler {
        int id;
        FramePhase phase;
        int order;
        std::function<void(float)> handler;
        bool removed;  // dropped once no handler runs
    };
    void InsertPhaseHandler(PhaseHandler h);
    void ApplyPhaseHandlerChanges();
    std::vector<PhaseHandler> phaseHandlers_;
    std::vector<PhaseHandler> addedPhaseHandlers_;  // added while handlers ran
    int lastHandlerId_ = 0;
    int phaseDepth_ = 0;
    bool phaseHandlersChanged_ = false;

    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<std::type_index> serviceOrder_;

    std::shared_ptr<MainThreadQueue> mainQueue_ = std::make_shared<MainThreadQueue>();
    std::mutex messageMutex_;
    struct Message {
        std::string object, method, text;
    };
    std::vector<Message> messages_;

    std::vector<std::function<bool()>> wantsToQuit_;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (Transform* r : scene_.roots()) {
        if (T* c = r->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* r : scene_.roots()) {
        auto found = r->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// Scene search in the current engine.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Engine* e = Engine::Current();
    return e ? e->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
