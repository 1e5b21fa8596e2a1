/*
 * Assembles the fight scene under one "World" root: cameras, light, fighters, stage templates,
 * poses, towers, catapult and effects, and wires them into the fight::World component. Build
 * creates the root inactive, fills it and activates it last, so the components wake with their
 * references in place. The stage and pose tables are loaded once and shared with the stage
 * templates and the returned scene. Helpers before it make the particle effects, the camera rigs
 * and the boss's sword.
 */
#include "content/level/world_builder.h"

#include "content/level/camera_presets.h"
#include "content/level/catapult_builder.h"
#include "content/level/effect_templates.h"
#include "content/level/tower_builder.h"
#include "content/screens/preview_builder.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "fight/data/resource_manager.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "fight/posing/pose_editor.h"
#include "fight/tower/catapult.h"
#include "library/scene/chasing_camera_unit.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

namespace {

// A particle system that plays each time its object is shown.
ParticleSystem* Particles(GameObject& go, int count, engine::MinMaxCurve speed,
                          engine::MinMaxCurve lifetime, engine::MinMaxCurve size,
                          engine::MinMaxGradient color, float gravity, bool loop) {
    // `count` has two meanings: a looping system emits that many particles per second, a
    // single-shot one releases them all in one burst at the start. The 30 of BossEffect is a rate,
    // the 80 of VictoryEffect a burst.
    auto* ps = go.AddComponent<ParticleSystem>();
    ps->main.loop = loop;
    ps->main.duration = loop ? 1.f : 0.5f;
    ps->main.playOnAwake = true;
    ps->main.startSpeed = speed;
    ps->main.startLifetime = lifetime;
    ps->main.startSize = size;
    ps->main.startColor = color;
    // A negative value makes the particles rise, which the level-up and boss effects use.
    ps->main.gravityModifier = gravity;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = loop ? static_cast<float>(count) : 0.f;
    if (!loop) ps->emission.bursts = {engine::ParticleBurst{0, count, count, 1, 0.01f, 1.f}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.1f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = Color::white();
    // Fades to transparent over each particle's life. Both ends are white, so the start colour
    // keeps its hue.
    ps->colorOverLifetime.end = {1, 1, 1, 0};
    return ps;
}

// Makes an object that lives in the scene, unlike HitEffect, which makes a template to be
// instantiated. It is left hidden, and since the system plays on awake, activating the object is
// what starts it.
GameObject* Effect(const char* name, Transform* parent, int count, Color a, Color b, bool loop,
                   float gravity = 0.5f) {
    GameObject* go = GameObject::Create(name, parent);
    Particles(*go, count, {1.f, 4.f}, {0.4f, 1.f}, {0.06f, 0.16f}, {a, b}, gravity, loop);
    go->SetActive(false);
    return go;
}

engine::Prefab HitEffect(const char* name, Color color) {
    // The colour is captured by value because the function runs later, at instantiation, when the
    // parameter is gone.
    return engine::Prefab(name, [color](GameObject& go) {
        Particles(go, 30, {2.f, 6.f}, {0.2f, 0.5f}, {0.05f, 0.12f}, {color, Color::white()}, 0.8f,
                  false);
    });
}

// A rig of root, pivot and camera under `parent`.
tarnwick::ChasingCameraUnit* Rig(const char* name, Transform* parent, bool main) {
    // The rig component sits on the root and the camera two levels below it, with the pivot
    // between them.
    GameObject* root = GameObject::Create(name, parent);
    GameObject* pivot = GameObject::Create("Pivot", root->transform());
    GameObject* camObject = GameObject::Create(main ? "Main Camera" : "Camera", pivot->transform());
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->SetFieldOfView(50);
    cam->SetFarClipPlane(200);
    cam->SetClearFlags(engine::CameraClearFlags::Skybox);
    cam->SetCullingMask(PreviewBuilder::FightLayers());
    // Only the main rig's camera is tagged and enabled. Any other starts disabled, so that it does
    // not draw until something enables it.
    if (main) {
        camObject->SetTag("MainCamera");
    } else {
        cam->SetEnabled(false);
    }
    auto* rig = root->AddComponent<tarnwick::ChasingCameraUnit>();
    rig->SetValueInfos(CameraPresets::Load());
    rig->animTime = 1;
    return rig;
}

// The boss's modelled sword: a copy of a registry weapon in its right hand, which the fighter
// copies at every reset.
void ArmBoss(Fighter& boss) {
    // Needs the actor, its right hand and the resource registry; if one is missing the boss is
    // left without this sword and a warning is logged. A registry entry without a valid template
    // ends the setup without a warning.
    fight::Actor* actor = boss.actor.get();
    game::ResourceManager* registry = game::ResourceManager::Instance();
    if (!actor || !registry || !actor->rightHand) {
        engine::Debug::LogWarning("WorldBuilder: the boss has no sword (no registry)");
        return;
    }
    const engine::Prefab& sword =
        registry->weaponTemplates[static_cast<size_t>(game::WeaponType::GiantSword)];
    if (!sword.valid()) return;
    GameObject* model = sword.Instantiate(actor->rightHand.get());
    // Zeroed so that the sword lies exactly on the hand's own position and rotation.
    model->transform()->SetLocalPosition({0, 0, 0});
    model->transform()->SetLocalRotation(engine::QuatIdentity());
    // The copy in the hand starts hidden, while useExistWeapon and the prefab are set on the actor
    // for its own weapon handling.
    model->SetActive(false);
    actor->useExistWeapon = true;
    actor->rightWeaponPrefab = sword;
}

}  // namespace

// The tables are filled through a mutable pointer and handed out as const, so holders share one
// copy that they cannot change through it.
std::shared_ptr<const StageBuilder::Sources> WorldBuilder::LoadSources() {
    auto sources = std::make_shared<StageBuilder::Sources>();
    sources->stages = StageTable::Load();
    sources->poses = PoseTable::Load();
    return sources;
}

WorldScene WorldBuilder::Build(Transform* parent,
                               std::shared_ptr<const StageBuilder::Sources> sources) {
    // A caller that has already loaded the tables passes them in; with null they are read here.
    if (!sources) sources = LoadSources();
    WorldScene scene;
    scene.sources = sources;
    // Without a registry the themes are skipped and the rest of the world is still built.
    if (game::ResourceManager* registry = game::ResourceManager::Instance())
        StageBuilder::ApplyThemes(sources->stages, *registry);

    GameObject* root = GameObject::Create("World", parent);
    // Parts are created under an inactive root so that none wakes before the fields below are set.
    // Keep additions between here and the activation at the end.
    root->SetActive(false);
    Transform* t = root->transform();
    // The rig first: the level controller takes the first rig among its children.
    tarnwick::ChasingCameraUnit* rig = Rig("CameraRig", t, true);
    // The argument includes inactive objects, which is needed because the root is still off.
    scene.mainCamera = rig->GetComponentInChildren<engine::Camera>(true);
    GameObject* sun = GameObject::Create("Sun", t);
    sun->transform()->SetRotation(engine::Euler(45, 30, 0));
    sun->AddComponent<engine::Light>()->intensity = 0.8f;

    auto* world = root->AddComponent<fight::World>();
    // They draw into the textures of the play screen's two enemy previews, never onto the
    // screen; the game controller sets what the second one sees for each stage.
    world->enemyCamera =
        PreviewBuilder::EnemyPreviewCamera("EnemyCamera", t, PreviewBuilder::EnemyPreviewLayers());
    world->additionalEnemyCamera = PreviewBuilder::SecondPreviewCamera(
        "AdditionalEnemyCamera", t, PreviewBuilder::FighterLayers());

    // The player's 90 and the enemies' and boss's 270 are half a turn apart, so the two sides face
    // each other along x.
    scene.player = FighterBuilder::Build("Player", t, {0, 0, 0}, 90);
    GameObject* enemies = GameObject::Create("RemoteActors", t);
    // Enemies stand 2 units apart starting at x 4: the second is at 6, the third at 8. The boss
    // also starts at 4.
    for (int i = 0; i < kEnemyCount; ++i)
        scene.enemies.push_back(
            FighterBuilder::Build("Enemy" + std::to_string(i), enemies->transform(),
                                  {4.f + 2.f * static_cast<float>(i), 0, 0}, 270));
    scene.boss = FighterBuilder::Build("Boss", t, {4, 0, 0}, 270);
    // Parented to the boss's actor, so this rig moves with it. It is doubly off, as its object is
    // inactive and its camera disabled, and both have to be switched on before it shows anything.
    Rig("BossCameraRig", scene.boss.actor->transform(), false)->gameObject()->SetActive(false);
    // Has to follow the boss's Build, since it hangs the sword on the hand created there.
    ArmBoss(scene.boss);
    scene.boss.actor->SetBodyMaterial(ColorMaterial(kBossColor));

    world->localActor = scene.player.actor;
    world->remoteActorsParent = enemies->transform();
    // The first enemy is the default opponent, so kEnemyCount must be at least 1.
    world->remoteActor = scene.enemies[0].actor;
    world->bossActor = scene.boss.actor;
    world->localMaterial = ColorMaterial(kPlayerColor);
    world->remoteMaterial = ColorMaterial(kEnemyColor);
    // One list per stage kind, in table order. Each call receives the same shared sources, so the
    // four lists do not load the tables again.
    world->stagePrefabs = StageBuilder::Templates(fight::StageType::Normal, sources);
    world->bonusStagePrefabs = StageBuilder::Templates(fight::StageType::Bonus, sources);
    world->vipStagePrefabs = StageBuilder::Templates(fight::StageType::Vip, sources);
    world->bossStagePrefabs = StageBuilder::Templates(fight::StageType::Boss, sources);

    GameObject* poses = GameObject::Create("Poses", t);
    world->localActorPrePose = GameObject::Create("LocalActorPrePose", poses->transform())
                                   ->AddComponent<fight::PoseEditor>();
    auto* gun = GameObject::Create("LongRangeWeaponPose", poses->transform())
                    ->AddComponent<fight::PoseEditor>();
    // This recorder is filled from the table's "gun" pose, while LocalActorPrePose above is
    // created without one.
    sources->poses.Fill("gun", *gun);
    world->longRangeWeaponPose = gun;

    // The towers, each of five parts, and the catapult that throws the player at them.
    GameObject* towers = GameObject::Create("Towers", t);
    // Each slot is filled at the default position, so the towers stand on the same spot. Unlike
    // BuildTowers this leaves them active; the parent is handed to the world below.
    for (int i = 0; i < TowerBuilder::kTowerCount; ++i)
        TowerBuilder::Fill(GameObject::Create("Tower" + std::to_string(i), towers->transform()), i);
    world->towerParent = towers;
    world->catapult = CatapultBuilder::Build(t)->gameObject();
    // The two hit effects are templates, as each hit may need its own copy; the effects after them
    // are single hidden objects under the root.
    world->hitEffectLocal = HitEffect("HitEffectLocal", {1, 0.3f, 0.2f, 1});
    world->hitEffectRemote = HitEffect("HitEffectRemote", {1, 0.85f, 0.3f, 1});
    world->victoryEffect = Effect("VictoryEffect", t, 80, kSparkColor, {0.4f, 0.8f, 1, 1}, false);
    world->levelUpEffect =
        Effect("LevelUpEffect", t, 40, {0.4f, 1, 0.5f, 1}, Color::white(), false, -0.3f);
    world->levelUpEffect2 =
        Effect("LevelUpEffect2", t, 30, {0.5f, 1, 0.6f, 1}, {1, 1, 0.5f, 1}, false, -0.2f);
    // The only looping effect here: once shown it keeps emitting until its object is hidden or the
    // system is stopped.
    world->bossEffect =
        Effect("BossEffect", t, 30, {0.3f, 0.1f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}, true, -0.1f);

    // The tutorial hand: a pointing cone over the handle it shows.
    GameObject* hand = GameObject::Create("Tutorial", t);
    GameObject* cone = GameObject::Create("Pointer", hand->transform());
    cone->transform()->SetLocalPosition({0, 0.35f, -0.3f});
    cone->transform()->SetLocalEulerAngles({180, 0, 0});
    cone->AddComponent<engine::MeshFilter>()->SetMesh(engine::PrimitiveMesh::Cylinder(0.06f, 0.3f));
    cone->AddComponent<engine::MeshRenderer>()->SetMaterial(ColorMaterial({1, 0.85f, 0.2f, 1}));
    // The pointer is a child, so hiding or moving this one object carries it along. It stays
    // hidden until the tutorial needs it.
    hand->SetActive(false);
    world->tutorial = hand;

    // Wakes everything built above, so it comes after the last assignment to the world's fields.
    root->SetActive(true);
    scene.world = world;
    return scene;
}

}  // namespace content
