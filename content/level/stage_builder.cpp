/*
 * Builds stages in code from the rows of the stage table. Template wraps a row in a prefab whose
 * builder runs Build, which adds the Stage component, the pose recorders, the ground and then each
 * kind of prop, and last the enemy layout and boss rounds where the row calls for them. The fight
 * runs in the x-y plane at z 0, with the floor's top at y 0, and the helpers place their objects
 * by that rule. ApplyThemes fills the registry's skybox lists from the same theme table that Build
 * takes its ground colours from.
 */
#include "content/level/stage_builder.h"

#include <cmath>

#include "content/level/effect_templates.h"
#include "content/screens/preview_builder.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shared_primitive_meshes.h"
#include "fight/data/resource_manager.h"
#include "fight/level/boss_stage_info.h"
#include "fight/level/chasing_camera_unit_sequence.h"
#include "fight/level/stage.h"
#include "fight/level/vip_stage_info.h"
#include "fight/posing/pose_editor.h"
#include "fight/props/bonus_item.h"
#include "fight/props/destruction.h"
#include "fight/props/jump_area.h"
#include "fight/props/pendulum.h"
#include "fight/props/rope.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Boxes are centred on z 0, so a depth of 3 reaches from -1.5 to 1.5.
constexpr float kDepth = 3.f;        // how far obstacles reach into the screen
constexpr float kFloorDepth = 16.f;  // the floor, wide enough to fill the view
constexpr Color kObstacleColor{0.85f, 0.2f, 0.15f, 1};
constexpr Color kPadColor{1.f, 0.8f, 0.1f, 1};
constexpr Color kCrateColor{0.7f, 0.48f, 0.25f, 1};
constexpr Color kRopeColor{0.35f, 0.25f, 0.15f, 1};
constexpr Color kMetalColor{0.3f, 0.32f, 0.36f, 1};

// A layer name the engine does not know gives a negative index; the object then keeps the layer it
// has.
void OnLayer(GameObject* go, const char* layer) {
    const int l = engine::LayerMask::NameToLayer(layer);
    if (l >= 0) go->SetLayer(l);
}

// A visible mesh on its own child, so the collider's object keeps identity scale. It is drawn
// on its parent's layer: the cameras that show one layer only (the obstacle preview) see it.
void Visual(GameObject* parent, std::shared_ptr<engine::Mesh> mesh, Color color,
            Vector3 localPosition = {0, 0, 0}, Vector3 euler = {0, 0, 0}) {
    GameObject* v = GameObject::Create("Visual", parent->transform());
    // The layer is copied once, at this moment, so a parent's layer must be set before its visuals
    // are added. The helpers below therefore call OnLayer first.
    v->SetLayer(parent->layer());
    v->transform()->SetLocalPosition(localPosition);
    v->transform()->SetLocalEulerAngles(euler);
    v->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    v->AddComponent<engine::MeshRenderer>()->SetMaterial(ColorMaterial(color));
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

GameObject* Child(GameObject& root, const std::string& name, Vector3 at = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name, root.transform());
    go->transform()->SetLocalPosition(at);
    return go;
}

// Adds a child with a pose recorder and fills it from the pose table. An empty pose name still
// gives a recorder, just an unfilled one, so callers can count on the object being there.
fight::PoseEditor* Recorder(GameObject& parent, const std::string& name, const std::string& pose,
                            const PoseTable& poses) {
    GameObject* go = Child(parent, name);
    auto* recorder = go->AddComponent<fight::PoseEditor>();
    if (!pose.empty()) poses.Fill(pose, *recorder);
    return recorder;
}

void Ground(GameObject& root, const StageTemplateData& s, const StageTheme& theme) {
    const float width = s.groundTo - s.groundFrom;
    // The slab is 1 high and centred at -0.5, which puts its top at y 0. A run from -10 to 30
    // gives width 40 and centre x 10.
    GameObject* g = Child(root, "Ground", {(s.groundFrom + s.groundTo) / 2, -0.5f, 0});
    OnLayer(g, "Ground");
    g->AddComponent<engine::BoxCollider>()->SetSize({width, 1, kFloorDepth});
    Visual(g, engine::PrimitiveMesh::Box({width, 1, kFloorDepth}), theme.ground);
    // A darker strip along the run, so the lane reads against the floor.
    Visual(g, engine::PrimitiveMesh::Box({width, 0.02f, 0.6f}), Darker(theme.ground, 0.8f),
           {0, 0.5f, 0});
}

void Obstacle(GameObject& root, const StageBlock& b, int index, fight::Stage& stage) {
    // The row's y is the obstacle's bottom edge, while a box is placed by its centre: y 1 and
    // height 2 give a centre at 2.
    GameObject* o = Child(root, "Obstacle" + std::to_string(index), {b.x, b.y + b.h / 2, 0});
    OnLayer(o, "Obstacle");
    o->AddComponent<engine::BoxCollider>()->SetSize({b.w, b.h, kDepth});
    Visual(o, engine::PrimitiveMesh::Box({b.w, b.h, kDepth}), kObstacleColor);
    // The stage points at the first obstacle in the row; later ones leave it alone.
    if (!stage.obstacle) stage.obstacle = o->transform();
}

// A mound: a circle through the floor at x -+ w/2 and the top at height h, as a sphere.
void Hill(GameObject& root, const StageBlock& b, int index, const StageTheme& theme) {
    // The floor of 0.01 on the height keeps the division below from running into zero for a flat
    // hill.
    const float half = b.w / 2, h = std::max(b.h, 0.01f);
    // From radius² = half² + (radius - h)². Width 4 and height 1 give (4 + 1) / 2 = 2.5; the
    // centre then lies at y -1.5, and the sphere cuts the floor 2 to either side.
    const float radius = (half * half + h * h) / (2 * h);
    GameObject* hill = Child(root, "Hill" + std::to_string(index), {b.x, h - radius, 0});
    OnLayer(hill, "Ground");
    hill->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    Visual(hill, engine::PrimitiveMesh::Sphere(radius, 48, 24), Darker(theme.ground, 0.9f));
}

void Jump(GameObject& root, const StageJump& j, int index) {
    // The trigger box is 0.3 high and so spans y 0 to 0.3, while the visible pad, shifted down by
    // 0.12, fills only 0 to 0.06.
    GameObject* pad = Child(root, "JumpArea" + std::to_string(index), {j.x, 0.15f, 0});
    OnLayer(pad, "Ground");
    auto* box = pad->AddComponent<engine::BoxCollider>();
    box->SetSize({j.w, 0.3f, kDepth});
    // A trigger reports the fighter passing through and does not block the way.
    box->SetIsTrigger(true);
    pad->AddComponent<fight::JumpArea>()->SetSpeed(j.speed);
    Visual(pad, engine::PrimitiveMesh::Box({j.w, 0.06f, 1.2f}), kPadColor, {0, -0.12f, 0});
}

// A weight on a rod, hinged about the depth axis at its pivot and started from 50 degrees.
void Pendulum(GameObject& root, const StagePendulum& p, int index) {
    constexpr float kStartAngle = 50.f * 3.14159265f / 180.f;
    GameObject* frame = Child(root, "Pendulum" + std::to_string(index), {p.x, p.pivotY, 0});
    Visual(frame, engine::PrimitiveMesh::Box({0.6f, 0.1f, 0.6f}), kMetalColor);
    GameObject* head = GameObject::Create("Head", frame->transform());
    // Places the head on its arc around the pivot: a length of 4 puts it about 3.06 to the side
    // and 2.57 below.
    head->transform()->SetLocalPosition(
        {std::sin(kStartAngle) * p.length, -std::cos(kStartAngle) * p.length, 0});
    // Turned by the same angle, the head's local up axis points at the pivot. The hinge anchor and
    // the rod, both set along that axis, rely on this; without the turn they would miss the pivot.
    head->transform()->SetLocalEulerAngles({0, 0, kStartAngle * 180.f / 3.14159265f});
    OnLayer(head, "Obstacle");
    head->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = head->AddComponent<engine::Rigidbody>();
    body->SetMass(20);
    // A frictionless swing: it keeps its reach however long the player takes to pose.
    body->SetDrag(0);
    body->SetAngularDrag(0);
    // Holds the swing in the plane of the fight.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
    auto* hinge = head->AddComponent<engine::HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    // In the head's own space, one rod length up, which is exactly where the frame stands.
    hinge->SetAnchor({0, p.length, 0});
    Visual(head, engine::PrimitiveMesh::Sphere(0.3f), kMetalColor);
    Visual(head, engine::PrimitiveMesh::Box({0.05f, p.length, 0.05f}), kRopeColor,
           {0, p.length / 2, 0});
    frame->AddComponent<fight::Pendulum>()->head = body;
}

// A crate held together until something hits it hard enough; its pieces sit on "Ground", the
// layer partial breaks search.
void Prop(GameObject& root, const StageProp& p, int index) {
    // The crate's origin is its middle, so half its height lifts it to stand on the floor.
    GameObject* crate = Child(root, "Crate" + std::to_string(index), {p.x, p.h / 2, 0});
    OnLayer(crate, "Ground");
    crate->AddComponent<engine::BoxCollider>()->SetSize({p.w, p.h, p.w});
    crate->AddComponent<engine::Rigidbody>()->SetMass(2);
    const float pieceH = p.h / static_cast<float>(p.pieces);
    for (int i = 0; i < p.pieces; ++i) {
        GameObject* piece = GameObject::Create("Piece" + std::to_string(i), crate->transform());
        // Pieces are stacked from the bottom up. A height of 1.2 in 4 pieces gives 0.3 each, with
        // centres at -0.45, -0.15, 0.15 and 0.45.
        piece->transform()->SetLocalPosition(
            {0, -p.h / 2 + pieceH * (static_cast<float>(i) + 0.5f), 0});
        OnLayer(piece, "Ground");
        piece->AddComponent<engine::BoxCollider>()->SetSize({p.w, pieceH, p.w});
        piece->AddComponent<engine::Rigidbody>()->SetMass(0.5f);
        // Drawn slightly smaller than its collider and in alternating shades, so the seams between
        // pieces show.
        Visual(piece, engine::PrimitiveMesh::Box({p.w * 0.98f, pieceH * 0.96f, p.w * 0.98f}),
               i % 2 ? kCrateColor : Darker(kCrateColor, 0.85f));
    }
    // Added last, when the pieces with their bodies are already in place under the crate.
    crate->AddComponent<fight::Destruction>();
}

// A gem hanging from a rope of `links` links below an anchor at the item's place.
void Item(GameObject& root, const StageItem& it, int index) {
    constexpr float kLink = 0.25f;
    GameObject* item = Child(root, "BonusItem" + std::to_string(index), {it.x, it.y, 0});
    float modelY = 0;
    if (it.links > 0) {
        GameObject* rope = GameObject::Create("Rope", item->transform());
        GameObject* anchor = GameObject::Create("Anchor", rope->transform());
        // The rope's lower end, not its anchor, lies at the item's place: with 3 links the anchor
        // is 0.75 above it.
        anchor->transform()->SetLocalPosition({0, kLink * static_cast<float>(it.links), 0});
        // A kinematic body ignores gravity, so the rope has a fixed point to hang from.
        anchor->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        engine::Rigidbody* previous = anchor->GetComponent<engine::Rigidbody>();
        for (int i = 0; i < it.links; ++i) {
            GameObject* link = GameObject::Create("Link" + std::to_string(i), rope->transform());
            // Links run from the top down. With 3 links their centres lie at 0.625, 0.375 and
            // 0.125, each ending where the next begins.
            link->transform()->SetLocalPosition(
                {0, kLink * static_cast<float>(it.links - i - 1) + kLink / 2, 0});
            link->AddComponent<engine::SphereCollider>()->SetRadius(0.03f);
            auto* body = link->AddComponent<engine::Rigidbody>();
            body->SetMass(0.2f);
            body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
            auto* hinge = link->AddComponent<engine::HingeJoint>();
            hinge->SetAxis({0, 0, 1});
            // The hinge sits at the link's upper end, where it meets the previous body. For the
            // first link that is the anchor.
            hinge->SetAnchor({0, kLink / 2, 0});
            hinge->SetConnectedBody(previous);
            Visual(link, engine::PrimitiveMesh::Box({0.03f, kLink, 0.03f}), kRopeColor);
            previous = body;
        }
        rope->AddComponent<fight::Rope>();
        // Lowers the gem by its drawn radius, so it touches the rope's end from below. Without a
        // rope it stays centred on the item's place.
        modelY = -0.2f;
    }
    GameObject* model = GameObject::Create("Model", item->transform());
    model->transform()->SetLocalPosition({0, modelY, 0});
    model->AddComponent<engine::BoxCollider>()->SetSize({0.35f, 0.35f, 0.35f});
    auto* body = model->AddComponent<engine::Rigidbody>();
    // Without a rope nothing holds the gem up, so it is kinematic and floats; on a rope it must be
    // free to swing.
    body->SetIsKinematic(it.links == 0);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
    Visual(model, engine::PrimitiveMesh::Sphere(0.2f, 12, 8), kGemColor, {0, 0, 0}, {0, 0, 45});
    // Its picture in the enemy preview, which only that camera draws; it goes with the gem.
    GameObject* mark = GameObject::Create("PreviewMark", model->transform());
    // Set before the visual is added, since that takes over the mark's layer and not the gem's.
    mark->SetLayer(PreviewBuilder::kPreviewMarkLayer);
    Visual(mark, engine::SharedPrimitiveMeshes::Sphere(PreviewBuilder::kGemMarkRadius, 12, 8),
           kGemColor);
    // Comes after the rope and the model, so both are already children of the item.
    item->AddComponent<fight::BonusItem>();
}

void Sequence(GameObject& parent, const std::vector<StageCameraStep>& steps, int index) {
    // Sequences are numbered from 1 here, like the boss poses and unlike the props, which count
    // from 0.
    GameObject* go = Child(parent, "BossSequence" + std::to_string(index + 1));
    auto* seq = go->AddComponent<fight::ChasingCameraUnitSequence>();
    for (const StageCameraStep& s : steps) {
        fight::ChasingCameraUnitSequenceInfo info;
        info.Time = s.time;
        info.ValueInfo = s.view;
        seq->sequenceInfos.push_back(info);
    }
}

void Build(GameObject& root, const StageTemplateData& s, const StageBuilder::Sources& src) {
    StageTheme theme;
    if (!src.stages.themes.empty()) {
        // An index past the end falls back to the first theme: with 3 themes, 5 gives theme 0. A
        // negative one becomes a huge size_t and goes the same way. With no themes at all, the
        // default StageTheme stays.
        const size_t i = static_cast<size_t>(s.skybox) < src.stages.themes.size()
                             ? static_cast<size_t>(s.skybox)
                             : 0;
        theme = src.stages.themes[i];
    }
    // Added ahead of the level's parts because Obstacle writes to it.
    auto* stage = root.AddComponent<fight::Stage>();
    stage->skyboxIndex = s.skybox;
    stage->weaponTypeLeft = s.weaponLeft;
    stage->weaponTypeRight = s.weaponRight;
    stage->poseEditorBase = Recorder(root, "PoseBase", s.basePose, src.poses);
    stage->poseEditorRemote = Recorder(root, "PoseRemote", s.remotePose, src.poses);
    // Without a start point in the row, localActorPoint is left as the component made it.
    if (s.start) {
        stage->localActorPoint =
            Child(root, "LocalActorPoint", {s.start->x, s.start->y, 0})->transform();
    }
    if (s.dash) {
        stage->useCustomDashViewInfo = true;
        stage->dashViewInfo = *s.dash;
    }
    Ground(root, s, theme);
    for (size_t i = 0; i < s.obstacles.size(); ++i)
        Obstacle(root, s.obstacles[i], static_cast<int>(i), *stage);
    for (size_t i = 0; i < s.hills.size(); ++i)
        Hill(root, s.hills[i], static_cast<int>(i), theme);
    for (size_t i = 0; i < s.jumps.size(); ++i)
        Jump(root, s.jumps[i], static_cast<int>(i));
    for (size_t i = 0; i < s.pendulums.size(); ++i)
        Pendulum(root, s.pendulums[i], static_cast<int>(i));
    for (size_t i = 0; i < s.props.size(); ++i)
        Prop(root, s.props[i], static_cast<int>(i));
    for (size_t i = 0; i < s.items.size(); ++i)
        Item(root, s.items[i], static_cast<int>(i));
    // Enemies in a row of any kind get a layout; a Vip stage gets one even when its list is empty.
    if (!s.enemies.empty() || s.kind == fight::StageType::Vip) {
        GameObject* layout = Child(root, "VipStageInfo");
        // The recorders first, so the layout finds them when it wakes.
        for (size_t i = 0; i < s.enemies.size(); ++i)
            Recorder(*layout, "EnemyPose" + std::to_string(i), s.enemies[i].pose, src.poses);
        auto* info = layout->AddComponent<fight::VipStageInfo>();
        // Pushed in the same order as the recorders above, so pair i and "EnemyPose" i describe
        // the same enemy.
        for (const StageEnemy& e : s.enemies)
            info->weaponTypePairs.push_back(e.weapons);
    }
    if (s.kind == fight::StageType::Boss) {
        GameObject* rounds = Child(root, "BossStageInfo");
        for (size_t i = 0; i < s.bossPoses.size(); ++i)
            Recorder(*rounds, "BossPose" + std::to_string(i + 1), s.bossPoses[i], src.poses);
        for (size_t i = 0; i < s.sequences.size(); ++i)
            Sequence(*rounds, s.sequences[i], static_cast<int>(i));
        // Last for the same reason as with the layout: its poses and sequences are then already
        // beneath it.
        rounds->AddComponent<fight::BossStageInfo>();
    }
}

}  // namespace

engine::Prefab StageBuilder::Template(const StageTemplateData& data,
                                      std::shared_ptr<const Sources> sources) {
    // The lambda holds its own copy of the row and a share of the sources, so the prefab can be
    // used after the caller has let go of both. The sources must not be null, as Build gets them
    // by reference.
    return engine::Prefab(data.name,
                          [data, sources](GameObject& root) { Build(root, data, *sources); });
}

std::vector<engine::Prefab> StageBuilder::Templates(fight::StageType kind,
                                                    std::shared_ptr<const Sources> sources) {
    std::vector<engine::Prefab> out;
    // The prefabs keep the table's order, and all of them share one set of sources.
    for (const StageTemplateData& data : sources->stages.Of(kind))
        out.push_back(Template(data, sources));
    return out;
}

// Makes a new gradient material on each call, with the theme's top colour as the sky and its
// bottom colour as the ground.
std::shared_ptr<engine::Material> StageBuilder::SkyboxMaterial(const StageTheme& theme) {
    auto m = std::make_shared<engine::Material>("Skybox/Gradient", "Skybox");
    m->SetColor("_SkyColor", theme.skyTop);
    m->SetColor("_GroundColor", theme.skyBottom);
    return m;
}

void StageBuilder::ApplyThemes(const StageTable& table, game::ResourceManager& registry) {
    // Cleared first, so a second call replaces the themes instead of adding to them. Both lists
    // are filled in one loop and must stay the same length: entry i in each comes from theme i,
    // the order in which a stage's skybox index counts.
    registry.skyboxMaterials.clear();
    registry.skyboxFogColors.clear();
    for (const StageTheme& theme : table.themes) {
        registry.skyboxMaterials.push_back(SkyboxMaterial(theme));
        registry.skyboxFogColors.push_back(theme.fog);
    }
}

}  // namespace content
