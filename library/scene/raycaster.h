#pragma once
// Casts a short ray from this object every frame and keeps the hits in a list allocated once, at
// creation; `resultSize` bounds how many hits a frame keeps. Settings are read as the object is
// configured before it wakes (a prefab build or an inactive object).

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics_types.h"

namespace tarnwick {

class Raycaster : public engine::Behaviour {
public:
    engine::Vector3 direction{0, -1, 0};  // in the object's local space
    float length = 0.5f;                  // world units
    int resultSize = 5;
    int mask = 0;  // sees nothing until set

    void Awake() override;
    void Update() override { Cast(); }

    // Hits of the last cast; unused slots are empty hits at the origin.
    const std::vector<engine::RaycastHit>& Results() const { return results_; }
    engine::Vector3 Direction() const { return direction; }
    void SetDirection(engine::Vector3 value) { direction = value; }
    float Length() const { return length; }
    void SetLength(float value) { length = value; }

    // True when at least one hit was written.
    bool Cast();
    // The normal of the first hit away from the world origin; up when there is none.
    engine::Vector3 GetNormal() const;

private:
    engine::Ref<engine::Transform> trans_;
    std::vector<engine::RaycastHit> results_;
};

}  // namespace tarnwick
