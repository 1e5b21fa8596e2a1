// The animator: triggers reach their state from any state, the 1D blend on a float, a disabled
// animator keeps its pose, a restart resets state, parameters and triggers; clip text round trip
// and bad clip files.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/core.h"

namespace {

using namespace engine;

// Steps an engine at a fixed 60 frames a second and reads the arm's angle about z to tell what the
// animator is playing. The fixture builds a small controller whose clips each turn the same bone
// by their own amount, so an angle identifies a state, a blend or a point in time. Triggers and
// floats are set between steps and show their effect on the next one, while a restart shows at
// once. The clip tests at the end need no engine: they go through the text parser and the samplers
// directly.
constexpr float kDt = 1.f / 60.f;

// A clip that turns bone "Arm" about z from `from` to `to` degrees over one second.
std::shared_ptr<AnimationClip> Swing(const char* name, float from, float to, bool loop) {
    // Equal `from` and `to` give a clip that holds one angle for its whole length, so the expected
    // value does not depend on how long it has played.
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 1;
    c->loop = loop;
    BoneTrack t;
    t.bone = "Arm";
    t.rotations = {{0, AngleAxis(from, Vec3::forward)}, {1, AngleAxis(to, Vec3::forward)}};
    c->tracks.push_back(t);
    return c;
}

float ArmAngle(Transform* arm) {
    // An angle and axis pair has two forms for the same turn: -25 degrees about z can come back as
    // 25 about an axis pointing down z. Folding the axis sign into the angle lets tests compare
    // signed degrees.
    float angle = 0;
    Vector3 axis;
    ToAngleAxis(arm->localRotation(), angle, axis);
    return axis.z < 0 ? -angle : angle;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = std::make_shared<AnimatorController>();
        // With no fade, a triggered state shows its own pose in the very step that takes the
        // trigger; the cross-fade test sets its own duration.
        c->transitionDuration = 0;
        c->states.push_back({"Idle", {{Swing("Idle", 10, 10, true), 0}}, ""});
        AnimatorState run{"Run", {}, "RunType"};
        // Variant i holds 20 * i degrees at threshold i, so inside the range 0 to 4 the blended
        // angle is simply 20 times RunType.
        for (int i = 0; i < 5; ++i)
            run.motions.push_back({Swing("Run", 20.f * i, 20.f * i, true), static_cast<float>(i)});
        c->states.push_back(run);
        c->states.push_back({"Jump", {{Swing("Jump", 0, 60, false), 0}}, ""});
        c->states.push_back({"Death", {{Swing("Death", 90, 90, false), 0}}, ""});
        c->floats.push_back({"RunType", 0});
        // No source state is named in these entries, which is what lets a trigger fire from any
        // state, including Run into itself.
        c->transitions = {{"Run", "Run"}, {"Jump", "Jump"}, {"Death", "Death"}};
        controller_ = c;

        model_ = GameObject::Create("model");
        arm_ = GameObject::Create("Arm", model_->transform())->transform();
        other_ = GameObject::Create("Other", model_->transform())->transform();
        animator_ = model_->AddComponent<Animator>();
        animator_->SetController(controller_);
    }

    // Declared first and so destroyed last, after the controller reference is released. The raw
    // pointers below only observe objects made in SetUp; the fixture never deletes them.
    Engine engine_;
    std::shared_ptr<AnimatorController> controller_;
    GameObject* model_ = nullptr;
    Transform* arm_ = nullptr;
    Transform* other_ = nullptr;
    Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, EveryTriggerReachesItsStateFromAnyState) {
    engine_.Step(kDt);
    EXPECT_EQ(animator_->currentStateName(), "Idle");
    EXPECT_NEAR(ArmAngle(arm_), 10, 1e-3f);
    // The order covers leaving Death, the reverse of earlier moves, and Run twice in a row, where
    // the state name stays the same and only the consumed trigger shows that the transition was
    // taken.
    const char* order[] = {"Jump", "Run", "Death", "Jump", "Death", "Run", "Run"};
    for (const char* trigger : order) {
        animator_->SetTrigger(trigger);
        engine_.Step(kDt);
        EXPECT_EQ(animator_->currentStateName(), trigger);
        EXPECT_FALSE(animator_->IsTriggerPending(trigger));
    }
    // A trigger no transition uses stays pending and changes nothing.
    animator_->SetTrigger("Dance");
    engine_.Step(kDt);
    EXPECT_EQ(animator_->currentStateName(), "Run");
    EXPECT_TRUE(animator_->IsTriggerPending("Dance"));
}

TEST_F(AnimatorTest, RunBlendsItsFiveVariantsOnRunType) {
    animator_->SetTrigger("Run");
    const struct {
        float runType;
        // Between thresholds the neighbours mix linearly: 3.25 lies a quarter of the way from 60
        // to 80, giving 65. Outside them the value clamps, so -1 gives the first variant and 7 the
        // last.
        float angle;
    } cases[] = {{0, 0}, {1, 20}, {2.5f, 50}, {4, 80}, {3.25f, 65}, {-1, 0}, {7, 80}};
    for (const auto& c : cases) {
        animator_->SetFloat("RunType", c.runType);
        engine_.Step(kDt);
        EXPECT_NEAR(ArmAngle(arm_), c.angle, 1e-2f) << "RunType " << c.runType;
    }
}

TEST_F(AnimatorTest, ClipsHoldTheirLastFrameOrLoopAndLeaveOtherBonesAlone) {
    // No clip has a track for this bone, so a rotation set by hand must survive all the steps
    // below.
    other_->SetLocalRotation(Euler(0, 30, 0));
    animator_->SetTrigger("Jump");
    // 30 steps of 1/60 s reach 0.5 s, halfway from 0 to 60 degrees. If the step that takes the
    // trigger did not advance the clip, the angle would be 29.
    engine_.Run(30, kDt);                    // half a second in
    EXPECT_NEAR(ArmAngle(arm_), 30, 1e-2f);  // the trigger frame counts
    // 2.5 s have now passed in a clip of 1 s. A looping clip would be back at its middle, at 30
    // degrees.
    engine_.Run(120, kDt);
    EXPECT_NEAR(ArmAngle(arm_), 60, 1e-3f);  // held
    EXPECT_TRUE(Approximately(other_->localRotation(), Euler(0, 30, 0)));
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsThePoseAndEnablingItRestarts) {
    animator_->SetTrigger("Jump");
    engine_.Run(20, kDt);
    // The arm is about 20 degrees into the swing; 30 more steps would bring it to 50 if the
    // animator still wrote to it, hence the exact comparison.
    const Quaternion pose = arm_->localRotation();
    animator_->SetEnabled(false);
    engine_.Run(30, kDt);
    EXPECT_EQ(arm_->localRotation(), pose);
    EXPECT_EQ(animator_->currentStateName(), "Jump");

    // A trigger and a float set while off do not survive the restart.
    animator_->SetTrigger("Death");
    animator_->SetFloat("RunType", 3);
    animator_->SetEnabled(true);
    // Read before any step: enabling itself does the reset. The step further down then shows that
    // the dropped trigger does not fire late.
    EXPECT_EQ(animator_->currentStateName(), "Idle");
    EXPECT_FALSE(animator_->IsTriggerPending("Death"));
    EXPECT_EQ(animator_->GetFloat("RunType"), 0);
    engine_.Step(kDt);
    EXPECT_EQ(animator_->currentStateName(), "Idle");
    EXPECT_NEAR(ArmAngle(arm_), 10, 1e-3f);
}

TEST_F(AnimatorTest, ReactivatingTheObjectRestartsInTheDefaultState) {
    animator_->SetTrigger("Run");
    animator_->SetFloat("RunType", 4);
    engine_.Step(kDt);
    ASSERT_EQ(animator_->currentStateName(), "Run");
    model_->SetActive(false);
    // Set while the object is inactive, so it must be forgotten on reactivation just as the
    // earlier Run state and float are.
    animator_->SetTrigger("Jump");
    engine_.Step(kDt);
    model_->SetActive(true);
    EXPECT_EQ(animator_->currentStateName(), "Idle");
    EXPECT_EQ(animator_->GetFloat("RunType"), 0);
    engine_.Step(kDt);
    EXPECT_EQ(animator_->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EveryRestartFindsTheBonesAfresh) {
    engine_.Step(kDt);
    ASSERT_NEAR(ArmAngle(arm_), 10, 1e-3f);
    // While off, the arm is renamed and another "Arm" is put deeper down: the restart binds that.
    animator_->SetEnabled(false);
    arm_->gameObject()->SetName("OldArm");
    // This one is a grandchild of the model, so the search for bones has to go below the direct
    // children.
    Transform* newArm = GameObject::Create("Arm", other_)->transform();
    animator_->SetEnabled(true);
    engine_.Step(kDt);
    EXPECT_NEAR(ArmAngle(newArm), 10, 1e-3f);
    EXPECT_NEAR(ArmAngle(arm_), 10, 1e-3f);  // left in its last pose

    // A controller with other bones, in another order: each bone goes with its own track.
    auto legs = std::make_shared<AnimatorController>();
    auto c = std::make_shared<AnimationClip>();
    c->name = "Kick";
    c->length = 1;
    // Leg now comes first, where Arm was the only track before. A binding kept by index would turn
    // the new arm to 40 instead of -25.
    for (auto [bone, angle] : {std::pair{"Leg", 40.f}, std::pair{"Arm", -25.f}}) {
        BoneTrack t;
        t.bone = bone;
        t.rotations = {{0, AngleAxis(angle, Vec3::forward)}};
        c->tracks.push_back(t);
    }
    legs->states.push_back({"Kick", {{c, 0}}, ""});
    Transform* leg = GameObject::Create("Leg", model_->transform())->transform();
    animator_->SetController(legs);
    engine_.Step(kDt);
    EXPECT_NEAR(ArmAngle(leg), 40, 1e-3f);
    EXPECT_NEAR(ArmAngle(newArm), -25, 1e-3f);
    EXPECT_NEAR(ArmAngle(arm_), 10, 1e-3f);
}

TEST_F(AnimatorTest, TransitionsCrossFadeFromTheLastPose) {
    controller_->transitionDuration = 0.1f;
    animator_->SetController(controller_);
    engine_.Step(kDt);
    animator_->SetTrigger("Death");
    // Half the fade from 10 to 90 degrees gives 50. One step moves the arm by about 13 degrees, so
    // the tolerance of 0.5 catches a fade that is a single frame off.
    engine_.Run(3, kDt);  // 0.05 s of the 0.1 s fade
    EXPECT_NEAR(ArmAngle(arm_), 50, 0.5f);
    engine_.Run(6, kDt);
    EXPECT_NEAR(ArmAngle(arm_), 90, 1e-3f);
}

TEST(AnimationClipTest, TextRoundTripsAndBadClipsAreSkippedWithAWarning) {
    AnimationClip c;
    c.name = "Wave";
    c.length = 0.5f;
    c.loop = false;
    BoneTrack t;
    t.bone = "Wrist_L";
    t.rotations = {{0, Euler(0, 0, 10)}, {0.5f, Euler(0, 0, 80)}};
    t.positions = {{0, {0, 1, 0}}, {0.5f, {0, 0.8f, 0}}};
    c.tracks.push_back(t);
    const auto back = AnimationClip::Parse(AnimationClip::Write({c}), "memory");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, "Wave");
    EXPECT_FALSE(back[0].loop);
    ASSERT_EQ(back[0].tracks.size(), 1u);
    EXPECT_TRUE(
        Approximately(AnimationClip::SampleRotation(back[0].tracks[0], 0.5f), Euler(0, 0, 80)));
    // Halfway between the keys at 0 and 0.5 s, the height is midway between 1 and 0.8.
    EXPECT_TRUE(Approximately(AnimationClip::SamplePosition(back[0].tracks[0], 0.25f),
                              Vector3(0, 0.9f, 0)));

    LogCapture log;
    // A non-finite value, a zero length and a missing `end` each cost only their own clip; the
    // good one between them is still returned.
    const auto some = AnimationClip::Parse(
        "clip Bad 1 loop\ntrack A\nr 0 nan 0 0 0\nend\n"
        "clip Good 1 loop\ntrack A\nr 0 1 0 0 0\nend\n"
        "clip Zero 0 loop\nend\n"
        "clip Open 1 hold\ntrack A\n",
        "test.clip");
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].name, "Good");
    EXPECT_TRUE(log.Contains(LogType::Warning, "test.clip:3"));
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_TRUE(AnimationClip::Load("/nonexistent/none.clip").empty());
}

// Key lines read as a stream reads numbers: a word that only starts with a number leaves the rest
// as the next value, signs and bare points are fine, an overflow or a lone exponent is refused,
// words after the last value are ignored and tabs separate as spaces do.
TEST(AnimationClipTest, KeyNumbersReadAsAStreamReadsThem) {
    struct Case {
        const char* key;
        bool kept;
        float time;
        Vector3 position;
    };
    // In "1.5x" the time reads as 1.5 and "x" is then refused as the next value. 1e-40 is tiny but
    // fits a float and is kept, while 1e50 exceeds the float range.
    const Case cases[] = {
        {"p 1 2 3 4", true, 1, {2, 3, 4}},
        {"p +.5 -0 5. 1e-1", true, 0.5f, {0, 5, 0.1f}},
        {"p\t2\t1E+1  -2.5e0\t3 trailing words", true, 2, {10, -2.5f, 3}},
        {"p 1 2 3 4\r", true, 1, {2, 3, 4}},
        {"p 1 1e-40 0 0", true, 1, {1e-40f, 0, 0}},
        {"p 1.5x 1 2 3", false, 0, {}},
        {"p 1 2,0 3 4", false, 0, {}},
        {"p 1 2 3 4e", false, 0, {}},
        {"p 1 2 3 1e50", false, 0, {}},
        {"p 1 - 3 4", false, 0, {}},
        {"p 1 . 3 4", false, 0, {}},
        {"p 0x1 2 3 4", false, 0, {}},
        {"p 1 2 3", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        // The key is the third line of the text, which is where the warning must point. One bad
        // key drops the whole clip, not just the key.
        const auto clips = AnimationClip::Parse(
            std::string("clip A 2 loop\ntrack B\n") + c.key + "\nend\n", "keys.clip");
        if (!c.kept) {
            EXPECT_TRUE(clips.empty());
            EXPECT_TRUE(log.Contains(LogType::Warning, "keys.clip:3"));
            continue;
        }
        ASSERT_EQ(clips.size(), 1u);
        ASSERT_EQ(clips[0].tracks.size(), 1u);
        ASSERT_EQ(clips[0].tracks[0].positions.size(), 1u);
        EXPECT_EQ(clips[0].tracks[0].positions[0].time, c.time);
        EXPECT_EQ(clips[0].tracks[0].positions[0].value, c.position);
        EXPECT_EQ(log.Count(LogType::Warning), 0);
    }
}

}  // namespace
