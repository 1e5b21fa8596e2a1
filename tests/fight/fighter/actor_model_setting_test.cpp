// The rig builder on a bare bone tree: colliders, solvers wired to the targets and poles, the
// hand ends, missing bones, short target lists, and a second run that changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "fight/fighter/actor_model_setting.h"
#include "platform/ik/ik_chain_solver.h"
#include "platform/ik/ik_look_solver.h"

namespace {

using namespace engine;
using fight::ActorModelSetting;
using platform::IkChainSolver;
using platform::IkLookSolver;

// Plain pointers into the scene that a test's Engine runs. The index in `targets` and `poles` is
// the order in which the children were created, and the expected tables refer to it.
struct Rig {
    Transform* holder;
    Transform* model;
    ActorModelSetting* setting;
    std::vector<Transform*> targets, poles;
};

// Bones as plain transforms, `skip` left out (its children hang from its parent).
Rig MakeBareRig(const std::string& skip = "", int targetCount = 8, int poleCount = 4) {
    Rig r{};
    r.holder = GameObject::Create("Model")->transform();
    r.model = GameObject::Create("model", r.holder)->transform();
    // A parent must stand before its children, since the lookup below sees just the bones handled
    // so far.
    const std::pair<const char*, const char*> bones[] = {
        {"Root_M", nullptr},       {"Spine1_M", "Root_M"}, {"Chest_M", "Spine1_M"},
        {"Neck_M", "Chest_M"},     {"Head_M", "Neck_M"},   {"Shoulder_L", "Chest_M"},
        {"Elbow_L", "Shoulder_L"}, {"Wrist_L", "Elbow_L"}, {"Shoulder_R", "Chest_M"},
        {"Elbow_R", "Shoulder_R"}, {"Wrist_R", "Elbow_R"}, {"Hip_L", "Root_M"},
        {"Knee_L", "Hip_L"},       {"Ankle_L", "Knee_L"},  {"Hip_R", "Root_M"},
        {"Knee_R", "Hip_R"},       {"Ankle_R", "Knee_R"},
    };
    std::vector<std::pair<std::string, Transform*>> made;
    // Gives the transform recorded under a name. For a left-out bone that is its parent, so
    // callers need no special case.
    auto find = [&](const char* n) -> Transform* {
        for (auto& [name, t] : made)
            if (name == n) return t;
        return nullptr;
    };
    for (auto [name, parent] : bones) {
        Transform* p = parent ? find(parent) : r.model;
        if (!p) p = r.model;
        // With "Hip_L" left out, that name is recorded as Root_M's transform, and Knee_L is then
        // created directly under Root_M.
        if (name == skip) {
            made.emplace_back(name, p);  // children hang from the parent
            continue;
        }
        Transform* t = GameObject::Create(name, p)->transform();
        // The offset keeps bones apart from their parents, about 0.22 units each, so no link of a
        // chain has zero length.
        t->SetLocalPosition({0.1f, 0.2f, 0});
        made.emplace_back(name, t);
    }
    // A negative count leaves out the "Targets" object itself, while 0 would create it without
    // children. The poles below follow the same rule.
    if (targetCount >= 0) {
        Transform* t = GameObject::Create("Targets", r.holder)->transform();
        for (int i = 0; i < targetCount; ++i)
            r.targets.push_back(GameObject::Create("T" + std::to_string(i), t)->transform());
    }
    if (poleCount >= 0) {
        Transform* p = GameObject::Create("Poles", r.holder)->transform();
        for (int i = 0; i < poleCount; ++i)
            r.poles.push_back(GameObject::Create("P" + std::to_string(i), p)->transform());
    }
    // Added last, when the bones, targets and poles already exist.
    r.setting = r.model->gameObject()->AddComponent<ActorModelSetting>();
    return r;
}

// A run switches `setting` off again, so it has to be set before each call; OnValidate without it
// builds nothing.
void RunSetting(Rig& r) {
    r.setting->setting = true;
    r.setting->OnValidate();
}

// Searches from `model` with the component's own lookup, so it finds the hand ends added by a run
// as well as the bones made here. Targets and poles hang from `holder`, beside the model, and are
// outside this search.
Transform* Bone(const Rig& r, const char* name) {
    return ActorModelSetting::SearchHierarchyForBone(r.model, name);
}

// Counts the components on the root and the objects below it. Comparing the sum before and after a
// run reveals duplicates without naming component types.
size_t ComponentCount(Transform* root) {
    size_t n = 0;
    WalkPreOrder(root, [&](Transform* t) {
        n += t->gameObject()->components().size();
        return true;
    });
    return n;
}

TEST(ActorModelSettingTest, TheBuiltRigMatchesTheBoneTable) {
    Engine engine;
    Rig r = MakeBareRig();
    RunSetting(r);
    EXPECT_FALSE(r.setting->setting);
    EXPECT_NE(r.model->gameObject()->GetComponent<Animator>(), nullptr);

    struct Sphere {
        const char* bone;
        Vector3 center;
        float radius;
    };
    // The ankle centres mirror each other: x is 0.03 on the left and -0.03 on the right.
    for (const Sphere& s :
         {Sphere{"Root_M", {0, 0, 0}, 0.15f}, Sphere{"Head_M", {0, 0, 0}, 0.12f},
          Sphere{"Ankle_L", {0.03f, 0, 0}, 0.1f}, Sphere{"Ankle_R", {-0.03f, 0, 0}, 0.1f},
          Sphere{"Wrist_L", {0, 0, 0}, 0.1f}, Sphere{"Wrist_R", {0, 0, 0}, 0.1f}}) {
        auto* c = Bone(r, s.bone)->gameObject()->GetComponent<SphereCollider>();
        ASSERT_NE(c, nullptr) << s.bone;
        EXPECT_EQ(c->center(), s.center) << s.bone;
        EXPECT_FLOAT_EQ(c->radius(), s.radius) << s.bone;
    }
    struct Box {
        const char* bone;
        Vector3 center, size;
    };
    // Hips and knees are sampled on one side each, the left hip and the right knee.
    for (const Box& b : {Box{"Spine1_M", {0, 0, 0}, {0.3f, 0.1f, 0.35f}},
                         Box{"Chest_M", {0, 0, 0}, {0.15f, 0.1f, 0.35f}},
                         Box{"Hip_L", {0.2f, 0, 0}, {0.4f, 0.1f, 0.25f}},
                         Box{"Knee_R", {0.2f, 0, 0}, {0.4f, 0.1f, 0.25f}}}) {
        auto* c = Bone(r, b.bone)->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(c, nullptr) << b.bone;
        EXPECT_EQ(c->center(), b.center) << b.bone;
        EXPECT_EQ(c->size(), b.size) << b.bone;
    }
    // `target` and `pole` are indices into the rig's vectors; a pole of -1 means that the solver
    // must have none.
    struct Chain {
        const char* bone;
        int length;
        bool endRotation;
        int target;
        int pole;
    };
    // The seven chains use targets 0 to 6 once each, and target 7 is left for the look solver. For
    // example, Wrist_L must follow targets[1] and bend towards poles[0], while HandTip_L follows
    // targets[3] without a pole.
    for (const Chain& c : {Chain{"Neck_M", 3, false, 0, -1}, Chain{"Ankle_L", 2, true, 5, 2},
                           Chain{"Ankle_R", 2, true, 6, 3}, Chain{"Wrist_L", 2, true, 1, 0},
                           Chain{"Wrist_R", 2, true, 2, 1}, Chain{"HandTip_L", 2, true, 3, -1},
                           Chain{"HandTip_R", 2, true, 4, -1}}) {
        Transform* bone = Bone(r, c.bone);
        // The HandTip objects are not in the bare tree, so for them this also checks that the run
        // created them.
        ASSERT_NE(bone, nullptr) << c.bone;
        auto* ik = bone->gameObject()->GetComponent<IkChainSolver>();
        ASSERT_NE(ik, nullptr) << c.bone;
        EXPECT_EQ(ik->chainLength, c.length) << c.bone;
        EXPECT_EQ(ik->endRotation, c.endRotation) << c.bone;
        EXPECT_EQ(ik->target.get(), r.targets[static_cast<size_t>(c.target)]) << c.bone;
        EXPECT_EQ(ik->pole.get(), c.pole < 0 ? nullptr : r.poles[static_cast<size_t>(c.pole)])
            << c.bone;
    }
    // The neck carries two solvers: the chain solver checked above and this look solver, each with
    // its own target.
    auto* look = Bone(r, "Neck_M")->gameObject()->GetComponent<IkLookSolver>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->target.get(), r.targets[7]);
    EXPECT_EQ(look->startDirection, Vector3(0, 1, 0));

    // The run extends the arm below the wrist: HandEnd hangs from the wrist and HandTip from
    // HandEnd, which gives the two-link chain ending at HandTip its bones.
    Transform* handR = Bone(r, "HandEnd_R");
    ASSERT_NE(handR, nullptr);
    EXPECT_EQ(handR->parent(), Bone(r, "Wrist_R"));
    EXPECT_LT(Distance(handR->localPosition(), Vector3(-0.115f, -0.032f, -0.02f)), 1e-7f);
    EXPECT_EQ(Bone(r, "HandTip_R")->parent(), handR);
    EXPECT_LT(Distance(Bone(r, "HandTip_L")->localPosition(), Vector3(0, -0.203f, 0)), 1e-7f);
}

TEST(ActorModelSettingTest, AMissingBoneIsLoggedAndSkippedExceptTheNeckWhichIsSilent) {
    Engine engine;
    {
        Rig r = MakeBareRig("Hip_L");
        // Capturing starts after the rig is made, so the entries counted come from the run alone.
        LogCapture log;
        RunSetting(r);
        // Exactly one entry: the missing hip is reported once, and the knee and ankle below it are
        // still found and fitted.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, "Could not find : Hip_L");
        EXPECT_NE(Bone(r, "Ankle_L")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
        EXPECT_NE(Bone(r, "Knee_L")->gameObject()->GetComponent<BoxCollider>(), nullptr);
    }
    {
        // The neck's solvers have no bone to sit on here, yet nothing is logged and the head still
        // gets its collider.
        Rig r = MakeBareRig("Neck_M");
        LogCapture log;
        RunSetting(r);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_NE(Bone(r, "Head_M")->gameObject()->GetComponent<SphereCollider>(), nullptr);
    }
}

TEST(ActorModelSettingTest, MissingOrShortTargetsAndPolesSkipTheSolversThatNeedThem) {
    Engine engine;
    {
        // Targets 0 to 2 serve the neck chain and the two wrists, so those are built. HandTip_L
        // needs 3, Ankle_L needs 5 and the look solver needs 7, so these are skipped. Colliders do
        // not depend on targets, and the ankle keeps its own.
        Rig r = MakeBareRig("", 3, 4);  // targets 0-2 only
        LogCapture log;
        RunSetting(r);
        EXPECT_TRUE(log.Contains(LogType::Warning, "\"Targets\" has 3 of 8"));
        EXPECT_NE(Bone(r, "Neck_M")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
        EXPECT_EQ(Bone(r, "Neck_M")->gameObject()->GetComponent<IkLookSolver>(), nullptr);
        EXPECT_NE(Bone(r, "Wrist_R")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
        // The HandTip object itself must still exist, as it is dereferenced here; just its solver
        // is left out.
        EXPECT_EQ(Bone(r, "HandTip_L")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
        EXPECT_EQ(Bone(r, "Ankle_L")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
        EXPECT_NE(Bone(r, "Ankle_L")->gameObject()->GetComponent<SphereCollider>(), nullptr);
    }
    {
        // Without poles the wrist chain is skipped although its target exists. The hand tip and
        // neck chains use no pole and are built as usual.
        Rig r = MakeBareRig("", 8, -1);  // no "Poles"
        LogCapture log;
        RunSetting(r);
        EXPECT_TRUE(log.Contains(LogType::Warning, "\"Poles\" is missing"));
        EXPECT_EQ(Bone(r, "Wrist_L")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
        EXPECT_NE(Bone(r, "HandTip_L")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
        EXPECT_NE(Bone(r, "Neck_M")->gameObject()->GetComponent<IkChainSolver>(), nullptr);
    }
}

TEST(ActorModelSettingTest, RebuildingARiggedModelChangesNothing) {
    Engine engine;
    Rig r = MakeBareRig();
    RunSetting(r);
    // The counts are taken after the first run, so the second has to reuse each collider, solver
    // and hand end it finds. Components and objects are counted separately, because a duplicate
    // could be either.
    const size_t components = ComponentCount(r.model);
    int objects = 0;
    // The comma operator counts the object and then returns true to the walk.
    WalkPreOrder(r.model, [&](Transform*) { return ++objects, true; });
    RunSetting(r);
    EXPECT_EQ(ComponentCount(r.model), components);
    int again = 0;
    WalkPreOrder(r.model, [&](Transform*) { return ++again, true; });
    EXPECT_EQ(again, objects);
    // Without the switch nothing runs at all.
    r.setting->OnValidate();
    EXPECT_EQ(ComponentCount(r.model), components);
}

}  // namespace
