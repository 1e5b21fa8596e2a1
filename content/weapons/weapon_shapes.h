#pragma once
// The look of every weapon kind, built from primitive parts. Every weapon is held at its
// object's origin (the middle of its grip) and points along its local +y: a blade's tip, a
// shaft's head, a gun's muzzle and an arrow's flight all lie up the y axis; shields face -z.
// Material slot 0 is the part that breaks (blade, head, face): fragments are drawn with it.

#include <vector>

#include "content/art/mesh_builder.h"
#include "engine/core/math.h"
#include "fight/data/weapon_type.h"

namespace content {

enum class WeaponShapeKind { Melee, Shield, Gun, Bow };

enum class ProjectileKind { None, Arrow, Bolt, Bullet, Laser, GoddessArrow };

struct WeaponShape {
    MeshBuilder mesh;
    std::vector<engine::Color> colors;  // one per material slot
    WeaponShapeKind kind = WeaponShapeKind::Melee;
    // Ranged weapons: where the projectile leaves, what it is, and where the left hand holds.
    engine::Vector3 muzzle{0, 0, 0};
    ProjectileKind projectile = ProjectileKind::None;
    bool holdLeftHand = false;
    engine::Vector3 leftHand{0, 0, 0};
};

// The shape of a kind that has a template (0..32, 34..40); an empty shape for the others.
WeaponShape MakeWeaponShape(game::WeaponType type);

// A projectile pointing along its local +z (the fire point's forward).
WeaponShape MakeProjectileShape(ProjectileKind kind);

}  // namespace content
