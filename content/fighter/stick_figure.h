#pragma once
// The stick-figure fighter built by code: its bone tree with the names the fight code looks
// for, visible as spheres at the joints and capsules between them, the "Targets" (8) and
// "Poles" (4) objects beside the model, the rig set up by ActorModelSetting, the inactive
// ragdoll twin, the inactive drop bodies, the hidden flame effect and the fighter's own pose
// recorder.
//
// Frame: the fighter's local +z is its facing, +y is up and x is depth (its left side at -x);
// a fighter faces +x in the world at a local yaw of 90. Sizes: legs 0.4 + 0.4 with the ankles
// 0.15 above the origin, Root_M 1.0 up, Neck_M 1.45, the head's top 1.7.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"

namespace engine {
class Animator;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace fight {
class PoseEditor;
class PosableActor;
class Ragdoll;
}  // namespace fight

namespace content {

// One bone of the rest pose, in the fighter's frame.
struct StickBone {
    const char* name;
    const char* parent;  // null for Root_M, which sits on the model
    engine::Vector3 position;
    engine::Vector3 axis;  // the bone's local +x in the fighter's frame
    engine::Vector3 up;    // a hint for its local +y
};

// Every bone of the rig in depth-first order (the hand ends are added by the rig builder).
const std::vector<StickBone>& StickBones();
// The rest rotation of a bone in the fighter's frame.
engine::Quaternion StickBoneRotation(const StickBone& bone);

struct StickFigure {
    engine::Ref<engine::GameObject> root;       // the fighter, layer "Actor"
    engine::Ref<engine::Transform> modelPivot;  // "Model"
    engine::Ref<engine::Transform> model;       // carries the Animator; holds Root_M
    engine::Ref<engine::Transform> targets;
    engine::Ref<engine::Transform> poles;
    engine::Ref<engine::Transform> bodyCenter;  // the marker at the rest pelvis
    engine::Ref<engine::Animator> animator;
    engine::Ref<fight::Ragdoll> ragdoll;
    engine::Ref<fight::PoseEditor> poseEditor;
    engine::Ref<engine::GameObject> dropWeaponParent;
    engine::Ref<engine::GameObject> fireEffect;  // flames, hidden until shown
    std::vector<engine::Ref<engine::Rigidbody>> dropBodies;
    std::vector<engine::Ref<engine::MeshRenderer>> bodyParts;
    engine::Ref<engine::MeshRenderer> chestPart;
    engine::Ref<engine::MeshRenderer> bodyPart;
    engine::Ref<engine::MeshRenderer> headPart;
    std::shared_ptr<engine::Material> bodyMaterial;

    // A bone of the model by name, or null.
    engine::Transform* Bone(std::string_view name) const;
};

class StickFigureBuilder {
public:
    static constexpr engine::Color kBodyColor{0.1f, 0.1f, 0.12f, 1};

    // Builds a fighter under `parent` (a root when null) at its local origin, at rest, with the
    // stick figure's animator states.
    static StickFigure Build(std::string name = "Fighter", engine::Transform* parent = nullptr);

    // The limb-control table of the rig on a fighter's nine controls (the fighter calls their
    // Init when it is created).
    static void ConfigureControls(fight::PosableActor& fighter, const StickFigure& figure);

    // The fighter layers' collision matrix: "Ragdoll" and "DropWeapon" meet only "Ground",
    // "Actor", "Weapon" and "Bullet" as the fight needs.
    static void ApplyLayerCollisions();
};

}  // namespace content
