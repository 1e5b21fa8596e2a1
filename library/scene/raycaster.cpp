#include "library/scene/raycaster.h"

#include <algorithm>
#include <span>

#include "engine/physics/physics.h"

namespace tarnwick {

using engine::Vector3;

void Raycaster::Awake() {
    trans_ = transform();
    results_.assign(static_cast<size_t>(std::max(resultSize, 0)), engine::RaycastHit{});
}

bool Raycaster::Cast() {
    // Whole hits are cleared, not just their points, so that no slot keeps a collider of an
    // earlier frame that may be gone by now.
    std::fill(results_.begin(), results_.end(), engine::RaycastHit{});
    const engine::Transform* t = trans_.get();
    if (!t || results_.empty()) return false;
    const Vector3 worldDirection =
        engine::Normalized(engine::MultiplyVector(t->localToWorldMatrix(), direction));
    if (worldDirection == Vector3(0, 0, 0)) return false;
    return engine::Physics::RaycastNonAlloc(t->position(), worldDirection, std::span(results_),
                                            length, mask) > 0;
}

Vector3 Raycaster::GetNormal() const {
    for (const engine::RaycastHit& hit : results_) {
        if (!engine::Approximately(hit.point, Vector3(0, 0, 0))) return hit.normal;
    }
    return {0, 1, 0};
}

}  // namespace tarnwick
