#pragma once
// Whether a weapon preset or a skin is owned. Any other stored number counts as locked wherever
// the game compares with Unlock.

#include <cstdint>

namespace game {

enum class LockState : int32_t { Lock = 0, Unlock = 1 };

}  // namespace game
