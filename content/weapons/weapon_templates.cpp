/*
 * Turns weapon and projectile kinds into prefabs whose callbacks build the objects. WeaponTemplate
 * pairs a name with a callback that makes the shape and hands it to BuildWeapon, which adds the
 * model, the Weapon component and either a box collider or the firing parts. A ranged weapon nests
 * an instance of ProjectileTemplate's prefab under its fire point. AssignWeaponTemplates files the
 * weapon prefabs by the kind's number, so a registry slot is found by casting a WeaponType.
 */
#include "content/weapons/weapon_templates.h"

#include <algorithm>

#include "content/level/effect_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "fight/data/resource_manager.h"
#include "fight/weapons/weapon.h"

namespace content {

using engine::GameObject;
using engine::Prefab;
using engine::Vector3;
using W = game::WeaponType;

namespace {

bool IsSpecialKind(W type) {
    // Relies on the enum order: the special kinds come after Count, and Count itself is not one.
    return static_cast<int>(type) > static_cast<int>(W::Count);
}

void SetLayerDown(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (engine::Transform* c : go.transform()->children())
        SetLayerDown(*c->gameObject(), layer);
}

// One material per submesh of `mesh`, in the shape's colours: no more, or the last submesh
// would be drawn again in the extra colour.
std::vector<std::shared_ptr<engine::Material>> Materials(const WeaponShape& shape,
                                                         const engine::Mesh& mesh) {
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // Submeshes beyond the colour list reuse its last colour: three submeshes with two colours
        // take 0, 1, 1. With no colours, size() - 1 wraps to the largest size_t, and the white
        // fallback below keeps i from being used.
        const size_t i = std::min(static_cast<size_t>(s), shape.colors.size() - 1);
        materials.push_back(
            ColorMaterial(shape.colors.empty() ? engine::Color::white() : shape.colors[i]));
    }
    return materials;
}

// The "Model" child that draws `shape`, under `parent`.
GameObject* AddModel(engine::Transform* parent, const WeaponShape& shape, const std::string& name) {
    GameObject* model = GameObject::Create(kModelName, parent);
    auto mesh = shape.mesh.Build(name);
    model->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    model->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(Materials(shape, *mesh));
    return model;
}

void BuildWeapon(GameObject& go, W type, const WeaponShape& shape) {
    const std::string name = WeaponTemplateName(type);
    GameObject* model = AddModel(go.transform(), shape, name);
    const bool ranged = shape.kind == WeaponShapeKind::Gun || shape.kind == WeaponShapeKind::Bow;
    if (!ranged) {
        // The box sits on the same object as the mesh, so the mesh's local bounds serve without
        // any transform. Extents are half sizes, hence the doubling.
        const engine::Bounds b = model->GetComponent<engine::MeshFilter>()->sharedMesh()->bounds();
        auto* box = model->AddComponent<engine::BoxCollider>();
        box->SetCenter(b.center);
        box->SetSize(b.extents * 2.f);
    }
    auto* weapon = go.AddComponent<fight::Weapon>();
    if (ranged) {
        weapon->useBullet = true;
        weapon->needCast = shape.kind == WeaponShapeKind::Bow;
        weapon->holdLeftHand = shape.holdLeftHand;
        GameObject* fire = GameObject::Create(kFirePointName, go.transform());
        fire->transform()->SetLocalPosition(shape.muzzle);
        // Weapons point along +y but projectiles along +z, so the fire point turns its forward
        // onto the weapon's up. A projectile under it then needs no rotation of its own.
        fire->transform()->SetLocalRotation(
            engine::FromToRotation(engine::Vec3::forward, engine::Vec3::up));
        weapon->firePoint = fire->transform();
        const Prefab projectile = ProjectileTemplate(shape.projectile);
        // The prefab is kept for making further projectiles, while bulletPrefab is one instance
        // already placed at the muzzle.
        weapon->bulletTemplate = projectile;
        weapon->bulletPrefab = projectile.Instantiate(fire->transform());
        GameObject* flash = MuzzleFlashTemplate().Instantiate(fire->transform());
        weapon->fireEffect = flash;
        GameObject* hand = GameObject::Create("LeftHandPoint", go.transform());
        hand->transform()->SetLocalPosition(shape.leftHand);
        weapon->leftHandPoint = hand->transform();
    }
    // Has to stay last: the walk reaches only children that exist by now, including the
    // projectile, flash and hand point.
    SetLayerDown(go, engine::LayerMask::NameToLayer("Weapon"));
}

}  // namespace

std::string WeaponTemplateName(W type) {
    if (!game::HasWeaponTemplate(type)) return {};
    std::string name(game::WeaponTypeName(type));
    if (IsSpecialKind(type)) name += kSpecialSuffix;
    return name;
}

Prefab WeaponTemplate(W type) {
    if (!game::HasWeaponTemplate(type)) return {};
    // The callback captures just the kind, so the shape is made when the callback runs, not when
    // the registry is filled.
    return Prefab(WeaponTemplateName(type),
                  [type](GameObject& go) { BuildWeapon(go, type, MakeWeaponShape(type)); });
}

Prefab ProjectileTemplate(ProjectileKind kind) {
    // Indexed by the value of ProjectileKind, so both lists must keep the same order; None takes
    // "Projectile".
    static const char* const kNames[] = {"Projectile", "Arrow", "Bolt",
                                         "Bullet",     "Laser", "GoddessArrow"};
    return Prefab(kNames[static_cast<int>(kind)], [kind](GameObject& go) {
        const WeaponShape shape = MakeProjectileShape(kind);
        // The mesh sits on the projectile's own object: its collider and fracture read it there.
        auto mesh = shape.mesh.Build(go.name());
        go.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        go.AddComponent<engine::MeshRenderer>()->SetSharedMaterials(Materials(shape, *mesh));
    });
}

void AssignWeaponTemplates(game::ResourceManager& registry) {
    for (int v = 0; v < game::kWeaponTemplateSlots; ++v)
        registry.weaponTemplates[static_cast<size_t>(v)] = WeaponTemplate(static_cast<W>(v));
}

}  // namespace content
