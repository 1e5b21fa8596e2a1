#include "content/level/catapult_builder.h"

#include "content/art/mesh_builder.h"
#include "content/level/effect_templates.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "fight/tower/catapult.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr Color kWood{0.55f, 0.36f, 0.2f, 1};
constexpr Color kDarkWood{0.36f, 0.22f, 0.12f, 1};
constexpr Color kRope{0.82f, 0.74f, 0.52f, 1};
constexpr Color kIron{0.32f, 0.33f, 0.36f, 1};

void Draw(GameObject* go, const MeshBuilder& mesh, const char* name,
          std::vector<std::shared_ptr<engine::Material>> materials) {
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh.Build(name));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
}

}  // namespace

fight::Catapult* CatapultBuilder::Build(engine::Transform* parent, Vector3 position) {
    GameObject* root = GameObject::Create("Catapult", parent);
    root->SetActive(false);  // wakes with its arm in place
    root->transform()->SetLocalPosition(position);
    // Local X on world -z, local forward on world +x (towards the tower).
    root->transform()->SetLocalRotation(engine::Euler(0, 90, 0));
    auto wood = ColorMaterial(kWood);
    auto dark = ColorMaterial(kDarkWood);
    auto iron = ColorMaterial(kIron);

    // The frame, in the catapult's own space: two rails on the ground, two posts holding the
    // axle, a cross beam where the arm stops.
    GameObject* frame = GameObject::Create("Frame", root->transform());
    MeshBuilder f;
    const float rail = 0.45f;
    for (float side : {-rail, rail}) {
        f.Box(0, {side, 0.08f, 0}, {0.14f, 0.16f, 2.4f});
        f.Box(0, {side, kAxleHeight * 0.5f, 0}, {0.12f, kAxleHeight, 0.12f});
        f.Box(0, {side, kAxleHeight * 0.45f, -0.35f}, {0.08f, 0.9f, 0.08f}, {-25, 0, 0});
        f.Box(0, {side, kAxleHeight * 0.45f, 0.35f}, {0.08f, 0.9f, 0.08f}, {25, 0, 0});
    }
    f.Box(0, {0, 0.1f, -1.1f}, {1.04f, 0.12f, 0.14f});
    f.Box(0, {0, 0.1f, 1.1f}, {1.04f, 0.12f, 0.14f});
    f.Box(0, {0, 1.25f, 0.55f}, {1.04f, 0.14f, 0.14f});  // the stop beam
    f.Box(0, {0, 0.62f, 0.55f}, {0.1f, 1.2f, 0.1f});
    f.Cylinder(1, {0, kAxleHeight, 0}, 0.07f, 1.1f, {0, 0, 90});
    // Wheels.
    for (float side : {-0.55f, 0.55f})
        for (float z : {-0.85f, 0.85f})
            f.Cylinder(1, {side, 0.22f, z}, 0.22f, 0.08f, {0, 0, 90});
    Draw(frame, f, "CatapultFrame", {dark, iron});

    // The arm turns about the axle; its seat is the bucket at the top.
    GameObject* arm = GameObject::Create("MovePart", root->transform());
    arm->transform()->SetLocalPosition({0, kAxleHeight, 0});
    MeshBuilder a;
    a.Box(0, {0, kArmLength * 0.5f - 0.1f, 0}, {0.16f, kArmLength + 0.2f, 0.16f});
    a.Box(1, {0, -0.2f, 0}, {0.34f, 0.3f, 0.34f});  // the counterweight
    // The bucket: a floor and four low walls around the seat.
    const float s = 0.5f;
    a.Box(0, {0, kArmLength - 0.05f, 0}, {s, 0.08f, s});
    a.Box(0, {0, kArmLength + 0.06f, -s * 0.5f}, {s, 0.22f, 0.06f});
    a.Box(0, {0, kArmLength + 0.06f, s * 0.5f}, {s, 0.22f, 0.06f});
    a.Box(0, {-s * 0.5f, kArmLength + 0.06f, 0}, {0.06f, 0.22f, s});
    a.Box(0, {s * 0.5f, kArmLength + 0.06f, 0}, {0.06f, 0.22f, s});
    a.Cylinder(2, {0, kArmLength * 0.35f, 0}, 0.1f, 0.12f);  // rope binding
    Draw(arm, a, "CatapultArm", {wood, iron, ColorMaterial(kRope)});
    GameObject* seat = GameObject::Create("BulletPoint", arm->transform());
    seat->transform()->SetLocalPosition({0, kArmLength, 0});

    auto* catapult = root->AddComponent<fight::Catapult>();
    catapult->movePart = arm->transform();
    catapult->bulletPoint = seat->transform();
    catapult->initRotX = kInitRotX;
    catapult->loadRotX = kLoadRotX;
    catapult->fireRotX = kFireRotX;
    catapult->loadTime = 1;
    catapult->fireTime = 1;
    catapult->loadCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The throw starts slowly and snaps forward.
    catapult->fireCurve =
        engine::AnimationCurve({engine::Keyframe{0, 0, 0, 0}, engine::Keyframe{1, 1, 2.2f, 0}});
    catapult->releaseRatio = 0.8f;
    catapult->ResetCatapult();
    root->SetActive(true);
    return catapult;
}

}  // namespace content
