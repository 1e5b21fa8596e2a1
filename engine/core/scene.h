#pragma once
// The scene of one engine: every GameObject it owns, the roots in sibling order, destruction and
// the registered scenes that LoadScene builds. The frame loop (engine.h) runs the callbacks; the
// scene owns the objects and frees them.
//
// Destruction of an object runs OnDisable over its subtree, then OnDestroy, then frees what is
// still under it at that moment: an object that a callback moved out of the subtree (a pooled
// effect returning to its pool) survives; an object created under a dying object dies with it;
// reparenting onto a dying object is refused with an error.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scratch_list.h"

namespace engine {

class Engine;
class GameObject;
class Component;
class Behaviour;
class Transform;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::vector<Transform*>& roots() const;
    size_t objectCount() const { return objects_.size(); }

    // Scenes are build functions registered by name. LoadScene takes effect at the end of the
    // frame: every object not marked DontDestroyOnLoad is destroyed, then the scene is built.
    // LoadSceneNow does it at once, outside a frame; inside a frame it is deferred like LoadScene.
    void RegisterScene(const std::string& name, std::function<void()> build);
    bool LoadScene(const std::string& name);
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // True while `t` or one of its ancestors is being destroyed.
    static bool IsDying(const Transform* t);

    // Every enabled behaviour of the active objects, collected first so that `f` may change the
    // scene.
    void ForEachAwakeBehaviour(const std::function<void(Behaviour*)>& f);

private:
    friend class Engine;
    friend class GameObject;
    friend class Object;
    friend class Transform;

    GameObject* AdoptObject(std::unique_ptr<GameObject> object);
    void AddRoot(Transform* t);
    std::vector<Transform*>& mutableRoots() {
        roots();
        return roots_;
    }

    void ScheduleDestroy(Object* object, float delay);
    // DestroyImmediate: at once outside a frame; inside one it waits for the end of the frame.
    void DestroyImmediate(Object* object);
    void DestroyNow(Object* object);
    void DestroyGameObject(GameObject* go);
    // OnDestroy of the components of `r` (and their routines stopped), until it is freed.
    void SendOnDestroy(const Ref<GameObject>& r);
    void FreeObject(GameObject* o);
    void DestroyComponent(Component* c);
    // End of the frame: the destructions that are due, then a scene load asked for.
    void ProcessDestroys();
    void BuildScene(const std::string& name);
    void DestroyAll();

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable std::vector<Transform*> roots_;  // may hold holes (null) while rootHoles_ > 0
    mutable uint32_t rootHoles_ = 0;
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<PendingDestroy> destroys_;
    ScratchList<Ref<Object>> dueScratch_;  // storage of the due list, kept between frames
    std::unordered_map<std::string, std::function<void()>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
};

}  // namespace engine
