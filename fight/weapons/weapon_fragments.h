#pragma once
// The prepared fragments of a breakable weapon or projectile: cut once, when the object is made,
// and kept hidden, so that a break only shows and pushes ready-made pieces.

#include <vector>

#include "engine/core/core.h"

namespace fight {

// Cuts the mesh of `meshObject` (taking or adding its fracture component) and answers the new
// fragments, hidden. Earlier fragments of that object are replaced.
std::vector<engine::Ref<engine::GameObject>> PrepareFragments(engine::GameObject* meshObject,
                                                              bool cluster);

// Shows every fragment out of its parent with a body, a random push of at most 1 and a convex
// collider that ignores the other pieces of the same burst; each is destroyed after 3 to 4 s of
// game time. The engine's delayed destruction is used, so the pieces go away even when the weapon
// and every routine have gone first.
void BurstFragments(const std::vector<engine::Ref<engine::GameObject>>& fragments);

// The burst pieces of `a` and of `b` ignore each other: two weapons that break on each other
// burst at the same spot, and their pieces would start inside one another.
void IgnoreBetweenFragments(const std::vector<engine::Ref<engine::GameObject>>& a,
                            const std::vector<engine::Ref<engine::GameObject>>& b);

}  // namespace fight
