/*
 * Plays camera sequences on a small rig and checks the height they reach, when they end and how
 * often they report it. Each test fills the step list, starts the sequence on the rig and advances
 * the engine by whole frames. The sequence lives on an object of its own, apart from the rig it
 * moves, and its timing follows game time.
 */
#include "fight/level/chasing_camera_unit_sequence.h"

#include <gtest/gtest.h>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using engine::GameObject;
using fight::ChasingCameraUnitSequence;
using tarnwick::ChasingCameraUnit;

class CameraSequenceTest : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so 64 frames add up to one second without rounding error.
    static constexpr float kDt = 1.f / 64.f;

    void SetUp() override {
        GameObject* rig = GameObject::Create("Rig");
        GameObject* pivot = GameObject::Create("Pivot", rig->transform());
        GameObject::Create("Camera", pivot->transform());
        rig_ = rig->AddComponent<ChasingCameraUnit>();
        sequence_ = GameObject::Create("Sequence")->AddComponent<ChasingCameraUnitSequence>();
    }

    fight::ChasingCameraUnitSequenceInfo Step(float time, float height) {
        fight::ChasingCameraUnitSequenceInfo s;
        s.Time = time;
        s.ValueInfo.Height = height;
        return s;
    }

    // Declared before the backend, which takes a reference to it, so it is built first and
    // destroyed last.
    engine::Engine engine_;
    engine::HeadlessBackend backend_{engine_};
    ChasingCameraUnit* rig_ = nullptr;
    ChasingCameraUnitSequence* sequence_ = nullptr;
};

TEST_F(CameraSequenceTest, AnEmptySequenceLogsAndEndsAtOnce) {
    engine::LogCapture log;
    int ends = 0;
    // No frame runs before the check, so the end callback must fire inside the call.
    sequence_->PlaySequence(rig_, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Contains("Sequence is empty"));
    EXPECT_EQ(sequence_->GetTotalTime(), 0.f);
    sequence_->PlaySequence(rig_);  // no end callback: nothing to call
}

TEST_F(CameraSequenceTest, StepsBlendOneAfterTheOtherAndEndAfterTheirTotal) {
    sequence_->sequenceInfos = {Step(0.5f, 3), Step(1, 4), Step(1.5f, 5)};
    EXPECT_FLOAT_EQ(sequence_->GetTotalTime(), 3.f);
    float endAt = -1;
    const float start = engine::Time::time();
    sequence_->PlaySequence(rig_, [&] { endAt = engine::Time::time() - start; });
    // Each step starts a new blend towards its height; the last one lands on 5.
    engine_.Run(64, kDt);
    // After 1 s the first step, 0.5 s long, is over and the second is halfway through its 1 s
    // blend from 3 to 4.
    EXPECT_GT(rig_->height, 3.f);
    EXPECT_LT(rig_->height, 4.f);
    // Still the initial -1: the end has not been reported.
    EXPECT_LT(endAt, 0.f);
    // 194 frames in all, about 3.03 s, just past the total of 3 s.
    engine_.Run(2 * 64 + 2, kDt);
    EXPECT_NEAR(endAt, 3.f, 2 * kDt);
    EXPECT_FLOAT_EQ(rig_->height, 5.f);
}

TEST_F(CameraSequenceTest, SlowMotionStretchesTheMoveAndOtherOwnersCannotStopIt) {
    sequence_->sequenceInfos = {Step(0.5f, 3), Step(0.5f, 4)};
    engine::Time::SetTimeScale(0.5f);
    bool ended = false;
    sequence_->PlaySequence(rig_, [&] { ended = true; });
    // The level controller stopping its own routines does not reach the sequence's object.
    rig_->StopAllCoroutines();
    engine_.Run(64 + 32, kDt);  // 1.5 s real = 0.75 s of game time
    EXPECT_FALSE(ended);
    // The steps total 1 s of game time, which is 2 s or 128 frames at half speed. With these the
    // count is 130.
    engine_.Run(32 + 2, kDt);
    EXPECT_TRUE(ended);
}

TEST_F(CameraSequenceTest, AZeroStepMovesOnAtTheNextFrame) {
    sequence_->sequenceInfos = {Step(0, 3), Step(1, 4)};
    sequence_->PlaySequence(rig_);
    // The routine must be running right after the call, even though the first step takes no time.
    EXPECT_EQ(rig_->changeValueRoutine().running(), true);
    engine_.Run(1, kDt);
    // The second step's blend (towards 4 over 1 s) now runs.
    engine_.Run(64, kDt);
    EXPECT_FLOAT_EQ(rig_->height, 4.f);
}

}  // namespace
