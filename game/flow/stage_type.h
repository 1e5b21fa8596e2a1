#pragma once
// The kind of a stage, as the level controller decides it: one type shared with the fight.

#include "fight/level/stage_type.h"

namespace game {

using fight::StageType;

}  // namespace game
