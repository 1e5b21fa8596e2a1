#pragma once
// Templates: a name and a build function that fills a fresh object. Instantiate builds a new
// object named name + "(Clone)"; nothing in it wakes until the build is complete, so every Awake
// sees the whole hierarchy, and then Awake and OnEnable run parents before children.

#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace engine {

class Prefab {
public:
    using Build = std::function<void(GameObject&)>;
    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }

    // Under `parent` (a root when null) with the local pose the build gives it.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // At a world pose.
    GameObject* Instantiate(Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr) const;

private:
    GameObject* Make(Transform* parent, const Vector3* position, const Quaternion* rotation) const;
    std::string name_;
    Build build_;
};

inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return prefab.Instantiate(parent);
}
inline GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return prefab.Instantiate(position, rotation, parent);
}
// Instantiates and answers the new object's component of type T (null when it has none).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    GameObject* go = prefab.Instantiate(parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
