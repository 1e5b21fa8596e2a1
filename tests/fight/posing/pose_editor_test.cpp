// The pose recorder: a recorded pose applied at once round-trips, the animated form's timing and
// its one callback, the feet's end rotation, and poses that do not fit the fighter.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "fight/posing/pose_editor.h"
#include "tests/fight/fighter/test_actor.h"

namespace {

using namespace engine;
using fight::PoseEditor;
using fixture::MakePosedFighter;

// Sixty frames a second, so 0.1 seconds is 6 frames and 0.2 seconds is 12.
constexpr float kDt = 1.f / 60.f;

// Without a parent the recorder stands alone and must be given a fighter; placed under a fighter,
// it can find that one itself.
PoseEditor* MakeRecorder(const char* name = "Recorder", Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<PoseEditor>();
}

TEST(PoseEditorTest, ARecordedPoseAppliedAtOnceToAnotherFighterRecordsTheSame) {
    Engine engine;
    auto a = MakePosedFighter("A");
    auto b = MakePosedFighter("B", 8, {3, 0, 0}, 270);
    // The second fighter's targets are cleared first, so a match afterwards can only come from the
    // applied pose.
    for (auto* t : b.target)
        t->SetLocalPosition({0, 0, 0});
    PoseEditor* recorder = MakeRecorder();
    recorder->RecordPose(a.actor);
    // The body comes first and the targets follow: entry i + 1 belongs to target i, which makes 9
    // entries for 8 targets.
    ASSERT_EQ(recorder->positions.size(), 9u);
    EXPECT_EQ(recorder->positions[0], a.body->localPosition());
    EXPECT_EQ(recorder->positions[8], a.target[7]->localPosition());

    int called = 0;
    recorder->ApplyPose(b.actor, false, 0, [&] { ++called; });
    // A pose applied at once has already called back when ApplyPose returns.
    EXPECT_EQ(called, 1);
    PoseEditor* second = MakeRecorder("Second");
    second->RecordPose(b.actor);
    ASSERT_EQ(second->positions.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_LT(Distance(second->positions[i], recorder->positions[i]), 1e-6f) << i;
    // Stored in each fighter's frame: the two mirror about their own x in the world.
    for (int i = 0; i < 8; ++i) {
        // The fighters face opposite ways, so equal local positions give offsets from each root
        // that are equal in size and opposite in sign.
        const float da = a.target[i]->position().x - a.actor->transform()->position().x;
        const float db = b.target[i]->position().x - b.actor->transform()->position().x;
        EXPECT_NEAR(da, -db, 1e-5f);
    }
}

TEST(PoseEditorTest, AnAnimatedPoseStartsAtTheStartReachesHalfwayAndEndsOnTimeWithOneCallback) {
    Engine engine;
    auto f = MakePosedFighter("F");
    PoseEditor* recorder = MakeRecorder();
    recorder->positions.assign(9, Vector3(0, 2, 0));
    const Vector3 start = f.target[0]->localPosition();
    const Vector3 bodyStart = f.body->localPosition();
    int called = 0;
    recorder->ApplyPose(f.actor, true, 0.2f, [&] { ++called; });
    EXPECT_EQ(f.target[0]->localPosition(), start);  // t = 0 in the call
    // Six frames are half of the 0.2 seconds, and the expected place is exactly halfway, so the
    // movement is linear in time.
    engine.Run(6, kDt);                              // elapsed 0.1
    EXPECT_LT(Distance(f.target[0]->localPosition(), Lerp(start, Vector3(0, 2, 0), 0.5f)), 1e-4f);
    EXPECT_LT(Distance(f.body->localPosition(), Lerp(bodyStart, Vector3(0, 2, 0), 0.5f)), 1e-4f);
    EXPECT_EQ(called, 0);
    // The first frame with 0.2 s gone: the stored pose exactly, the callback once.
    int frames = 0;
    // The bound of 20 frames ends the loop if the callback does not come. Six frames are already
    // gone, so the twelfth overall must be the sixth counted here.
    while (called == 0 && frames < 20) {
        engine.Step(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    for (auto* t : f.target)
        EXPECT_EQ(t->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(f.body->localPosition(), Vector3(0, 2, 0));
    // Further frames show that the finished animation does not call back again.
    engine.Run(10, kDt);
    EXPECT_EQ(called, 1);

    // A time of 0 finishes inside the call.
    recorder->ApplyPose(f.actor, true, 0, [&] { ++called; });
    EXPECT_EQ(called, 2);
}

TEST(PoseEditorTest, TheAnimatedFormMovesOnlyTheFirstEightTargets) {
    Engine engine;
    auto f = MakePosedFighter("F", 10);
    PoseEditor* recorder = MakeRecorder();
    // Ten targets and the body need 11 entries, so the pose fits and the limit of eight comes from
    // the animated form alone.
    recorder->positions.assign(11, Vector3(5, 5, 5));
    const Vector3 ninth = f.target[8]->localPosition();
    recorder->ApplyPose(f.actor, true, 0.1f);
    // Ten frames are about 0.17 seconds, enough for the 0.1 second animation to end.
    engine.Run(10, kDt);
    EXPECT_EQ(f.target[7]->localPosition(), Vector3(5, 5, 5));
    EXPECT_EQ(f.target[8]->localPosition(), ninth);
    // Applied at once, the same pose moves the ninth target as well.
    recorder->ApplyPose(f.actor, false, 0);
    EXPECT_EQ(f.target[8]->localPosition(), Vector3(5, 5, 5));
}

TEST(PoseEditorTest, FootRotationSwitchesTheFootChainsEndRotation) {
    Engine engine;
    auto f = MakePosedFighter("F");
    PoseEditor* recorder = MakeRecorder();
    recorder->RecordPose(f.actor);
    for (bool keep : {true, false}) {
        recorder->footRotation = keep;
        recorder->ApplyPose(f.actor, false, 0);
        // The flag is inverted: with footRotation on, the chain's endRotation is off, and the
        // other way round.
        EXPECT_EQ(f.footChain[0]->endRotation, !keep);
        EXPECT_EQ(f.footChain[1]->endRotation, !keep);
    }
    // Feet without chains are skipped.
    f.actor->footLeftControl.PartIK = nullptr;
    recorder->ApplyPose(f.actor, false, 0);
}

// The first entry goes to the body, and the rest to as many targets as both sides have. Four
// entries move the body and 3 targets; 9 entries on 5 targets move the body and all 5; entries to
// spare are ignored. An empty pose moves nothing, not even the body.
TEST(PoseEditorTest, APoseThatDoesNotFitAppliesTheCommonEntriesWarnsAndStillCallsBack) {
    struct Case {
        const char* name;
        size_t entries;
        int targets;
        bool bodyMoves;
        int targetsMoved;
    };
    const Case cases[] = {
        {"short pose", 4, 8, true, 3},
        {"long pose", 12, 8, true, 8},
        {"empty pose", 0, 8, false, 0},
        {"fewer targets", 9, 5, true, 5},
    };
    for (const Case& c : cases) {
        for (bool animated : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (animated ? " animated" : " at once"));
            Engine engine;
            auto f = MakePosedFighter("F", c.targets);
            PoseEditor* recorder = MakeRecorder();
            recorder->positions.assign(c.entries, Vector3(7, 7, 7));
            const Vector3 body = f.body->localPosition();
            LogCapture log;
            int called = 0;
            recorder->ApplyPose(f.actor, animated, 0.05f, [&] { ++called; });
            // Five frames are about 0.08 seconds, past the 0.05 the animated form takes. The
            // warning must still appear once, not once per frame.
            engine.Run(5, kDt);
            EXPECT_EQ(called, 1);
            EXPECT_EQ(log.Count(LogType::Warning), 1);
            EXPECT_EQ(f.body->localPosition() == Vector3(7, 7, 7), c.bodyMoves);
            if (!c.bodyMoves) {
                EXPECT_EQ(f.body->localPosition(), body);
            }
            int moved = 0;
            for (auto* t : f.target)
                moved += t->localPosition() == Vector3(7, 7, 7);
            EXPECT_EQ(moved, c.targetsMoved);
        }
    }
}

TEST(PoseEditorTest, WithoutAFighterAboveTheRecorderNothingHappensButALogLine) {
    Engine engine;
    auto f = MakePosedFighter("F");
    PoseEditor* lone = MakeRecorder("StageRecorder");
    lone->positions.assign(9, Vector3(1, 1, 1));
    LogCapture log;
    int called = 0;
    lone->ApplyPose(nullptr, false, 0, [&] { ++called; });
    lone->RecordPose(nullptr);
    // Unlike a pose that does not fit, a missing fighter means the callback is not run, so a
    // caller must not count on it to continue.
    EXPECT_EQ(called, 0);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    // The failed recording leaves the stored pose as it was.
    EXPECT_EQ(lone->positions.size(), 9u);
    // A fighter elsewhere in the scene is not picked up; the search covers only what is above the
    // recorder.
    EXPECT_NE(f.target[0]->localPosition(), Vector3(1, 1, 1));

    // A recorder under the fighter finds it.
    PoseEditor* own = MakeRecorder("Own", f.actor->transform());
    own->RecordPose(nullptr);
    EXPECT_EQ(own->positions.size(), 9u);
}

}  // namespace
