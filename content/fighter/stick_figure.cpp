/*
 * Turns a table of rest bones, given in the fighter's frame, into a complete fighter: a bone tree
 * with meshes, IK targets and poles, a ragdoll twin, drop bodies, flames and a pose recorder.
 * Build runs in a strict order, since each stage reads what the one before left in the scene:
 * bones, then markers, then the ActorModelSetting step, then shapes, then the twin copied from the
 * finished model. Bones are found by name throughout, so the strings in the table tie the stages
 * together. ConfigureControls works on the result of Build, while ApplyLayerCollisions needs no
 * figure and writes only the physics layer matrix.
 */
#include "content/fighter/stick_figure.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "content/fighter/stick_figure_animator.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shared_primitive_meshes.h"
#include "fight/fighter/actor_model_setting.h"
#include "fight/fighter/posable_actor.h"
#include "fight/fighter/ragdoll.h"
#include "fight/posing/pose_editor.h"

namespace content {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float Rad(float deg) {
    return deg * 3.14159265f / 180.f;
}

// Directions in the fighter's frame: a limb hanging `deg` degrees forward (+z) of straight down.
Vector3 Hanging(float deg) {
    // The result has unit length, so multiplying it by a distance gives a point that far down the
    // limb: 0 degrees gives (0, -1, 0) and 20 gives about (0, -0.94, 0.34).
    return {0, -std::cos(Rad(deg)), std::sin(Rad(deg))};
}

const Vector3 kUp{0, 1, 0};
const Vector3 kForward{0, 0, 1};
const Vector3 kBack{0, 0, -1};

// Positions are absolute in the fighter's frame, not relative to the parent; Build converts them.
// Each parent must stand above its children, and Root_M must stay first because Build reads entry
// 0 as the pelvis. Example: Elbow_L is the shoulder plus 0.3 along the arm, (-0.14, 1.40 - 0.28,
// 0.10), or about (-0.14, 1.12, 0.10).
std::vector<StickBone> MakeBones() {
    const Vector3 armL = Hanging(20), armR = Hanging(-20);
    const Vector3 legL = Hanging(8), legR = Hanging(-8);
    const Vector3 shoulderL{-0.14f, 1.40f, 0}, shoulderR{0.14f, 1.40f, 0};
    const Vector3 hipL{-0.1f, 0.95f, 0}, hipR{0.1f, 0.95f, 0};
    // The right side's limbs point along their local -x, as the rig builder expects (it mirrors
    // x for the right hand ends and the right foot); the legs keep +x down the leg.
    return {
        {"Root_M", nullptr, {0, 1.0f, 0}, kUp, kForward},
        {"Spine1_M", "Root_M", {0, 1.15f, 0}, kUp, kForward},
        {"Chest_M", "Spine1_M", {0, 1.30f, 0}, kUp, kForward},
        {"Neck_M", "Chest_M", {0, 1.45f, 0}, kUp, kForward},
        {"Head_M", "Neck_M", {0, 1.58f, 0}, kUp, kForward},
        {"Shoulder_L", "Chest_M", shoulderL, armL, kBack},
        {"Elbow_L", "Shoulder_L", shoulderL + armL * 0.3f, armL, kBack},
        {"Wrist_L", "Elbow_L", shoulderL + armL * 0.55f, armL, kBack},
        {"Shoulder_R", "Chest_M", shoulderR, -armR, kBack},
        {"Elbow_R", "Shoulder_R", shoulderR + armR * 0.3f, -armR, kBack},
        {"Wrist_R", "Elbow_R", shoulderR + armR * 0.55f, -armR, kBack},
        {"Hip_L", "Root_M", hipL, legL, kForward},
        {"Knee_L", "Hip_L", hipL + legL * 0.4f, legL, kForward},
        {"Ankle_L", "Knee_L", hipL + legL * 0.8f, legL, kForward},
        {"Hip_R", "Root_M", hipR, legR, kForward},
        {"Knee_R", "Hip_R", hipR + legR * 0.4f, legR, kForward},
        {"Ankle_R", "Knee_R", hipR + legR * 0.8f, -legR, kForward},
    };
}

// The child bone each bone's limb capsule reaches to.
const char* LimbChild(std::string_view bone) {
    // Each pair is a bone and its direct child in the bone table, which lets Build use the child's
    // local position as the capsule's end. Chest_M and Root_M also carry shoulders and hips, but
    // only one child fits here, so Build adds those links separately.
    static const std::pair<const char*, const char*> kLimbs[] = {
        {"Root_M", "Spine1_M"},    {"Spine1_M", "Chest_M"},   {"Chest_M", "Neck_M"},
        {"Neck_M", "Head_M"},      {"Shoulder_L", "Elbow_L"}, {"Elbow_L", "Wrist_L"},
        {"Shoulder_R", "Elbow_R"}, {"Elbow_R", "Wrist_R"},    {"Hip_L", "Knee_L"},
        {"Knee_L", "Ankle_L"},     {"Hip_R", "Knee_R"},       {"Knee_R", "Ankle_R"},
    };
    for (const auto& [from, to] : kLimbs)
        if (bone == from) return to;
    // The head, wrists and ankles end here: null means that the bone gets no limb capsule.
    return nullptr;
}

float LimbRadius(std::string_view bone) {
    if (bone == "Root_M" || bone == "Spine1_M" || bone == "Chest_M") return 0.06f;
    if (bone == "Neck_M") return 0.035f;
    return 0.04f;
}

float JointRadius(std::string_view bone) {
    if (bone == "Wrist_L" || bone == "Wrist_R") return 0.055f;
    if (bone == "Root_M") return 0.07f;
    return 0.045f;
}

// The shape gets its own child object, so its offset and rotation never disturb the bone. It
// carries no collider; the twin's colliders are added apart from the meshes.
engine::MeshRenderer* AddShape(Transform* bone, const std::string& name,
                               std::shared_ptr<engine::Mesh> mesh, Vector3 localPosition,
                               Quaternion localRotation,
                               const std::shared_ptr<engine::Material>& material, int layer) {
    GameObject* go = GameObject::Create(name, bone);
    go->SetLayer(layer);
    go->transform()->SetLocalPositionAndRotation(localPosition, localRotation);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
}

// A capsule from the bone's origin to `to` (in the bone's space), covering both joints.
engine::MeshRenderer* AddLimb(Transform* bone, const std::string& name, Vector3 to, float radius,
                              const std::shared_ptr<engine::Material>& material, int layer) {
    // The height counts the round ends, so each end reaches one radius past its joint. For an
    // upper arm of 0.3 and a radius of 0.04 the capsule is 0.38 high, centred 0.15 along the bone.
    const float length = engine::Magnitude(to);
    return AddShape(bone, name,
                    engine::SharedPrimitiveMeshes::Capsule(radius, length + 2 * radius, 12, 4),
                    to * 0.5f, engine::FromToRotation(kUp, to), material, layer);
}

void SetLayerRecursively(Transform* t, int layer) {
    engine::WalkPreOrder(t, [layer](Transform* x) {
        x->gameObject()->SetLayer(layer);
        return true;
    });
}

// A copy of the model's tree for the ragdoll: names, local poses and shapes, no other parts.
void CopyTree(Transform* from, Transform* to,
              std::vector<engine::Ref<engine::MeshRenderer>>& parts) {
    // Only the children are copied, so the caller must pose `to` itself. Keeping the names is what
    // lets FindBone work on the twin as it does on the model. Meshes and materials are shared, not
    // duplicated, and `parts` collects the new renderers with each parent ahead of its children.
    for (Transform* child : from->children()) {
        GameObject* copy = GameObject::Create(child->gameObject()->name(), to);
        copy->transform()->SetLocalPositionAndRotation(child->localPosition(),
                                                       child->localRotation());
        copy->transform()->SetLocalScale(child->localScale());
        if (auto* filter = child->gameObject()->GetComponent<engine::MeshFilter>()) {
            copy->AddComponent<engine::MeshFilter>()->SetSharedMesh(filter->sharedMesh());
            auto* r = copy->AddComponent<engine::MeshRenderer>();
            if (auto* source = child->gameObject()->GetComponent<engine::MeshRenderer>())
                r->SetSharedMaterial(source->sharedMaterial());
            parts.emplace_back(r);
        }
        CopyTree(child, copy->transform(), parts);
    }
}

Transform* FindBone(Transform* root, std::string_view name) {
    return fight::ActorModelSetting::SearchHierarchyForBone(root, name);
}

// The model's depth axis (x) seen from a bone at rest: the axis its hinge turns about.
Vector3 DepthAxisOf(const Transform* bone, const Transform* model) {
    // Taking the axis through the bone's own rotation hides the mirrored frames of the table: at
    // rest it is (0, 0, 1) for Elbow_L and (0, 0, -1) for Elbow_R, yet both are the same direction
    // in the model. The bones passed in belong to the twin, so this holds only while the twin
    // stands in the model's pose.
    const Quaternion rel = engine::Inverse(model->rotation()) * bone->rotation();
    return engine::Normalized(engine::Inverse(rel) * engine::Vec3::right);
}

// Bodies come first, then colliders, then joints, because a joint is made only if the body it
// connects to already exists. A bone that isn't found is skipped without a message. Axes are read
// from the current pose, so the tree must be at rest.
void BuildRagdollPhysics(Transform* ragdoll, Transform* model) {
    struct BodySpec {
        const char* bone;
        float mass;
        bool small;
    };
    // Chest_M, Neck_M, the wrists and the ankles get no Rigidbody of their own. That is why the
    // head and shoulders are joined to Spine1_M further down: it is their nearest ancestor with a
    // body. The masses add up to 16.
    const BodySpec bodies[] = {
        {"Root_M", 3, false},    {"Spine1_M", 3, false},  {"Head_M", 1, true},
        {"Shoulder_L", 1, true}, {"Elbow_L", 0.8f, true}, {"Shoulder_R", 1, true},
        {"Elbow_R", 0.8f, true}, {"Hip_L", 1.5f, false},  {"Knee_L", 1.2f, true},
        {"Hip_R", 1.5f, false},  {"Knee_R", 1.2f, true},
    };
    for (const BodySpec& b : bodies) {
        Transform* t = FindBone(ragdoll, b.bone);
        if (!t) continue;
        auto* body = t->gameObject()->AddComponent<engine::Rigidbody>();
        body->SetMass(b.mass);
        body->SetAngularDrag(0.5f);
        // Light, thin pieces can move further than their own thickness in one physics step;
        // continuous detection keeps them from passing through the ground.
        if (b.small)
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    }
    auto sphere = [&](const char* bone, Vector3 c, float r) {
        if (Transform* t = FindBone(ragdoll, bone)) {
            auto* s = t->gameObject()->AddComponent<engine::SphereCollider>();
            s->SetCenter(c);
            s->SetRadius(r);
        }
    };
    auto box = [&](const char* bone, Vector3 c, Vector3 size) {
        if (Transform* t = FindBone(ragdoll, bone)) {
            auto* s = t->gameObject()->AddComponent<engine::BoxCollider>();
            s->SetCenter(c);
            s->SetSize(size);
        }
    };
    // Arm pieces lie along the bone's local x (negative on the right).
    auto capsule = [&](const char* bone, float length, float sign) {
        if (Transform* t = FindBone(ragdoll, bone)) {
            auto* s = t->gameObject()->AddComponent<engine::CapsuleCollider>();
            // Direction 0 is the local x axis. The lengths match the spacing of the bones (0.3 to
            // the elbow, then 0.25 to the wrist), so each capsule runs from joint to joint:
            // Shoulder_R is centred at x = -0.15, as its arm lies along -x.
            s->SetDirection(0);
            s->SetRadius(0.05f);
            s->SetHeight(length);
            s->SetCenter({sign * length * 0.5f, 0, 0});
        }
    };
    sphere("Root_M", {0, 0, 0}, 0.15f);
    // In the torso bones x points up, y forward and z across, so this box is 0.3 high, 0.1 deep
    // and 0.35 wide.
    box("Spine1_M", {0, 0, 0}, {0.3f, 0.1f, 0.35f});
    box("Chest_M", {0, 0, 0}, {0.15f, 0.1f, 0.35f});
    sphere("Head_M", {0, 0, 0}, 0.12f);
    capsule("Shoulder_L", 0.3f, 1);
    capsule("Elbow_L", 0.25f, 1);
    capsule("Shoulder_R", 0.3f, -1);
    capsule("Elbow_R", 0.25f, -1);
    sphere("Wrist_L", {0, 0, 0}, 0.06f);
    sphere("Wrist_R", {0, 0, 0}, 0.06f);
    // No sign is needed here, because hips and knees have +x down the leg on both sides. Only
    // Ankle_R is mirrored, hence the opposite offsets of the two ankle spheres.
    for (const char* leg : {"Hip_L", "Hip_R", "Knee_L", "Knee_R"})
        box(leg, {0.2f, 0, 0}, {0.4f, 0.1f, 0.12f});
    sphere("Ankle_L", {0.03f, 0, 0}, 0.07f);
    sphere("Ankle_R", {-0.03f, 0, 0}, 0.07f);

    // Null both for a missing bone and for one without a body; the two joint helpers then add
    // nothing.
    auto body = [&](const char* bone) -> engine::Rigidbody* {
        Transform* t = FindBone(ragdoll, bone);
        return t ? t->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
    };
    // Cone limits where the body turns freely, hinges for elbows and knees.
    auto cone = [&](const char* bone, const char* to, float twist, float swing1, float swing2) {
        Transform* t = FindBone(ragdoll, bone);
        engine::Rigidbody* other = body(to);
        if (!t || !other) return;
        auto* j = t->gameObject()->AddComponent<engine::CharacterJoint>();
        j->SetConnectedBody(other);
        j->SetAxis({1, 0, 0});
        j->SetSwingAxis(DepthAxisOf(t, model));
        j->SetTwistLimits(-twist, twist);
        j->SetSwingLimits(swing1, swing2);
    };
    auto hinge = [&](const char* bone, const char* to, float lo, float hi) {
        Transform* t = FindBone(ragdoll, bone);
        engine::Rigidbody* other = body(to);
        if (!t || !other) return;
        auto* j = t->gameObject()->AddComponent<engine::HingeJoint>();
        j->SetConnectedBody(other);
        j->SetAxis(DepthAxisOf(t, model));
        j->SetUseLimits(true);
        j->SetLimits({lo, hi});
    };
    // The arms hang within the torso's width: their pieces pass through it instead of
    // wedging against it.
    std::vector<engine::Collider*> torso, arms;
    // This has to follow the collider calls above, since it gathers what they made. Three torso
    // colliders against six arm colliders give 18 ignored pairs; the legs and head are not
    // exempted.
    for (const char* n : {"Root_M", "Spine1_M", "Chest_M"})
        if (Transform* t = FindBone(ragdoll, n))
            for (auto* c : t->gameObject()->GetComponents<engine::Collider>())
                torso.push_back(c);
    for (const char* n : {"Shoulder_L", "Elbow_L", "Wrist_L", "Shoulder_R", "Elbow_R", "Wrist_R"})
        if (Transform* t = FindBone(ragdoll, n))
            for (auto* c : t->gameObject()->GetComponents<engine::Collider>())
                arms.push_back(c);
    for (engine::Collider* a : arms)
        for (engine::Collider* b : torso)
            engine::Physics::IgnoreCollision(a, b);

    cone("Spine1_M", "Root_M", 20, 30, 20);
    cone("Head_M", "Spine1_M", 40, 45, 30);
    cone("Shoulder_L", "Spine1_M", 60, 90, 60);
    cone("Shoulder_R", "Spine1_M", 60, 90, 60);
    cone("Hip_L", "Root_M", 30, 80, 40);
    cone("Hip_R", "Root_M", 30, 80, 40);
    // Angles count the limb against its parent about the depth axis: the forearm folds
    // forwards on the positive side, the shin backwards on the negative one.
    hinge("Elbow_L", "Shoulder_L", -5, 140);
    hinge("Elbow_R", "Shoulder_R", -5, 140);
    hinge("Knee_L", "Hip_L", -140, 5);
    hinge("Knee_R", "Hip_R", -140, 5);
}

}  // namespace

// Built on the first call and kept for the life of the program, so references into it stay valid.
const std::vector<StickBone>& StickBones() {
    static const std::vector<StickBone> bones = MakeBones();
    return bones;
}

// The axis is kept exactly, and the hint only loses its part along the axis, so the hint must not
// be parallel to it. The columns of the matrix are where local x, y and z end up. For Elbow_L the
// axis (0, -0.94, 0.34) and the hint (0, 0, -1) give y = (0, -0.34, -0.94) and z = (1, 0, 0).
Quaternion StickBoneRotation(const StickBone& bone) {
    const Vector3 x = engine::Normalized(bone.axis);
    const Vector3 y = engine::Normalized(bone.up - x * engine::Dot(bone.up, x));
    const Vector3 z = engine::Cross(x, y);
    return engine::Normalized(glm::quat_cast(glm::mat3(x, y, z)));
}

// The search starts at the model, not at the fighter's root, so it can't return the bone of the
// same name in the ragdoll twin.
Transform* StickFigure::Bone(std::string_view name) const {
    return model ? FindBone(model.get(), name) : nullptr;
}

StickFigure StickFigureBuilder::Build(std::string name, Transform* parent) {
    StickFigure f;
    const int actorLayer = engine::LayerMask::NameToLayer("Actor");
    const int ragdollLayer = engine::LayerMask::NameToLayer("Ragdoll");
    // Every shape of this figure shares this one material, and CopyTree passes it on to the twin,
    // so a colour set on it shows on both; other fighters have their own.
    f.bodyMaterial = std::make_shared<engine::Material>("Standard", "StickBody");
    f.bodyMaterial->SetColor(kBodyColor);

    GameObject* root = GameObject::Create(std::move(name), parent);
    f.root = root;
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    // A fighter faces along world x, which makes world z the depth: freezing it keeps the fight in
    // one plane, and freezing rotation keeps contacts from tipping the body over.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                       engine::RigidbodyConstraints::FreezePositionZ);
    f.modelPivot = GameObject::Create("Model", root->transform())->transform();
    Transform* model = GameObject::Create("StickModel", f.modelPivot.get())->transform();
    f.model = model;

    // Bones at rest, from their poses in the fighter's frame.
    std::unordered_map<std::string, std::pair<Transform*, Quaternion>> made;
    // `made` holds rotations in the fighter's frame, not local ones, so each bone needs only its
    // direct parent. The lookup with at() throws if a child stands above its parent in the table.
    for (const StickBone& b : StickBones()) {
        Transform* parentBone = model;
        Vector3 parentPos(0.f);
        Quaternion parentRot = engine::QuatIdentity();
        if (b.parent) {
            const auto& [pt, pr] = made.at(b.parent);
            parentBone = pt;
            parentRot = pr;
            for (const StickBone& p : StickBones())
                if (std::string_view(p.name) == b.parent) parentPos = p.position;
        }
        const Quaternion rot = StickBoneRotation(b);
        Transform* t = GameObject::Create(b.name, parentBone)->transform();
        // Undoing the parent's rotation turns the offset into the parent's space. Knee_L lies 0.4
        // along its hip's +x, so it becomes (0.4, 0, 0); Elbow_R becomes (-0.3, 0, 0), because the
        // right arm runs along -x.
        t->SetLocalPositionAndRotation(engine::Inverse(parentRot) * (b.position - parentPos),
                                       engine::Normalized(engine::Inverse(parentRot) * rot));
        made[b.name] = {t, rot};
    }

    // Targets and poles beside the model, in the order the fight code reads them.
    f.targets = GameObject::Create("Targets", f.modelPivot.get())->transform();
    // The index is the identity of a target: the placing below and ConfigureControls fetch them
    // with GetChild, so nothing else may be put among these children.
    for (int i = 0; i < fight::ActorModelSetting::kTargetCount; ++i)
        GameObject::Create("Target" + std::to_string(i), f.targets.get());
    f.poles = GameObject::Create("Poles", f.modelPivot.get())->transform();
    for (int i = 0; i < fight::ActorModelSetting::kPoleCount; ++i)
        GameObject::Create("Pole" + std::to_string(i), f.poles.get());

    // Bones, targets and poles must all exist before this step, and the placing below must come
    // after it, since HandTip_L and HandTip_R are not in the bone table.
    auto* setting = model->gameObject()->AddComponent<fight::ActorModelSetting>();
    setting->setting = true;
    setting->OnValidate();

    // Each target on its effector at rest, with the effector's rotation, so that the rest pose
    // solves to itself; poles behind the elbows and in front of the knees.
    auto place = [&](int index, const char* bone, Vector3 offset = Vector3(0.f)) {
        // The offset is turned by the pivot, so it is meant in the fighter's frame and stays
        // correct under a parent that is yawed.
        Transform* b = FindBone(model, bone);
        Transform* t = f.targets->GetChild(index);
        t->SetPositionAndRotation(b->position() + f.modelPivot->rotation() * offset, b->rotation());
    };
    place(0, "Neck_M");
    place(1, "Wrist_L");
    place(2, "Wrist_R");
    place(3, "HandTip_L");
    place(4, "HandTip_R");
    place(5, "Ankle_L");
    place(6, "Ankle_R");
    // The look target stands 0.35 in front of the neck, exactly the fixed length that
    // ConfigureControls gives neckControl.
    place(7, "Neck_M", Vector3(0, 0, 0.35f));
    auto placePole = [&](int index, const char* bone, Vector3 offset) {
        Transform* b = FindBone(model, bone);
        f.poles->GetChild(index)->SetPosition(b->position() + f.modelPivot->rotation() * offset);
    };
    placePole(0, "Elbow_L", {0, 0, -0.5f});
    placePole(1, "Elbow_R", {0, 0, -0.5f});
    placePole(2, "Knee_L", {0, 0, 0.5f});
    placePole(3, "Knee_R", {0, 0, 0.5f});
    f.bodyCenter = GameObject::Create("BodyCenter", f.modelPivot.get())->transform();
    // The marker hangs from the pivot and not from Root_M, so it stays at the rest position when
    // the pelvis moves; bodyControl measures the pelvis from it.
    f.bodyCenter->SetLocalPosition(StickBones()[0].position);

    // Shapes: capsules along the limbs, spheres on the joints, the head.
    for (const StickBone& b : StickBones()) {
        Transform* bone = FindBone(model, b.name);
        if (const char* child = LimbChild(b.name)) {
            Transform* c = FindBone(model, child);
            auto* r = AddLimb(bone, std::string(b.name) + "_Limb", c->localPosition(),
                              LimbRadius(b.name), f.bodyMaterial, actorLayer);
            f.bodyParts.emplace_back(r);
            if (std::string_view(b.name) == "Spine1_M") f.bodyPart = r;
            if (std::string_view(b.name) == "Chest_M") f.chestPart = r;
        }
        if (std::string_view(b.name) == "Head_M") {
            f.headPart =
                AddShape(bone, "Head_M_Shape", engine::SharedPrimitiveMeshes::Sphere(0.12f, 20, 14),
                         Vector3(0.f), engine::QuatIdentity(), f.bodyMaterial, actorLayer);
            f.bodyParts.emplace_back(f.headPart);
        } else if (std::string_view(b.name).find("_M") == std::string_view::npos ||
                   std::string_view(b.name) == "Root_M") {
            // Reached by the twelve arm and leg bones, whose names lack "_M", and by Root_M. The
            // spine, chest and neck get no sphere, as their capsules already overlap at the ends.
            const float r = JointRadius(b.name);
            f.bodyParts.emplace_back(AddShape(bone, std::string(b.name) + "_Joint",
                                              engine::SharedPrimitiveMeshes::Sphere(r, 12, 8),
                                              Vector3(0.f), engine::QuatIdentity(), f.bodyMaterial,
                                              actorLayer));
        }
    }
    // Collar bones to the shoulders, the pelvis to the hips, and the feet forward.
    for (const char* side : {"_L", "_R"}) {
        Transform* chest = FindBone(model, "Chest_M");
        Transform* pelvis = FindBone(model, "Root_M");
        Transform* shoulder = FindBone(model, std::string("Shoulder") + side);
        Transform* hip = FindBone(model, std::string("Hip") + side);
        Transform* ankle = FindBone(model, std::string("Ankle") + side);
        f.bodyParts.emplace_back(AddLimb(chest, std::string("Collar") + side + "_Limb",
                                         chest->InverseTransformPoint(shoulder->position()), 0.04f,
                                         f.bodyMaterial, actorLayer));
        f.bodyParts.emplace_back(AddLimb(pelvis, std::string("Pelvis") + side + "_Limb",
                                         pelvis->InverseTransformPoint(hip->position()), 0.045f,
                                         f.bodyMaterial, actorLayer));
        // The fighter's forward direction is brought into the ankle's space, so the mirrored right
        // ankle needs no special case. With the table's ankle rotations both toes come out near
        // (0.02, 0.14, 0).
        const Vector3 toe = ankle->InverseTransformDirection(model->rotation() * kForward) * 0.14f;
        f.bodyParts.emplace_back(AddLimb(ankle, std::string("Foot") + side + "_Limb", toe, 0.04f,
                                         f.bodyMaterial, actorLayer));
    }
    // This also reaches the bones and markers, which AddShape doesn't touch. The twin, drop
    // bodies, flames and recorder are created later and so are not put on the actor layer here.
    SetLayerRecursively(root->transform(), actorLayer);

    // Nothing in this function adds the Animator directly; it is there once ActorModelSetting has
    // been set up, so this can't move above that step.
    auto* animator = model->gameObject()->GetComponent<engine::Animator>();
    animator->SetController(StickFigureAnimator::Controller());
    f.animator = animator;

    // The ragdoll twin: the same tree under the same parent, hidden until a death needs it.
    GameObject* twin = GameObject::Create("Ragdoll", f.modelPivot.get());
    // Switched off before any part is added, so that no joint enters the simulation while the twin
    // is half built.
    twin->SetActive(false);
    // The twin must match the model's pose before the physics is built, because DepthAxisOf
    // compares the twin's bones with the model's rotation.
    twin->transform()->SetLocalPositionAndRotation(model->localPosition(), model->localRotation());
    auto* ragdoll = twin->AddComponent<fight::Ragdoll>();
    // The copy is taken once the shapes are in place and the model is still at rest. Anything
    // added to the model after this line would be absent from the twin.
    CopyTree(model, twin->transform(), ragdoll->bodyParts);
    BuildRagdollPhysics(twin->transform(), model);
    SetLayerRecursively(twin->transform(), ragdollLayer);
    ragdoll->original = model;
    ragdoll->body = FindBone(twin->transform(), "Spine1_M");
    ragdoll->material = f.bodyMaterial;
    f.ragdoll = ragdoll;
    // The joints take their rest pose when they first enter the simulation: let them in once
    // now, at the rig's rest pose, so that their limits hold from it and not from the pose of
    // the first death.
    twin->SetActive(true);
    engine::Physics::SyncTransforms();
    twin->SetActive(false);

    // Bodies that carry dropped weapons, hidden until a death drops them.
    GameObject* drops = GameObject::Create("DropWeapons", root->transform());
    drops->SetActive(false);
    const int dropLayer = engine::LayerMask::NameToLayer("DropWeapon");
    drops->SetLayer(dropLayer);
    for (int i = 0; i < 2; ++i) {
        GameObject* d = GameObject::Create("DropWeapon" + std::to_string(i), drops->transform());
        d->SetLayer(dropLayer);
        // Body 0 starts on the fighter's left (-x) and body 1 on the right, both at pelvis height;
        // dropBodies keeps that order.
        d->transform()->SetLocalPosition({i == 0 ? -0.15f : 0.15f, 1.0f, 0});
        auto* box = d->AddComponent<engine::BoxCollider>();
        box->SetSize({0.08f, 0.4f, 0.08f});
        f.dropBodies.emplace_back(d->AddComponent<engine::Rigidbody>());
    }
    f.dropWeaponParent = drops;

    // Flames around the body, rising; shown by the fighter when it burns.
    GameObject* fire = GameObject::Create("FireEffect", root->transform());
    fire->SetActive(false);
    fire->transform()->SetLocalPosition({0, 1.0f, 0});
    auto* flames = fire->AddComponent<engine::ParticleSystem>();
    // At 40 particles a second and a life of at most 0.7 seconds, no more than about 28 flames are
    // alive at once.
    flames->main.startLifetime = {0.35f, 0.7f};
    flames->main.startSpeed = {0.5f, 1.5f};
    flames->main.startSize = {0.12f, 0.3f};
    flames->main.startColor = {engine::Color(1, 0.55f, 0.1f, 1), engine::Color(1, 0.85f, 0.2f, 1)};
    // A negative modifier turns gravity round, so the flames speed up as they rise. In world
    // space, flames already emitted stay behind when the fighter moves.
    flames->main.gravityModifier = -0.3f;
    flames->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    flames->emission.rateOverTime = 40.f;
    flames->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    flames->shape.radius = 0.3f;
    flames->colorOverLifetime.enabled = true;
    // The end colour has zero alpha, so a flame fades out instead of vanishing at full strength.
    flames->colorOverLifetime.end = engine::Color(0.8f, 0.1f, 0.05f, 0);
    f.fireEffect = fire;

    GameObject* recorder = GameObject::Create("PoseEditor", root->transform());
    f.poseEditor = recorder->AddComponent<fight::PoseEditor>();
    return f;
}

void StickFigureBuilder::ConfigureControls(fight::PosableActor& a, const StickFigure& f) {
    Transform* targets = f.targets.get();
    auto target = [&](int i) { return targets ? targets->GetChild(i) : nullptr; };
    // HandlePoint is written only when the last argument is true; otherwise the control keeps the
    // value it had.
    auto set = [](fight::ActorControlSet& c, Transform* part, Transform* handle, Transform* center,
                  float minLength, float maxLength, float ratio, float poleAngle, bool self,
                  bool handlePoint) {
        c.Part = part;
        c.Handle = handle;
        c.Center = center;
        c.MinLength = minLength;
        c.MaxLength = maxLength;
        c.Ratio = ratio;
        c.AdditionalPoleAngle = poleAngle;
        c.Self = self;
        if (handlePoint) c.HandlePoint = handle;
    };
    // The lengths below follow the rest bones. The neck rests 0.45 above Root_M, inside the head's
    // range of 0.3 to 0.55; a hand reaches at most 0.55 (0.3 + 0.25) from the shoulder and a foot
    // at most 0.8 (0.4 + 0.4) from the hip. Equal minimum and maximum, as for the neck, fix the
    // distance and leave only the direction free. If the bone table changes, these must change
    // with it.
    Transform* root = f.Bone("Root_M");
    Transform* neck = f.Bone("Neck_M");
    set(a.bodyControl, root, root, f.bodyCenter.get(), 0, 0.35f, 1, 90, false, false);
    set(a.headControl, neck, target(0), root, 0.3f, 0.55f, 1, 90, false, false);
    set(a.neckControl, neck, target(7), neck, 0.35f, 0.35f, 1, 90, true, true);
    set(a.handLeftControl, f.Bone("Wrist_L"), target(1), f.Bone("Shoulder_L"), 0.1f, 0.55f, 1, -90,
        false, true);
    set(a.handRightControl, f.Bone("Wrist_R"), target(2), f.Bone("Shoulder_R"), 0.1f, 0.55f, 1, -90,
        false, true);
    // The hand ends turn on a dial: the rest distance from the wrist to the hand's tip.
    for (auto [control, wrist, tip, index] :
         {std::tuple{&a.handEndLeftControl, "Wrist_L", "HandTip_L", 3},
          std::tuple{&a.handEndRightControl, "Wrist_R", "HandTip_R", 4}}) {
        // The two local offsets may simply be added only because the hand end has no rotation of
        // its own at rest. A missing tip gives a length of 0.
        Transform* w = f.Bone(wrist);
        Transform* t = f.Bone(tip);
        // At rest the hand end is not turned against the wrist.
        const float r = t && t->parent()
                            ? engine::Magnitude(t->parent()->localPosition() + t->localPosition())
                            : 0.f;
        set(*control, t, target(index), w, r, r, 1.5f, 90, false, true);
    }
    set(a.footLeftControl, f.Bone("Ankle_L"), target(5), f.Bone("Hip_L"), 0.2f, 0.8f, 1, 90, false,
        false);
    set(a.footRightControl, f.Bone("Ankle_R"), target(6), f.Bone("Hip_R"), 0.2f, 0.8f, 1, 90, false,
        false);
}

void StickFigureBuilder::ApplyLayerCollisions() {
    using engine::LayerMask;
    struct Row {
        const char* layer;
        std::vector<const char*> meets;
    };
    // A pair of listed layers must appear in both rows: Actor and Weapon name each other and
    // collide, while Weapon doesn't name itself, so weapons pass through one another. Ground and
    // Obstacle have no row, so the single mention is enough.
    const Row rows[] = {
        {"Actor", {"Actor", "Ground", "Obstacle", "Weapon", "Bullet"}},
        {"Weapon", {"Actor", "Bullet"}},
        {"Ragdoll", {"Ground"}},
        {"DropWeapon", {"Ground"}},
        {"Bullet", {"Actor", "Weapon"}},
    };
    auto meets = [&](const Row& row, int other) {
        for (const char* m : row.meets)
            if (LayerMask::NameToLayer(m) == other) return true;
        return false;
    };
    for (const Row& row : rows) {
        const int layer = LayerMask::NameToLayer(row.layer);
        // A negative index means that the project has no layer of that name; the row is skipped,
        // and such a name in a `meets` list matches nothing.
        if (layer < 0) continue;
        // Going over all 32 layers also switches off collisions with layers that no row mentions.
        // Pairs of listed layers are written twice, with the same result each time, as the test is
        // symmetric.
        for (int other = 0; other < 32; ++other) {
            bool collide = meets(row, other);
            // A pair of two listed layers collides only when both rows agree.
            for (const Row& r2 : rows)
                if (LayerMask::NameToLayer(r2.layer) == other)
                    collide = collide && meets(r2, layer);
            engine::Physics::IgnoreLayerCollision(layer, other, !collide);
        }
    }
}

}  // namespace content
