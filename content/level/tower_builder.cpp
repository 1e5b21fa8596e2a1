/*
 * Builds each tower as a Tower component on a root object with a child object per part, every part
 * carrying a two-material mesh, a box collider and a fracture component. Fill does the work; Build
 * first creates the root for it, and BuildTowers makes the whole set and hides it. The root is
 * switched off while it is filled, so the tower does not wake half built. Part indices run from
 * the top down while heights grow from the bottom up, and PartLevel converts between the two.
 */
#include "content/level/tower_builder.h"

#include <string>

#include "content/art/mesh_builder.h"
#include "content/level/effect_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "fight/tower/tower.h"
#include "platform/fracture/mesh_fracture.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Indexed with the result of Wrap, so it needs at least TowerBuilder::kTowerCount entries; raise
// both together.
constexpr Color kTowerColors[] = {
    {0.85f, 0.33f, 0.25f, 1},  // brick red
    {0.27f, 0.52f, 0.86f, 1},  // blue
    {0.93f, 0.72f, 0.2f, 1},   // gold
};
constexpr float kDepth = 1.6f;
constexpr float kTrim = 0.12f;
constexpr int kFragments = 10;

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 2, so the last tower; 4 gives 1.
int Wrap(int index) {
    const int n = TowerBuilder::kTowerCount;
    return ((index % n) + n) % n;
}

Color Scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

Color TowerBuilder::TowerColor(int index) {
    return kTowerColors[Wrap(index)];
}

Color TowerBuilder::TrimColor(int index) {
    return Scaled(TowerColor(index), 0.6f);
}

// Each level up takes off 0.25: part 4 at the bottom is 2.2 wide and part 0 at the top 1.2. A much
// larger kPartCount would bring the width down to zero.
float TowerBuilder::PartWidth(int part) {
    return 2.2f - 0.25f * static_cast<float>(PartLevel(part));
}

fight::Tower* TowerBuilder::Build(int index, engine::Transform* parent, Vector3 position) {
    return Fill(GameObject::Create("Tower" + std::to_string(index), parent), index, position);
}

fight::Tower* TowerBuilder::Fill(GameObject* root, int index, Vector3 position) {
    // Restored at the end, so a slot that the scene keeps hidden stays hidden after filling.
    const bool wasActive = root->activeSelf();
    root->SetActive(false);  // wakes with its parts in place
    root->transform()->SetLocalPosition(position);
    auto* tower = root->AddComponent<fight::Tower>();
    auto body = ColorMaterial(TowerColor(index));
    auto trim = ColorMaterial(TrimColor(index));
    // The inside of a broken part: a pale, dusty tone of the tower's colour.
    const Color c = TowerColor(index);
    // Red and green land between 0.55 and 0.9, blue between 0.5 and 0.85. Tower 0 gets about
    // (0.85, 0.67, 0.59).
    tower->fragmentInnerMateral =
        ColorMaterial({0.55f + 0.35f * c.r, 0.55f + 0.35f * c.g, 0.5f + 0.35f * c.b, 1});
    tower->crashPower = 1;
    tower->crashEffect = CrashEffectTemplate();
    for (int i = 0; i < kPartCount; ++i) {
        const float w = PartWidth(i);
        GameObject* part = GameObject::Create("Part" + std::to_string(i), root->transform());
        // The position is the part's centre, hence the half: part 4 sits at y 0.5 and part 0 at
        // 4.5, so the stack stands on the root's origin without gaps.
        part->transform()->SetLocalPosition(
            {0, kPartHeight * (0.5f + static_cast<float>(PartLevel(i))), 0});
        // A block with a darker band along its top edge, so the stack reads as parts.
        MeshBuilder mesh;
        // With a height of 1 the body spans -0.5 to 0.38 and the band 0.38 to 0.5, together
        // exactly kPartHeight. The band sticks out 0.04 on each side.
        mesh.Box(0, {0, -kTrim * 0.5f, 0}, {w, kPartHeight - kTrim, kDepth});
        mesh.Box(1, {0, (kPartHeight - kTrim) * 0.5f, 0}, {w + 0.08f, kTrim, kDepth + 0.08f});
        part->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            mesh.Build("TowerPart" + std::to_string(i)));
        // The order must match the numbers given to Box above: 0 is the body, 1 the band.
        part->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({body, trim});
        // Fragments land on the parts below and on the ground.
        part->AddComponent<engine::BoxCollider>()->SetSize({w, kPartHeight, kDepth});
        auto* fracture = part->AddComponent<platform::MeshFracture>();
        fracture->SetAmount(kFragments);
        // Gives each part its own fixed seed: tower 0 uses 1 to 5, tower 1 uses 17 to 21. The step
        // of 16 keeps towers apart for up to 16 parts.
        fracture->SetSeed(static_cast<uint64_t>(index * 16 + i + 1));
        // Appended in loop order, which makes the top part the first in the list.
        tower->parts.emplace_back(part);
    }
    root->SetActive(wasActive);
    return tower;
}

std::vector<fight::Tower*> TowerBuilder::BuildTowers(engine::Transform* towerParent) {
    std::vector<fight::Tower*> towers;
    for (int i = 0; i < kTowerCount; ++i) {
        fight::Tower* tower = Build(i, towerParent);
        tower->gameObject()->SetActive(false);
        towers.push_back(tower);
    }
    return towers;
}

engine::Prefab TowerBuilder::CrashEffectTemplate() {
    return engine::Prefab("CrashEffect", [](GameObject& go) {
        auto* ps = go.AddComponent<engine::ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.6f;
        ps->main.playOnAwake = true;
        ps->main.startSpeed = engine::MinMaxCurve(1.5f, 4.f);
        ps->main.startLifetime = engine::MinMaxCurve(0.4f, 0.9f);
        ps->main.startSize = engine::MinMaxCurve(0.15f, 0.4f);
        ps->main.startColor =
            engine::MinMaxGradient(Color{0.85f, 0.8f, 0.72f, 1}, Color{0.6f, 0.55f, 0.5f, 1});
        ps->main.gravityModifier = 0.5f;
        // Dust already in the air stays where it is if the effect's object moves.
        ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0.f;
        // The rate is zero, so this single burst of 24 particles is all the effect emits.
        ps->emission.bursts = {engine::ParticleBurst{0, 24, 24, 1, 0.01f, 1.f}};
        ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
        ps->shape.radius = 0.5f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.start = Color::white();
        ps->colorOverLifetime.end = {1, 1, 1, 0};
    });
}

}  // namespace content
