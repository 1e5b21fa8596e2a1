#pragma once
// What a fighter holds in the left and the right hand: one weapon preset of the registry, or the
// fighter's current weapons.

#include "fight/data/weapon_type.h"

namespace fight {

struct WeaponSet {
    game::WeaponType LeftWeaponType = game::WeaponType::Dagger;
    game::WeaponType RightWeaponType = game::WeaponType::Dagger;

    friend bool operator==(const WeaponSet&, const WeaponSet&) = default;
};

}  // namespace fight
