// Routines: where they run in the frame, how they wait, stop and replace themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

// Callbacks and routines write to the same trace, so their order within a frame can be compared
// directly.
class Host : public Behaviour {
public:
    std::vector<std::string> trace;
    // Set by the tests from the result of StartCoroutine, so it is not yet filled in while a
    // routine runs its first step.
    Coroutine handle;
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    void FixedUpdate() override { trace.push_back("FixedUpdate"); }
};

// The name is taken by value: the coroutine keeps its own copy, which survives the caller's
// temporary across the waits.
Routine Steps(Host* h, std::string name) {
    h->trace.push_back(name + ":1");
    co_await NextFrame();
    h->trace.push_back(name + ":2");
    co_await NextFrame();
    h->trace.push_back(name + ":3");
}

Routine AtEndOfFrame(Host* h) {
    co_await WaitForEndOfFrame();
    h->trace.push_back("eof");
    co_await WaitForFixedUpdate();
    h->trace.push_back("fixed-wait");
}

// Only the pointer is copied into the routine, so the caller's wait must outlive its use here. The
// recorded frame number shows when the wait ended.
Routine Timed(Host* h, std::string name, const WaitForSeconds* wait) {
    co_await *wait;
    h->trace.push_back(name + "@" + std::to_string(Time::frameCount()));
}

Routine RealTimed(Host* h, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    h->trace.push_back("real@" + std::to_string(Time::frameCount()));
}

Routine StopsItself(Host* h) {
    co_await NextFrame();  // the handle is stored once the first step has returned
    h->trace.push_back("before");
    h->StopCoroutine(h->handle);
    h->trace.push_back("after-stop");  // the current step runs to its wait
    co_await NextFrame();
    h->trace.push_back("never");
}

Routine Replacement(Host* h) {
    h->trace.push_back("replacement");
    co_await NextFrame();
    h->trace.push_back("replacement:2");
}

// The order matters: the stop has to come before the handle is overwritten, or it would hit the
// replacement instead of this routine.
Routine ReplacesItself(Host* h) {
    co_await NextFrame();
    h->trace.push_back("old");
    h->StopCoroutine(h->handle);
    h->handle = h->StartCoroutine(Replacement(h));
    co_await NextFrame();
    h->trace.push_back("old:never");
}

Routine Inner(Host* h) {
    h->trace.push_back("inner:1");
    co_await NextFrame();
    h->trace.push_back("inner:2");
}

Routine Outer(Host* h) {
    h->trace.push_back("outer:1");
    co_await Inner(h);
    h->trace.push_back("outer:2");
}

// The condition reads the flag through the pointer at each poll, so the flag must live as long as
// the routine waits.
Routine Until(Host* h, const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    h->trace.push_back("until@" + std::to_string(Time::frameCount()));
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = GameObject::Create("host")->AddComponent<Host>();
        // With frames of 0.05 s, the first frame has no physics step and the second has one.
        Time::SetFixedDeltaTime(0.1f);
    }
    Engine engine;
    Host* host = nullptr;
};

using Trace = std::vector<std::string>;

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrameAfterUpdate) {
    host->StartCoroutine(Steps(host, "r"));
    EXPECT_EQ(host->trace, (Trace{"r:1"}));
    host->trace.clear();
    engine.Step(0.05f);
    EXPECT_EQ(host->trace, (Trace{"Update", "r:2", "LateUpdate"}));
    host->trace.clear();
    engine.Step(0.05f);
    EXPECT_EQ(host->trace, (Trace{"FixedUpdate", "Update", "r:3", "LateUpdate"}));
    EXPECT_EQ(host->runningRoutineCount(), 0);
}

// The second wait begins at the end of frame 1, so it resumes in frame 2, after FixedUpdate and
// before Update.
TEST_F(RoutineTest, EndOfFrameAndPhysicsWaitsResumeAtTheirPlace) {
    host->StartCoroutine(AtEndOfFrame(host));
    engine.Step(0.05f);  // no physics step in this frame
    EXPECT_EQ(host->trace, (Trace{"Update", "LateUpdate", "eof"}));
    host->trace.clear();
    engine.Step(0.05f);
    EXPECT_EQ(host->trace, (Trace{"FixedUpdate", "fixed-wait", "Update", "LateUpdate"}));
}

// Routine a starts at 0 and is due at 0.5 s, frame 5; b starts at 0.2 s and is due at 0.7 s, frame
// 7. A start time kept in the shared wait would mix the two up.
TEST_F(RoutineTest, RoutinesSharingOneWaitEachMeasureTheirOwnInterval) {
    WaitForSeconds half(0.5f);
    host->StartCoroutine(Timed(host, "a", &half));  // frame 0, t = 0
    engine.Run(2, 0.1f);                            // t = 0.2
    host->StartCoroutine(Timed(host, "b", &half));
    host->trace.clear();
    engine.Run(8, 0.1f);  // t = 1.0
    Trace got;
    for (auto& s : host->trace) {
        // The callback names begin with capitals, so the first letter is enough to pick out the
        // routines.
        if (s[0] == 'a' || s[0] == 'b') got.push_back(s);
    }
    EXPECT_EQ(got, (Trace{"a@5", "b@7"}));
}

// With the scale at zero, frames still count and Update still runs, but game time and physics
// stand still. The real wait ends after 10 frames of 0.1 s. The game wait gets its whole second
// only from frames 21 to 30, hence game@30.
TEST_F(RoutineTest, GameTimeStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
    WaitForSeconds one(1.0f);
    host->StartCoroutine(Timed(host, "game", &one));
    host->StartCoroutine(RealTimed(host, 1.0f));
    Time::SetTimeScale(0);
    engine.Run(20, 0.1f);
    Trace got;
    for (auto& s : host->trace) {
        if (s.find('@') != std::string::npos) got.push_back(s);
    }
    EXPECT_EQ(got, (Trace{"real@10"}));
    EXPECT_EQ(std::count(host->trace.begin(), host->trace.end(), "Update"), 20);
    EXPECT_EQ(std::count(host->trace.begin(), host->trace.end(), "FixedUpdate"), 0);
    Time::SetTimeScale(1);
    engine.Run(10, 0.1f);
    EXPECT_EQ(host->trace.back().substr(0, 5), "LateU");
    EXPECT_NE(std::find(host->trace.begin(), host->trace.end(), "game@30"), host->trace.end());
}

TEST_F(RoutineTest, ARoutineMayStopOrReplaceItselfInsideItsOwnStep) {
    // Less than a second passes in this test, so no FixedUpdate entry shifts the trace positions
    // checked below.
    Time::SetFixedDeltaTime(1.0f);
    host->handle = host->StartCoroutine(StopsItself(host));
    engine.Step(0.05f);
    EXPECT_FALSE(host->handle.running());
    engine.Run(3, 0.05f);
    EXPECT_EQ(std::count(host->trace.begin(), host->trace.end(), "never"), 0);
    EXPECT_EQ(host->trace[1], "before");
    EXPECT_EQ(host->trace[2], "after-stop");
    host->trace.clear();

    host->handle = host->StartCoroutine(ReplacesItself(host));
    EXPECT_TRUE(host->handle.running());
    engine.Step(0.05f);
    // The replacement's first step runs inside StartCoroutine, so it lands between the old
    // routine's entry and LateUpdate, and its second step waits for the next frame.
    EXPECT_EQ(host->trace, (Trace{"Update", "old", "replacement", "LateUpdate"}));
    host->trace.clear();
    engine.Step(0.05f);
    EXPECT_EQ(host->trace, (Trace{"Update", "replacement:2", "LateUpdate"}));
    host->StopCoroutine(host->handle);  // stopping an ended routine is harmless
    host->StopCoroutine(Coroutine());
}

// The routine is waiting to record r:3 when the object is deactivated. Activating the object again
// does not bring it back, so r:3 must be missing even after three more frames.
TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    host->StartCoroutine(Steps(host, "r"));
    host->SetEnabled(false);
    engine.Step(0.05f);
    EXPECT_EQ(host->trace, (Trace{"r:1", "r:2"}));  // no Update while disabled, the routine goes on
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->runningRoutineCount(), 0);
    host->gameObject()->SetActive(true);
    engine.Run(3, 0.05f);
    EXPECT_EQ(std::count(host->trace.begin(), host->trace.end(), "r:3"), 0);
}

TEST_F(RoutineTest, StartOnAnInactiveOwnerIsRefusedAndLogged) {
    host->gameObject()->SetActive(false);
    // Must exist before the start, so that it is there when the error is logged.
    LogCapture log;
    Coroutine c = host->StartCoroutine(Steps(host, "r"));
    EXPECT_FALSE(c);
    // The first step would have recorded r:1, so an empty trace shows that the body did not run at
    // all.
    EXPECT_TRUE(host->trace.empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "couldn't be started"));
}

// The end of the inner routine costs no extra frame: inner:2 and outer:2 fall in the same pass,
// before LateUpdate.
TEST_F(RoutineTest, AwaitingARoutineContinuesRightAfterItEnds) {
    host->StartCoroutine(Outer(host));
    EXPECT_EQ(host->trace, (Trace{"outer:1", "inner:1"}));
    host->trace.clear();
    engine.Step(0.05f);
    EXPECT_EQ(host->trace, (Trace{"Update", "inner:2", "outer:2", "LateUpdate"}));
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
    bool flag = false;
    host->StartCoroutine(Until(host, &flag));
    engine.Run(3, 0.05f);
    // Set between frames 3 and 4, so the poll in frame 4 is the first to see it.
    flag = true;
    engine.Run(2, 0.05f);
    EXPECT_NE(std::find(host->trace.begin(), host->trace.end(), "until@4"), host->trace.end());
}

// Records into a vector owned by the test rather than the host's trace, because the host is
// destroyed before the result is read.
Routine RecordsAfter(std::vector<std::string>* trace, const WaitForSeconds* wait) {
    co_await *wait;
    trace->push_back("resumed");
}

TEST_F(RoutineTest, DestroyingTheOwnerDropsItsRoutines) {
    // The wait outlasts the frame of the destruction: only the destruction can end the routine.
    WaitForSeconds w(0.3f);
    std::vector<std::string> trace;
    Coroutine c = host->StartCoroutine(RecordsAfter(&trace, &w));
    engine.Step(0.1f);
    // Called after frame 1, at 0.1 s. The object goes at the end of frame 2, at 0.2 s, while the
    // wait would have ended in frame 3.
    Object::Destroy(host->gameObject());
    EXPECT_TRUE(c.running());  // until the end of the frame
    engine.Step(0.1f);
    // The handle is still queried after its owner is gone, so it must not depend on the host being
    // alive.
    EXPECT_FALSE(c.running());
    engine.Run(5, 0.1f);  // well past the wait
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace engine
