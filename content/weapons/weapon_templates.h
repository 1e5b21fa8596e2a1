#pragma once
// The weapon and projectile templates of the registry, built from the procedural shapes of
// weapon_shapes.h. A template is named after its kind ("Katana"); the special kinds carry
// "_Special" ("MasterSword_Special"), which makes them unbreakable. Every object of a weapon is
// on the layer "Weapon". Breakable weapons hold their mesh and a box collider on a "Model" child,
// which the fracture cuts; guns and bows get the weapon's own convex collider, a fire point at
// the muzzle looking along +y, a hidden projectile under it and a muzzle effect.

#include <string>

#include "content/weapons/weapon_shapes.h"
#include "engine/core/prefab.h"
#include "fight/data/weapon_type.h"

namespace game {
class ResourceManager;
}

namespace content {

inline constexpr const char* kSpecialSuffix = "_Special";
inline constexpr const char* kModelName = "Model";
inline constexpr const char* kFirePointName = "FirePoint";

// The name of a kind's template ("" for kinds without one).
std::string WeaponTemplateName(game::WeaponType type);
// An invalid template for kinds without one (None, TwoHanded, Count, beyond 40).
engine::Prefab WeaponTemplate(game::WeaponType type);
engine::Prefab ProjectileTemplate(ProjectileKind kind);

// Every weapon template into the registry's slots (0..40, slot Count left empty).
void AssignWeaponTemplates(game::ResourceManager& registry);

}  // namespace content
