#pragma once
// The kinds of weapon a hand can hold. The values are saved with presets and configured on
// stages, so they never change. Kinds 34 to 40 belong to the special presets only.

#include <cstdint>
#include <string_view>

namespace game {

enum class WeaponType : int32_t {
    None = -2,       // empty hand
    TwoHanded = -1,  // the hand helps hold the other hand's weapon
    Dagger = 0,
    ShortSword = 1,
    RoundSword = 2,
    LongSword = 3,
    Scimitar = 4,
    Rapier = 5,
    Katana = 6,
    GiantSword = 7,
    Blade = 8,
    TwoHandSword = 9,
    Spear = 10,
    TwoHandSpear = 11,
    Lance = 12,
    PoleArm = 13,
    MorningStar = 14,
    WoodShield = 15,
    RoundShield = 16,
    KnightShield = 17,
    TowerShield = 18,
    TwoHandAxe = 19,
    Hammer = 20,
    TwoHandKnife = 21,
    TwoHandScythe = 22,
    SpikeClub = 23,
    TwoHandHammer = 24,
    SickleSword = 25,
    TwistDagger = 26,
    Tomahawk = 27,
    EonWoldo = 28,
    Bow = 29,
    CrossBow = 30,
    Pistol = 31,
    Assault = 32,
    Count = 33,  // end of the ordinary kinds; no template
    MasterSword = 34,
    ThorHammer = 35,
    Chainsaw = 36,
    IceBlade = 37,
    FireBlade = 38,
    LaserGun = 39,
    Goddess = 40,
};

// Template slots, indexed by value 0..40 (slot Count stays empty).
inline constexpr int kWeaponTemplateSlots = 41;

// The value's name ("Dagger"); empty for a value that names no kind.
std::string_view WeaponTypeName(WeaponType type);
// True for the kinds that have a template: 0..32 and 34..40.
bool HasWeaponTemplate(WeaponType type);

}  // namespace game
