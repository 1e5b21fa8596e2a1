#pragma once
// What a Bullet collision object stands for; stored as its user pointer. Internal.

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;

namespace detail {
struct PhysicsHandle {
    enum Kind : uint8_t { kBody, kStatic, kTrigger };
    Kind kind = kBody;
    Rigidbody* body = nullptr;     // the body (for a trigger: the body it is attached to, if any)
    Collider* collider = nullptr;  // static and trigger objects: their collider
};
}  // namespace detail

}  // namespace engine
