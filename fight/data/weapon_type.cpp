/*
 * Maps weapon kinds to their names and tells which kinds can have a template, both by plain
 * arithmetic on the enum's value.
 */
#include "fight/data/weapon_type.h"

#include <array>

namespace game {

namespace {

// In the order of the enum's values from -2 to 40, without gaps. A name out of place would
// mislabel kinds and also mislead the registry's shield test, which searches these names.
constexpr std::array<std::string_view, 43> kNames = {
    "None",          "TwoHanded",    "Dagger",        "ShortSword",  "RoundSword",  "LongSword",
    "Scimitar",      "Rapier",       "Katana",        "GiantSword",  "Blade",       "TwoHandSword",
    "Spear",         "TwoHandSpear", "Lance",         "PoleArm",     "MorningStar", "WoodShield",
    "RoundShield",   "KnightShield", "TowerShield",   "TwoHandAxe",  "Hammer",      "TwoHandKnife",
    "TwoHandScythe", "SpikeClub",    "TwoHandHammer", "SickleSword", "TwistDagger", "Tomahawk",
    "EonWoldo",      "Bow",          "CrossBow",      "Pistol",      "Assault",     "Count",
    "MasterSword",   "ThorHammer",   "Chainsaw",      "IceBlade",    "FireBlade",   "LaserGun",
    "Goddess",
};

}  // namespace

std::string_view WeaponTypeName(WeaponType type) {
    // Shifts the lowest value, -2, to index 0: Dagger 0 reads entry 2 and Goddess 40 reads entry
    // 42, the last.
    const int i = static_cast<int>(type) + 2;
    if (i < 0 || i >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<size_t>(i)];
}

bool HasWeaponTemplate(WeaponType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < kWeaponTemplateSlots && type != WeaponType::Count;
}

}  // namespace game
