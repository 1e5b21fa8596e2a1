// Delayed execution, polling, delayed switches and the shared wait cache.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/time_extensions.h"

namespace tarnwick {
namespace {

using namespace engine;
using MB = MonoBehaviourExtensions;

// An empty component that gives the delayed routines something to run on.
class Owner : public Behaviour {};

class TimingHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = GameObject::Create("owner")->AddComponent<Owner>();
        Time::SetFixedDeltaTime(1.0f);
    }
    Engine engine;
    Owner* owner = nullptr;
};

TEST_F(TimingHelpersTest, DelayOfZeroRunsInTheNextFrameNotInsideTheCall) {
    int calls = 0;
    // Even without a delay the action waits for a frame, so a caller can finish its own work
    // first.
    MB::DelayExecute(owner, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    engine.Step(0.016f);
    EXPECT_EQ(calls, 1);
    engine.Run(3, 0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingHelpersTest, SafeDelayExecuteReplacesThePendingAction) {
    Coroutine handle;
    std::vector<std::pair<char, float>> ran;
    MB::SafeDelayExecute(owner, handle, 1, [&] { ran.push_back({'f', Time::time()}); });
    engine.Run(2, 0.25f);  // t = 0.5
    // The first action was due at t = 1 and is dropped at t = 0.5. The new one counts its full
    // second from here and runs at 1.5. The run goes on to 2.5, so a leftover first action would
    // show up.
    MB::SafeDelayExecute(owner, handle, 1, [&] { ran.push_back({'g', Time::time()}); });
    engine.Run(8, 0.25f);  // t = 2.5
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, 'g');
    EXPECT_FLOAT_EQ(ran[0].second, 1.5f);
    EXPECT_TRUE(handle);  // the handle keeps the ended routine; stopping it is harmless
    // Stopping also empties the handle, unlike the routine's own end.
    MB::SafeStopCoroutine(owner, handle);
    EXPECT_FALSE(handle);
}

TEST_F(TimingHelpersTest, DeactivatingTheOwnerDropsTheDelayedAction) {
    int calls = 0;
    MB::DelayExecute(owner, 0.5f, [&] { ++calls; });
    engine.Run(2, 0.1f);
    // Deactivation ends the waiting routine 0.2 s into its half second. Switching the owner on
    // again does not bring it back.
    owner->gameObject()->SetActive(false);
    owner->gameObject()->SetActive(true);
    engine.Run(10, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimingHelpersTest, DelayedActionsFollowTheirClock) {
    int game = 0, real = 0;
    MB::DelayExecute(owner, 0.5f, [&] { ++game; });
    MB::DelayExecute(
        owner, 0.5f, [&] { ++real; }, true);
    // With game time stopped, one second of frames completes only the wait on the real clock.
    Time::SetTimeScale(0);
    engine.Run(10, 0.1f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    MB::DelayExecute(owner, 0.5f, {});  // no action: waits and ends quietly
    Time::SetTimeScale(1);
    engine.Run(10, 0.1f);
    EXPECT_EQ(game, 1);
    // The finished waits, including the one without an action, must leave no routine behind on the
    // owner.
    EXPECT_EQ(owner->runningRoutineCount(), 0);
}

TEST_F(TimingHelpersTest, SafeExecuteRunsAtOnceWhenTheConditionAlreadyHolds) {
    int calls = 0;
    MB::SafeExecute(
        owner, [&] { ++calls; }, [] { return true; });
    // No frame has run, so the action was called inside SafeExecute itself.
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingHelpersTest, SafeExecuteEvaluatesTwiceBeforeTheFirstWaitThenOncePerFrame) {
    int checks = 0, calls = 0;
    bool ready = false;
    MB::SafeExecute(
        owner, [&] { ++calls; },
        [&] {
            ++checks;
            return ready;
        });
    // One check decides whether to run at once, and a second is made as the polling routine
    // starts, before its first wait. Three frames then add three checks, which gives 5.
    EXPECT_EQ(checks, 2);
    engine.Run(3, 0.1f);
    EXPECT_EQ(checks, 5);
    ready = true;  // seen by the check of the next frame, acted on one frame later
    // This frame's check sees the condition hold, but the routine still waits once more before it
    // acts.
    engine.Step(0.1f);
    EXPECT_EQ(calls, 0);
    engine.Step(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingHelpersTest, SafeExecuteWithoutTimeOutPollsUntilTheOwnerEnds) {
    int checks = 0;
    MB::SafeExecute(
        owner, [] {},
        [&] {
            ++checks;
            return false;
        });
    engine.Run(100, 1.0f);
    // Two checks at the start and one for each of the 100 frames.
    EXPECT_EQ(checks, 102);
    // Destruction is carried out at the end of the next frame, so that frame still polls once: 102
    // becomes 103.
    Object::Destroy(owner->gameObject());
    engine.Run(3, 1.0f);
    EXPECT_EQ(checks, 103);  // the last frame's poll, then gone
}

TEST_F(TimingHelpersTest, SafeExecuteTimesOutOnceAfterMoreThanItsRealTime) {
    int calls = 0, timeouts = 0;
    int timeoutFrame = -1;
    MB::SafeExecute(
        owner, [&] { ++calls; }, [] { return false; },
        [&] {
            ++timeouts;
            timeoutFrame = Time::frameCount();
        },
        2.0f);
    Time::SetTimeScale(0);  // the time-out counts real time
    // Runs 5 s of real time, well past the limit, to show that the time-out also ends the polling
    // and is not reported again.
    engine.Run(20, 0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(timeoutFrame, 9);  // 2.0 s after 8 frames is not more than 2 s; 2.25 s is
}

TEST_F(TimingHelpersTest, SafeExecuteWithoutActionOrConditionIsRefused) {
    LogCapture log;
    MB::SafeExecute(owner, {}, [] { return true; });
    MB::SafeExecute(owner, [] {}, {});
    // Each call lacks one of the two parts, logs one error and starts no routine.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_EQ(owner->runningRoutineCount(), 0);
}

TEST_F(TimingHelpersTest, HandleActiveSwitchesNowOrAfterTheDelay) {
    GameObject* obj = GameObject::Create("obj");
    MB::HandleActive(owner, obj, false);
    EXPECT_FALSE(obj->activeSelf());
    Time::SetTimeScale(0);
    MB::HandleActive(owner, obj, true, 0.3f, true);
    // 0.2 s of the 0.3 s have passed after these two frames, and the third one completes the
    // delay. Game time is stopped, so the last argument is what lets it pass.
    engine.Run(2, 0.1f);
    EXPECT_FALSE(obj->activeSelf());
    engine.Step(0.1f);
    EXPECT_TRUE(obj->activeSelf());
    // An object destroyed before the delay ends is left alone.
    GameObject* gone = GameObject::Create("gone");
    MB::HandleActive(owner, gone, false, 0.2f, true);
    Object::Destroy(gone);
    engine.Run(5, 0.1f);
}

TEST_F(TimingHelpersTest, RoutineOnAnInactiveOwnerNeverRuns) {
    int calls = 0;
    owner->gameObject()->SetActive(false);
    LogCapture log;
    // A routine cannot start on an inactive owner: the call logs an error and the action is lost,
    // even though the owner is switched on before the next frame. The handle of the second call
    // stays empty.
    MB::DelayExecute(owner, 0, [&] { ++calls; });
    Coroutine h;
    MB::SafeDelayExecute(owner, h, 0, [&] { ++calls; });
    owner->gameObject()->SetActive(true);
    engine.Run(3, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(TimeExtensionsTest, WaitsAreCachedPerDurationAndClock) {
    // The functions return references, so equal addresses mean that the same cached object was
    // handed out.
    EXPECT_EQ(&TimeExtensions::WaitForSeconds(0.1f), &TimeExtensions::WaitForSeconds(0.1f));
    EXPECT_NE(static_cast<const void*>(&TimeExtensions::WaitForSeconds(0.1f)),
              static_cast<const void*>(&TimeExtensions::WaitForSecondsRealtime(0.1f)));
    // The two literals are neighbouring float values; durations are told apart exactly, without a
    // tolerance.
    EXPECT_NE(&TimeExtensions::WaitForSeconds(0.1f), &TimeExtensions::WaitForSeconds(0.10000001f));
    EXPECT_EQ(&TimeExtensions::WaitForSeconds(0.0f), &TimeExtensions::WaitForSeconds(-0.0f));
    // NaN does not compare equal to itself, so a lookup by plain equality would add a new entry at
    // every call.
    EXPECT_EQ(&TimeExtensions::WaitForSecondsRealtime(NAN),
              &TimeExtensions::WaitForSecondsRealtime(NAN));
    EXPECT_EQ(&TimeExtensions::WaitForEndOfFrame(), &TimeExtensions::WaitForEndOfFrame());
    EXPECT_EQ(&TimeExtensions::WaitForFixedUpdate(), &TimeExtensions::WaitForFixedUpdate());
    EXPECT_FLOAT_EQ(TimeExtensions::WaitForSeconds(0.75f).seconds(), 0.75f);
}

class SharedWaiter : public Behaviour {
public:
    std::vector<int> resumedAt;
};

// Notes the frame in which its wait ended.
Routine WaitHalf(SharedWaiter* w) {
    co_await TimeExtensions::WaitForSeconds(0.5f);
    w->resumedAt.push_back(Time::frameCount());
}

TEST(TimeExtensionsTest, TwoRoutinesOnTheSameCachedWaitResumeAfterTheirOwnHalfSecond) {
    Engine engine;
    auto* w = GameObject::Create("w")->AddComponent<SharedWaiter>();
    w->StartCoroutine(WaitHalf(w));
    engine.Run(3, 0.1f);
    w->StartCoroutine(WaitHalf(w));
    engine.Run(10, 0.1f);
    // The routines start three frames apart and share one wait object. Each needs five frames of
    // 0.1 s, giving 5 and 3 + 5 = 8, so the progress of a wait must belong to the routine and not
    // to the cached object.
    EXPECT_EQ(w->resumedAt, (std::vector<int>{5, 8}));
}

}  // namespace
}  // namespace tarnwick
