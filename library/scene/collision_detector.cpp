/*
 * Runs one overlap query per frame and turns its result into events. The query fills a scratch
 * buffer of raw pointers, Store moves these into references that notice destruction, and Update
 * raises events from the references. Awake must run first, as it sizes both lists and stores the
 * transform; until then the queries find nothing. The point tests use only the transform and the
 * settings, so they neither need nor change the stored results.
 */
#include "library/scene/collision_detector.h"

#include <algorithm>
#include <span>

#include "engine/physics/physics.h"

namespace tarnwick {

using engine::Collider;
using engine::Vector3;

void CollisionDetector::Awake() {
    trans_ = transform();
    // A negative resultLength counts as 0, and with no capacity each frame reports nothing found.
    // Later changes to resultLength have no effect, because the lists are sized only here.
    const size_t capacity = static_cast<size_t>(std::max(resultLength, 0));
    buffer_.assign(capacity, nullptr);
    results_.assign(capacity, nullptr);
    detectPlayer_ = false;
}

void CollisionDetector::Update() {
    for (auto& slot : results_)
        slot = nullptr;
    detectedCollision_ = DetectCollision();
    if (!detectedCollision_) {
        OnDetectNothing.Invoke();
        detectPlayer_ = false;
        return;
    }
    for (const auto& slot : results_) {
        // A handler may destroy what was found; the Ref then reads empty.
        if (Collider* c = slot.get()) {
            OnDetectCollision.Invoke(c->gameObject());
            // Set for whatever collider was found, without looking at what it is, and kept until a
            // frame finds nothing.
            detectPlayer_ = true;
        }
    }
}

bool CollisionDetector::DetectCollision() {
    switch (shape) {
        case CollisionDetectorShape::Sphere:
            return DetectCollisionBySphere() > 0;
        case CollisionDetectorShape::Box:
            return DetectCollisionByBox() > 0;
    }
    return false;
}

// Both lists have the same size from Awake, so a count clamped to the buffer is valid for either.
// Slots past the count are emptied to drop earlier hits, and the buffer is wiped so that no raw
// pointer outlives the query.
int CollisionDetector::Store(int count) {
    count = std::clamp(count, 0, static_cast<int>(buffer_.size()));
    for (int i = 0; i < count; ++i)
        results_[i] = buffer_[i];
    for (size_t i = static_cast<size_t>(count); i < results_.size(); ++i)
        results_[i] = nullptr;
    std::fill(buffer_.begin(), buffer_.end(), nullptr);
    return count;
}

int CollisionDetector::DetectCollisionByBox() {
    engine::Transform* t = trans_.get();
    if (!t || buffer_.empty()) return Store(0);
    const Vector3 center = t->TransformPoint(centerOffset);
    // The query wants world half sizes: scale 2 and size 3 on an axis give 3.
    const Vector3 halfExtents = engine::Scale(t->lossyScale(), size) * 0.5f;
    return Store(engine::Physics::OverlapBoxNonAlloc(center, halfExtents, std::span(buffer_),
                                                     t->rotation(), layerMask));
}

int CollisionDetector::DetectCollisionBySphere() {
    engine::Transform* t = trans_.get();
    if (!t || buffer_.empty()) return Store(0);
    const Vector3 center = t->TransformPoint(centerOffset);
    const float worldRadius = radius * t->lossyScale().x;
    return Store(
        engine::Physics::OverlapSphereNonAlloc(center, worldRadius, std::span(buffer_), layerMask));
}

void CollisionDetector::Clear() {
    detectedCollision_ = false;
    for (auto& slot : results_)
        slot = nullptr;
}

namespace {

bool Within(float v, float center, float half) {
    return v >= center - half && v <= center + half;
}

}  // namespace

// An axis whose flag is false counts as inside, so with all three off the answer is true. With
// position x 10, offset 1, scale 2 and size 3, the centre is 11 and the half size 3, so x passes
// from 8 to 14.
bool CollisionDetector::CheckInsideDetector(Vector3 pos, bool checkX, bool checkY,
                                            bool checkZ) const {
    const engine::Transform* t = trans_.get();
    if (!t) return false;
    const Vector3 center = t->position() + centerOffset;
    const Vector3 half = engine::Scale(t->lossyScale(), size) * 0.5f;
    return (!checkX || Within(pos.x, center.x, half.x)) &&
           (!checkY || Within(pos.y, center.y, half.y)) &&
           (!checkZ || Within(pos.z, center.z, half.z));
}

bool CollisionDetector::PointInOABB(Vector3 point, bool checkX, bool checkY, bool checkZ) const {
    const engine::Transform* t = trans_.get();
    if (!t) return false;
    // The inverse transform already removes rotation and scale, so size is used unscaled. At scale
    // 2, an unrotated point 3 units away along x becomes 1.5, just on the edge of a box of size 3.
    const Vector3 p = t->InverseTransformPoint(point) - centerOffset;
    const Vector3 half = size * 0.5f;
    return (!checkX || Within(p.x, 0, half.x)) && (!checkY || Within(p.y, 0, half.y)) &&
           (!checkZ || Within(p.z, 0, half.z));
}

bool CollisionDetector::PointInOABB(Vector3 point, const engine::BoxCollider* box) {
    if (!box) return false;
    const Vector3 p = box->transform()->InverseTransformPoint(point) - box->center();
    const Vector3 half = box->size() * 0.5f;
    // A point on a face is outside, so a box with a zero size on some axis contains nothing.
    return p.x < half.x && p.x > -half.x && p.y < half.y && p.y > -half.y && p.z < half.z &&
           p.z > -half.z;
}

}  // namespace tarnwick
