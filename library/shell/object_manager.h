#pragma once
// The object pool: recycles objects made from templates, pooled by the template's name. Spare
// copies are inactive and parked under a holder object named like the template. Nothing is ever
// destroyed by the pool.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/core.h"
#include "library/shell/singleton.h"

namespace tarnwick {

struct InstanceSet {
    engine::Ref<engine::Transform> Parent;
    std::vector<engine::Ref<engine::GameObject>> Instaces;  // oldest first
};

class ObjectManager : public engine::Behaviour, public Singleton<ObjectManager> {
public:
    void Awake() override;
    void OnDestroy() override;

    // Makes sure the template's name has a holder, then adds `instanceNum` spare copies.
    static void NewPrefab(const engine::Prefab& prefab, int instanceNum);
    // The oldest spare copy (inactive, still under its holder); the caller places and activates it.
    static engine::GameObject* Pull(const engine::Prefab& prefab);
    static void Push(engine::GameObject* instance);
    static void PushList(std::vector<engine::GameObject*>& instanceList);
    // Push after `time` seconds of game time (or real time); runs on the pool's object.
    static void ReservePush(engine::GameObject* instance, float time, bool useRealTime = false);

    static std::unordered_map<std::string, InstanceSet>& objectPool() { return objectPool_; }

private:
    static InstanceSet* EnsureSet(const std::string& name);
    static inline std::unordered_map<std::string, InstanceSet> objectPool_;
};

}  // namespace tarnwick
