#include "content/fighter/fighter_builder.h"

#include "content/fighter/costume_builder.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "fight/fighter/actor.h"

namespace content {

using engine::GameObject;
using engine::Transform;

namespace {

// Where the right hand holds its weapon. Every weapon points along its local +y; the fighter
// turns a left-hand weapon half a turn about z and leaves a right-hand one as it is, which suits
// hands whose frames differ by that half turn. The rig mirrors its right side by negating x,
// which is half a turn about y, so on the bare right hand end a weapon points away from the
// hand's tip: backwards, against the way the hand end's handle turns it. A grip point turned
// half a turn about x makes up the difference: a weapon in either hand points the way of its
// hand's tip, with the same side up as in the other hand.
Transform* RightGrip(const StickFigure& f) {
    Transform* end = f.Bone("HandEnd_R");
    if (!end) return nullptr;
    Transform* grip = GameObject::Create("Grip_R", end)->transform();
    grip->SetLocalPositionAndRotation(engine::Vector3(0.f), engine::Euler(180, 0, 0));
    grip->gameObject()->SetLayer(end->gameObject()->layer());
    return grip;
}

}  // namespace

Fighter FighterBuilder::Build(std::string name, Transform* parent, engine::Vector3 position,
                              float yaw) {
    Fighter out;
    StickFigure& f = out.figure;
    f = StickFigureBuilder::Build(std::move(name), parent);
    GameObject* root = f.root.get();
    root->SetActive(false);  // the fighter wakes once its fields are set
    root->transform()->SetLocalPosition(position);
    root->transform()->SetLocalEulerAngles({0, yaw, 0});

    auto* actor = root->AddComponent<fight::Actor>();
    out.actor = actor;
    actor->model = f.model;
    actor->ragdoll = f.ragdoll;
    actor->headBone = f.Bone("Head_M");
    actor->leftHand = f.Bone("HandEnd_L");
    actor->rightHand = RightGrip(f);
    actor->spine = f.Bone("Spine1_M");
    actor->fireEffect = f.fireEffect;
    actor->bodyParts = f.bodyParts;
    if (f.chestPart) actor->chestPart = f.chestPart->gameObject();
    if (f.bodyPart) actor->bodyPart = f.bodyPart->gameObject();
    if (f.headPart) actor->headPart = f.headPart->gameObject();

    // The drop bodies wait hidden one by one, so that a death can show each on its own; being
    // hidden, they are not taken as colliders of the body.
    if (f.dropWeaponParent) {
        for (const auto& body : f.dropBodies)
            if (body) body->gameObject()->SetActive(false);
        f.dropWeaponParent->SetActive(true);
        actor->dropWeaponParent = f.dropWeaponParent->transform();
    }

    for (int i = 0; i < CostumeBuilder::Count(); ++i) {
        fight::CostumeSet set;
        for (GameObject* piece : CostumeBuilder::Build(i, f))
            set.list.emplace_back(piece);
        actor->costumeSets.push_back(std::move(set));
    }
    StickFigureBuilder::ConfigureControls(*actor, f);
    root->SetActive(true);
    return out;
}

}  // namespace content
