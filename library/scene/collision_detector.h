#pragma once
// Asks the physics world every frame which colliders overlap a box or a sphere placed on this
// object, and raises an event per collider found (or one when nothing is there). The result list
// is allocated once, at creation; `resultLength` bounds how many colliders a frame reports.
// Settings (shape, sizes, mask, capacity) are read from the object as it is configured before it
// wakes (a prefab build or an inactive object).

#include <vector>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"

namespace tarnwick {

enum class CollisionDetectorShape { Box = 0, Sphere = 1 };

class CollisionDetector : public engine::Behaviour {
public:
    engine::Event<engine::GameObject*> OnDetectCollision;
    engine::Event<> OnDetectNothing;

    CollisionDetectorShape shape = CollisionDetectorShape::Box;
    engine::Vector3 centerOffset{0, 0, 0};
    engine::Vector3 size{0, 0, 0};  // local units
    int layerMask = 0;              // sees nothing until set
    float radius = 0;               // local units, scaled by the world scale's x
    int resultLength = 5;

    void Awake() override;
    void Update() override;

    bool DetectedCollision() const { return detectedCollision_; }
    bool detectPlayer() const { return detectPlayer_; }
    // Colliders of the last query; empty slots are null.
    const std::vector<engine::Ref<engine::Collider>>& CollisionResults() const { return results_; }
    engine::Vector3 Size() const { return size; }
    void SetSize(engine::Vector3 value) { size = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }

    bool DetectCollision();
    // Both answer the number of colliders found.
    int DetectCollisionByBox();
    int DetectCollisionBySphere();
    void Clear();

    // Point tests without a physics query. The detector's box: centre at the world position plus
    // `centerOffset` (not rotated), extents the world scale times `size`; ends included.
    bool CheckInsideDetector(engine::Vector3 pos, bool checkX, bool checkY, bool checkZ) const;
    // In the object's local space, around `centerOffset`; ends included.
    bool PointInOABB(engine::Vector3 point, bool checkX, bool checkY, bool checkZ) const;
    // Strictly inside the box collider, in its local space.
    static bool PointInOABB(engine::Vector3 point, const engine::BoxCollider* box);

    template <class... Args>
    static int GetListenerNumber(const engine::Event<Args...>& event) {
        return event.Count();
    }

private:
    int Store(int count);

    engine::Ref<engine::Transform> trans_;
    std::vector<engine::Collider*> buffer_;  // the query's scratch, never kept across frames
    std::vector<engine::Ref<engine::Collider>> results_;
    bool detectPlayer_ = false;
    bool detectedCollision_ = false;
};

}  // namespace tarnwick
