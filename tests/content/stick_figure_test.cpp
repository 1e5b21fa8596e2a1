// The stick-figure fighter as content builds it: the bone tree and its sizes, the targets and
// poles, the rest pose that solves to itself, posing through the limb controls in both facings,
// poses recorded and applied between fighters, the animator's states, the ragdoll twin and the
// costumes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/fighter/costume_builder.h"
#include "content/fighter/stick_figure.h"
#include "content/fighter/stick_figure_animator.h"
#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "fight/fighter/actor_model_setting.h"
#include "fight/fighter/posable_actor.h"
#include "fight/fighter/ragdoll.h"
#include "fight/posing/pose_editor.h"
#include "platform/ik/ik_chain_solver.h"

namespace {

using namespace engine;
using content::StickFigure;
using content::StickFigureBuilder;

// Builds stick figures in a bare engine, steps it by kDt and measures the bones. Make returns a
// fighter ready for posing: its animator is off, so the limb controls and IK chains drive the
// bones, and a moved target shows in them after the next step. The animator test does the reverse
// and disables the solvers. The ragdoll tests go on from a solved pose: they hide the model, copy
// the pose with ShowRagdoll, then hand the twin to physics with Activate.
constexpr float kDt = 1.f / 60.f;

class Fighter : public fight::PosableActor {};

// All three axes are tested, since a failed solve can spoil a single one.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Lists a parent before its children. Returning true keeps the walk going, and the bone-order test
// depends on this sequence.
std::vector<std::string> Names(Transform* root) {
    std::vector<std::string> out;
    WalkPreOrder(root, [&](Transform* t) {
        out.push_back(t->gameObject()->name());
        return true;
    });
    return out;
}

class StickFigureTest : public ::testing::Test {
protected:
    // The actor pointer does not own the component, which lives on figure.root and is valid as
    // long as that object is.
    struct Built {
        StickFigure figure;
        Fighter* actor;
    };
    // A posed fighter: the animator off, the controls configured, at `x` facing by `yaw`.
    Built Make(const char* name, float x = 0, float yaw = 90) {
        Built b;
        b.figure = StickFigureBuilder::Build(name);
        b.figure.root->transform()->SetPosition({x, 0, 0});
        b.figure.root->transform()->SetLocalEulerAngles({0, yaw, 0});
        b.actor = b.figure.root->AddComponent<Fighter>();
        // Otherwise the animator would write the same bones as the limb solvers.
        b.figure.animator->SetEnabled(false);
        // Configuration has to come before Init, as it gives each control its part, handle and
        // lengths.
        StickFigureBuilder::ConfigureControls(*b.actor, b.figure);
        for (fight::ActorControlSet* c : b.actor->controls())
            c->Init(b.actor);
        return b;
    }
    Engine engine_;
};

TEST_F(StickFigureTest, TheTreeHasTheBonesTargetsAndPolesTheFightCodeReads) {
    StickFigure f = StickFigureBuilder::Build();
    EXPECT_EQ(f.modelPivot->gameObject()->name(), "Model");
    EXPECT_EQ(f.model->parent(), f.modelPivot.get());
    EXPECT_EQ(f.model->localPosition(), Vector3(0.f));
    EXPECT_TRUE(Approximately(f.modelPivot->localRotation(), QuatIdentity()));
    // Targets are used by index throughout: 0 for the head, 1 and 2 for the hands, 5 and 6 for the
    // feet, 7 for the neck. A changed count or order would connect controls to the wrong handles.
    ASSERT_EQ(f.targets->childCount(), 8);
    ASSERT_EQ(f.poles->childCount(), 4);
    EXPECT_EQ(f.targets->parent(), f.modelPivot.get());

    // Bones in depth-first order, the hand ends under the wrists.
    std::vector<std::string> bones;
    // Bones are told from other objects by their side suffix _L, _R or _M. Names containing Limb,
    // Joint or Shape are left out even when they carry a suffix.
    for (const std::string& n : Names(f.model.get()))
        if (n.find("_L") != std::string::npos || n.find("_R") != std::string::npos ||
            n.find("_M") != std::string::npos)
            if (n.find("Limb") == std::string::npos && n.find("Joint") == std::string::npos &&
                n.find("Shape") == std::string::npos)
                bones.push_back(n);
    const std::vector<std::string> expected = {
        "Root_M",    "Spine1_M",  "Chest_M",   "Neck_M",     "Head_M",  "Shoulder_L", "Elbow_L",
        "Wrist_L",   "HandEnd_L", "HandTip_L", "Shoulder_R", "Elbow_R", "Wrist_R",    "HandEnd_R",
        "HandTip_R", "Hip_L",     "Knee_L",    "Ankle_L",    "Hip_R",   "Knee_R",     "Ankle_R"};
    // The comparison covers order as well as names, so a bone hung under another parent would move
    // in the list and fail here.
    EXPECT_EQ(bones, expected);

    // Sizes: pelvis 1.0, neck 1.45, head top 1.7, legs 0.4 + 0.4, ankles about 0.15 up.
    EXPECT_NEAR(f.Bone("Root_M")->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(f.Bone("Neck_M")->position().y, 1.45f, 1e-5f);
    // The head's top lies 0.12 above its bone, which puts the bone itself at 1.58.
    EXPECT_NEAR(f.Bone("Head_M")->position().y + 0.12f, 1.7f, 1e-5f);
    for (const char* side : {"_L", "_R"}) {
        const std::string s = side;
        EXPECT_NEAR(Distance(f.Bone("Hip" + s)->position(), f.Bone("Knee" + s)->position()), 0.4f,
                    1e-5f);
        EXPECT_NEAR(Distance(f.Bone("Knee" + s)->position(), f.Bone("Ankle" + s)->position()), 0.4f,
                    1e-5f);
        EXPECT_NEAR(f.Bone("Ankle" + s)->position().y, 0.15f, 0.02f);
    }
    EXPECT_TRUE(Approximately(f.Bone("Head_M")->localRotation(), QuatIdentity()));
    EXPECT_EQ(f.root->layer(), LayerMask::NameToLayer("Actor"));

    // Shapes under the bones, the named pieces among them.
    EXPECT_GE(f.bodyParts.size(), 20u);
    ASSERT_TRUE(f.headPart && f.chestPart && f.bodyPart);
    EXPECT_EQ(f.headPart->transform()->parent(), f.Bone("Head_M"));

    // The hidden parts.
    EXPECT_FALSE(f.ragdoll->gameObject()->activeSelf());
    EXPECT_FALSE(f.dropWeaponParent->activeSelf());
    EXPECT_GE(f.dropBodies.size(), 2u);
    EXPECT_EQ(f.dropWeaponParent->layer(), LayerMask::NameToLayer("DropWeapon"));
    EXPECT_EQ(f.poseEditor->transform()->parent(), f.root->transform());
    ASSERT_TRUE(f.fireEffect);
    EXPECT_FALSE(f.fireEffect->activeSelf());
    EXPECT_EQ(f.root->GetComponentsInChildren<fight::Ragdoll>().size(), 0u);  // active only
}

TEST_F(StickFigureTest, TheLimbControlsFollowTheRigsTable) {
    Built b = Make("F");
    const StickFigure& f = b.figure;
    Transform* t = f.targets.get();
    // A null center skips the center check in the loop. The body row uses it because its center is
    // not one of the named bones and is compared with bodyCenter afterwards.
    struct Row {
        fight::ActorControlSet* control;
        const char* part;
        Transform* handle;
        const char* center;
        float minLength, maxLength, ratio, poleAngle;
        bool self, hasChain;
    };
    // The feet reach 0.8 at most, the two leg segments of 0.4 laid straight. The neck's equal
    // limits of 0.35 keep its handle at a fixed distance. Arms and legs have opposite pole angles,
    // -90 and 90, and so bend in opposite directions.
    const Row rows[] = {
        {&b.actor->bodyControl, "Root_M", f.Bone("Root_M"), nullptr, 0, 0.35f, 1, 90, false, false},
        {&b.actor->headControl, "Neck_M", t->GetChild(0), "Root_M", 0.3f, 0.55f, 1, 90, false,
         true},
        {&b.actor->neckControl, "Neck_M", t->GetChild(7), "Neck_M", 0.35f, 0.35f, 1, 90, true,
         true},
        {&b.actor->handLeftControl, "Wrist_L", t->GetChild(1), "Shoulder_L", 0.1f, 0.55f, 1, -90,
         false, true},
        {&b.actor->handRightControl, "Wrist_R", t->GetChild(2), "Shoulder_R", 0.1f, 0.55f, 1, -90,
         false, true},
        {&b.actor->footLeftControl, "Ankle_L", t->GetChild(5), "Hip_L", 0.2f, 0.8f, 1, 90, false,
         true},
        {&b.actor->footRightControl, "Ankle_R", t->GetChild(6), "Hip_R", 0.2f, 0.8f, 1, 90, false,
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.part);
        EXPECT_EQ(r.control->Part.get(), f.Bone(r.part));
        EXPECT_EQ(r.control->Handle.get(), r.handle);
        if (r.center) {
            EXPECT_EQ(r.control->Center.get(), f.Bone(r.center));
        }
        EXPECT_FLOAT_EQ(r.control->MinLength, r.minLength);
        EXPECT_FLOAT_EQ(r.control->MaxLength, r.maxLength);
        EXPECT_FLOAT_EQ(r.control->Ratio, r.ratio);
        EXPECT_FLOAT_EQ(r.control->AdditionalPoleAngle, r.poleAngle);
        EXPECT_EQ(r.control->Self, r.self);
        // The body row has no chain: its handle is the Root_M bone itself, so moving the handle
        // already moves the part.
        EXPECT_EQ(static_cast<bool>(r.control->PartIK), r.hasChain);
    }
    EXPECT_EQ(b.actor->bodyControl.Center.get(), f.bodyCenter.get());
    EXPECT_EQ(b.actor->neckControl.HandlePoint.get(), t->GetChild(7));
    // The hand ends: a dial of the rest wrist-to-tip distance, with a centre for the aim angle.
    for (auto* c : {&b.actor->handEndLeftControl, &b.actor->handEndRightControl}) {
        ASSERT_TRUE(c->Center && c->Part);
        // Equal minimum and maximum leave the hand end free to turn about its centre but not to
        // change its distance from it.
        const float r = Distance(c->Center->position(), c->Part->position());
        EXPECT_NEAR(c->MinLength, r, 1e-5f);
        EXPECT_NEAR(c->MaxLength, r, 1e-5f);
        EXPECT_FLOAT_EQ(c->Ratio, 1.5f);
    }
}

TEST_F(StickFigureTest, TheRestPoseSolvesToItselfAndPosingReachesTheTargets) {
    Built b = Make("F");
    const StickFigure& f = b.figure;
    // Taken before the first step, so these are the positions as built, untouched by any solver.
    std::vector<Vector3> before;
    for (const char* n : {"Wrist_L", "Wrist_R", "Ankle_L", "Ankle_R", "Neck_M", "HandTip_R"})
        before.push_back(f.Bone(n)->position());
    engine_.Run(5, kDt);
    int i = 0;
    // The names must stand in the same order as in the list above, because i pairs each bone with
    // its stored position.
    for (const char* n : {"Wrist_L", "Wrist_R", "Ankle_L", "Ankle_R", "Neck_M", "HandTip_R"})
        EXPECT_LT(Distance(f.Bone(n)->position(), before[static_cast<size_t>(i++)]), 1e-4f) << n;

    // Move the hand and foot targets within reach: the effectors follow in the next frame.
    Transform* hand = f.targets->GetChild(1);
    Transform* foot = f.targets->GetChild(6);
    hand->SetPosition(hand->position() + Vector3(0.2f, 0.3f, 0));
    foot->SetPosition(foot->position() + Vector3(-0.2f, 0.25f, 0));
    engine_.Step(kDt);
    EXPECT_LT(Distance(f.Bone("Wrist_L")->position(), hand->position()), 1e-3f);
    EXPECT_LT(Distance(f.Bone("Ankle_R")->position(), foot->position()), 1e-3f);
}

TEST_F(StickFigureTest, KneesBendForwardAndElbowsBackInBothFacings) {
    for (float yaw : {90.f, 270.f}) {
        SCOPED_TRACE(yaw);
        // The first fighter is still in the scene on the second pass, so the other one gets its
        // own name and stands 5 units away.
        Built b = Make(yaw == 90.f ? "Right" : "Left", yaw == 90.f ? 0.f : 5.f, yaw);
        const StickFigure& f = b.figure;
        // Multiplying by the facing lets one pair of checks serve both directions: a knee 0.1
        // towards -x on the fighter turned to 270 gives +0.1, which is ahead.
        const float facing = yaw == 90.f ? 1.f : -1.f;
        // Lift the left foot and the left hand: knee and elbow must bend.
        Transform* foot = f.targets->GetChild(5);
        foot->SetPosition(foot->position() + Vector3(0, 0.3f, 0));
        Transform* hand = f.targets->GetChild(1);
        // 0.35 below the shoulder is well inside the arm's reach of 0.55, so the elbow cannot stay
        // straight.
        hand->SetPosition(f.Bone("Shoulder_L")->position() + Vector3(0, -0.35f, 0));
        // The targets were moved directly, so the controls are updated by hand before the step
        // that solves the limbs.
        b.actor->footLeftControl.UpdateControl();
        b.actor->handLeftControl.UpdateControl();
        engine_.Step(kDt);
        const Vector3 hip = f.Bone("Hip_L")->position(), knee = f.Bone("Knee_L")->position(),
                      ankle = f.Bone("Ankle_L")->position();
        const Vector3 sh = f.Bone("Shoulder_L")->position(), el = f.Bone("Elbow_L")->position(),
                      wr = f.Bone("Wrist_L")->position();
        // The knee lies ahead of the hip-ankle line, the elbow behind the shoulder-wrist line.
        EXPECT_GT(facing * (knee.x - (hip.x + ankle.x) * 0.5f), 0.05f);
        EXPECT_LT(facing * (el.x - (sh.x + wr.x) * 0.5f), -0.05f);
        EXPECT_LT(Distance(ankle, foot->position()), 1e-3f);
    }
}

TEST_F(StickFigureTest, APoseRecordedOnOneFighterAndAppliedToAnotherRoundTrips) {
    Built a = Make("A", 0, 90);
    Built b = Make("B", 4, 270);
    // Two targets and the pelvis are moved away from rest, so a recorder that returned the rest
    // pose would be noticed.
    a.figure.targets->GetChild(2)->SetLocalPosition({0.14f, 1.3f, 0.4f});
    a.figure.targets->GetChild(5)->SetLocalPosition({-0.1f, 0.35f, 0.3f});
    a.figure.Bone("Root_M")->SetLocalPosition({0, 0.95f, 0.05f});
    fight::PoseEditor* rec = a.figure.poseEditor.get();
    // With null the recorder looks for the fighter above it, which works because the pose editor
    // is a child of the fighter's root.
    rec->RecordPose(nullptr);  // the fighter above the recorder
    ASSERT_EQ(rec->positions.size(), 9u);
    // Entry 0 of a pose is the pelvis in its parent's space. Local values let the pose fit a
    // fighter with another place and facing.
    EXPECT_EQ(rec->positions[0], Vector3(0, 0.95f, 0.05f));
    rec->ApplyPose(b.actor, false, 0);
    fight::PoseEditor* check = b.figure.poseEditor.get();
    // Recorded before any step, so this compares the applied values themselves; the solved limbs
    // are checked after the step.
    check->RecordPose(b.actor);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_LT(Distance(check->positions[i], rec->positions[i]), 1e-6f) << i;
    engine_.Step(kDt);
    // Mirrored in the world about each fighter's own x.
    const float da = a.figure.Bone("Wrist_R")->position().x - 0;
    // Forward is +x for A at yaw 90 and -x for B at yaw 270. Measured from each fighter's own x, 0
    // and 4, the wrists must therefore have opposite offsets.
    const float db = b.figure.Bone("Wrist_R")->position().x - 4;
    EXPECT_NEAR(da, -db, 1e-3f);
}

TEST_F(StickFigureTest, EveryAnimatorStatePlaysOnTheRigWithoutNaN) {
    StickFigure f = StickFigureBuilder::Build();
    ASSERT_EQ(f.animator->controller()->states.size(), 8u);
    // Fighting, the solvers are off and the animator alone moves the bones.
    for (auto* ik : f.root->GetComponentsInChildren<platform::IkChainSolver>())
        ik->SetEnabled(false);
    engine_.Run(10, kDt);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    // Idle leaves the body where posing puts it.
    f.Bone("Root_M")->SetLocalPosition({0, 0.9f, 0.1f});
    // Idle must leave the pelvis position alone. If its clip wrote that position, even with the
    // rest value, the exact comparison below would fail.
    engine_.Run(5, kDt);
    EXPECT_EQ(f.Bone("Root_M")->localPosition(), Vector3(0, 0.9f, 0.1f));
    for (const std::string& trigger : content::StickFigureAnimator::Triggers()) {
        // Taken anew before each trigger, so a state is compared with the one played before it,
        // not with the rest pose.
        const Quaternion knee = f.Bone("Knee_L")->localRotation();
        const Quaternion shoulder = f.Bone("Shoulder_R")->localRotation();
        f.animator->SetTrigger(trigger);
        engine_.Run(40, kDt);
        // Triggers and states share their names, and a state must still be playing after 40
        // frames, about 0.67 s.
        EXPECT_EQ(f.animator->currentStateName(), trigger);
        // This fails only when both joints are unchanged, so a state may move the arms alone or
        // the legs alone.
        EXPECT_FALSE(Approximately(knee, f.Bone("Knee_L")->localRotation()) &&
                     Approximately(shoulder, f.Bone("Shoulder_R")->localRotation()))
            << trigger << " does not move the figure";
        // These bones lie at the ends of their chains, so a NaN in a rotation further up would
        // reach them.
        for (const char* n : {"Head_M", "Wrist_L", "Ankle_R", "HandTip_R"})
            EXPECT_TRUE(Finite(f.Bone(n)->position())) << trigger << " " << n;
    }
    // The run's stance changes the arms.
    f.animator->SetTrigger("Run");
    f.animator->SetFloat("RunType", 0);
    engine_.Run(30, kDt);
    const Vector3 dagger = f.Bone("Wrist_R")->position();
    f.animator->SetFloat("RunType", 4);
    // Comparing at the same point of the stride leaves the stance as the cause of the difference;
    // at another point the swing of the arms alone could exceed 0.1.
    engine_.Run(36, kDt);  // one full stride later
    EXPECT_GT(Distance(f.Bone("Wrist_R")->position(), dagger), 0.1f);
}

TEST_F(StickFigureTest, TheRagdollTwinPairsBoneForBoneAndFallsOnTheGroundOnly) {
    StickFigureBuilder::ApplyLayerCollisions();
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->transform()->SetPosition({0, -0.5f, 0});
    // A box 1 unit high centred at -0.5 has its top at height 0, the level the torso is measured
    // against below.
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    Built b = Make("F");
    const StickFigure& f = b.figure;
    // The raised left hand sets the pose apart from rest, so a twin left in its rest pose would
    // fail the comparison below.
    b.figure.targets->GetChild(1)->SetLocalPosition({-0.14f, 1.5f, 0.4f});
    // The step solves the arm before ShowRagdoll copies the bones; without it the old arm pose
    // would be copied.
    engine_.Step(kDt);

    fight::Ragdoll* r = f.ragdoll.get();
    f.model->gameObject()->SetActive(false);
    r->ShowRagdoll();
    // Every bone and shape of the model has its twin, in the same order.
    ASSERT_EQ(r->bones.size(), r->originalBones.size());
    // Starts at 1, so the first entry of the two lists is left out of the pairing checks.
    for (size_t i = 1; i < r->bones.size(); ++i) {
        ASSERT_EQ(r->Partner(r->bones[i].get()), r->originalBones[i].get()) << i;
        EXPECT_LT(Distance(r->bones[i]->localPosition(), r->originalBones[i]->localPosition()),
                  1e-6f);
        EXPECT_TRUE(
            Approximately(r->bones[i]->localRotation(), r->originalBones[i]->localRotation()));
    }
    EXPECT_EQ(r->bodyRigid.get(), f.ragdoll->body->gameObject()->GetComponent<Rigidbody>());
    EXPECT_GE(r->rigids.size(), 11u);
    EXPECT_GE(r->GetComponentsInChildren<CharacterJoint>().size(), 6u);
    // Four hinges for the two knees and two elbows, which bend about one axis.
    EXPECT_EQ(r->GetComponentsInChildren<HingeJoint>().size(), 4u);
    EXPECT_EQ(r->gameObject()->layer(), LayerMask::NameToLayer("Ragdoll"));
    // Being on ignored layers, the ragdoll passes through fighters, while its pair with Ground
    // must stay enabled or it would fall through the floor.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Ragdoll"),
                                                 LayerMask::NameToLayer("Actor")));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Ragdoll"),
                                                  LayerMask::NameToLayer("Ground")));

    r->Activate(true);
    // Three seconds of simulation give the body time to fall and settle.
    engine_.Run(180, kDt);
    const Vector3 torso = r->body->position();
    EXPECT_TRUE(Finite(torso));
    EXPECT_GT(torso.y, 0.0f);  // resting on the ground, not through it
    EXPECT_LT(torso.y, 1.0f);  // fallen
    // Each body's speed must be at most 3; the margin of 0.001 allows for rounding.
    for (auto& rb : r->rigids)
        EXPECT_LE(Magnitude(rb->velocity()), 3 + 1e-3f);
}

TEST_F(StickFigureTest, TheRagdollsKneesAndElbowsKeepTheirNaturalBendWithinTheirHinges) {
    // Without gravity the limbs are not bent by a fall, so a change of angle points to the joints.
    Physics::SetGravity({0, 0, 0});
    Built b = Make("F");
    const StickFigure& f = b.figure;
    // Knees bent forward, elbows bent back by 90 degrees, as the IK bends them.
    Transform* foot = f.targets->GetChild(5);
    // The ankle ends 0.4 ahead of the hip and 0.4 below it, a distance of about 0.566. With two
    // segments of 0.4 that makes a right angle at the knee, since 0.16 + 0.16 = 0.32 = 0.566
    // squared.
    foot->SetPosition(f.Bone("Hip_L")->position() + Vector3(0.4f, -0.4f, 0));
    Transform* hand = f.targets->GetChild(1);
    // The hand lies about 0.39 from the shoulder, within the reach of 0.55, so the elbow stays
    // bent.
    hand->SetPosition(f.Bone("Shoulder_L")->position() + Vector3(0.25f, -0.3f, 0));
    b.actor->footLeftControl.UpdatePole();
    b.actor->handLeftControl.UpdatePole();
    engine_.Step(kDt);
    // Measures the turn from the first segment to the second: 0 for a straight limb, 90 for a
    // right angle. It is not the inner angle between them.
    auto bend = [](Transform* a, Transform* m, Transform* e) {
        return Angle(m->position() - a->position(), e->position() - m->position());
    };
    const float knee = bend(f.Bone("Hip_L"), f.Bone("Knee_L"), f.Bone("Ankle_L"));
    const float elbow = bend(f.Bone("Shoulder_L"), f.Bone("Elbow_L"), f.Bone("Wrist_L"));
    // Guards the comparison at the end: limbs that were already straight could not show a hinge
    // folding them straight.
    ASSERT_GT(knee, 60.f);
    ASSERT_GT(elbow, 40.f);

    fight::Ragdoll* r = f.ragdoll.get();
    f.model->gameObject()->SetActive(false);
    r->ShowRagdoll();
    engine_.Step(kDt);
    r->Activate(false);
    engine_.Run(20, kDt);
    Transform* rag = r->transform();
    // The twin's bones have the same names as the model's, so the search starts at the ragdoll's
    // transform to get the simulated ones.
    auto bone = [&](const char* n) {
        return fight::ActorModelSetting::SearchHierarchyForBone(rag, n);
    };
    // A hinge limited the wrong way would fold the limb straight within these frames.
    EXPECT_NEAR(bend(bone("Hip_L"), bone("Knee_L"), bone("Ankle_L")), knee, 15.f);
    EXPECT_NEAR(bend(bone("Shoulder_L"), bone("Elbow_L"), bone("Wrist_L")), elbow, 15.f);
}

TEST_F(StickFigureTest, CostumesArePiecesOnTheBonesHiddenUntilWorn) {
    StickFigure f = StickFigureBuilder::Build();
    EXPECT_GE(content::CostumeBuilder::Count(), 10);
    for (int i = 0; i < content::CostumeBuilder::Count(); ++i) {
        auto pieces = content::CostumeBuilder::Build(i, f);
        ASSERT_FALSE(pieces.empty()) << i;
        for (GameObject* p : pieces) {
            EXPECT_FALSE(p->activeSelf());
            EXPECT_NE(p->GetComponent<MeshRenderer>(), nullptr);
            // Hanging below the model, the pieces move with its bones and disappear when the model
            // is switched off for the ragdoll.
            EXPECT_TRUE(p->transform()->IsChildOf(f.model.get()));
        }
    }
    // Capture starts after the valid builds, so the two warnings counted below belong to the two
    // calls with a bad index.
    LogCapture log;
    // Valid indices run from 0 to Count() - 1. The first index past the end and -1 both give an
    // empty list and one warning each.
    EXPECT_TRUE(content::CostumeBuilder::Build(content::CostumeBuilder::Count(), f).empty());
    EXPECT_TRUE(content::CostumeBuilder::Build(-1, f).empty());
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

}  // namespace
