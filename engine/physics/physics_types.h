#pragma once
// Small value types of the physics layer: force modes, freeze flags, query options, hits and
// world-space boxes.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class ForceMode {
    Force,           // newtons, over the next step: mass matters
    Acceleration,    // over the next step, mass ignored
    Impulse,         // at once: mass matters
    VelocityChange,  // at once, mass ignored
};

// Freeze flags, combinable.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(
        ~static_cast<uint32_t>(a) & static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// A box from its corners.
inline Bounds MinMaxBounds(Vector3 lo, Vector3 hi) {
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider
    Transform* transform = nullptr;  // the collider's transform
};

// Every layer; the default mask of queries.
inline constexpr int kAllLayers = -1;

}  // namespace engine
