#pragma once
// The kind of a stage, as the level controller builds it.

namespace game {

enum class StageType : int { None = -1, Normal = 0, Bonus = 1, Vip = 2, Boss = 3 };

}  // namespace game
