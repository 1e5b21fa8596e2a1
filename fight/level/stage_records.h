#pragma once
// Small records that stage templates and the game's configuration fill in; plain data.

#include <vector>

#include "engine/core/math.h"
#include "fight/data/weapon_type.h"

namespace fight {

// The weapon types of one enemy's hands on a several-enemy stage: -2 an empty hand, -1 the hand
// helps the other, 0 and above a kind of the registry.
struct WeaponTypePair {
    int WeaponTypeLeft = static_cast<int>(game::WeaponType::None);
    int WeaponTypeRight = static_cast<int>(game::WeaponType::None);
};

// The icons of a theme's stages on the play screen's progress bar; the numbers index its icon
// images.
enum class StageIconType : int32_t {
    Normal = 0,  // no icon
    HillDown = 1,
    HillUp = 2,
    ObstacleGround = 3,
    ObstacleMidAir = 4,
    Trampoline = 5,
    TwoEnemy = 6,
    ObstacleTwo = 7,
};

struct StageIconSet {
    std::vector<StageIconType> types;
};

// The two colours of the stamina gauge's gradient.
struct GradientColors {
    engine::Color Color1{0, 0, 0, 0};
    engine::Color Color2{0, 0, 0, 0};
};

}  // namespace fight
