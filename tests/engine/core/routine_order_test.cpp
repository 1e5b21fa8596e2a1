// The order in which the frame pass resumes routines, when timed waits, frame waits and
// conditions fall due in the same frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

class Host : public Behaviour {
public:
    Trace trace;
};

Routine EveryFrame(Host* h, std::string name) {
    for (;;) {
        co_await NextFrame();
        h->trace.push_back(name);
    }
}

Routine Every(Host* h, std::string name, float seconds) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        h->trace.push_back(name);
    }
}

Routine EveryRealtime(Host* h, std::string name, float seconds) {
    for (;;) {
        co_await WaitForSecondsRealtime(seconds);
        h->trace.push_back(name);
    }
}

Routine SetsAfter(Host* h, bool* flag, float seconds) {
    co_await WaitForSeconds(seconds);
    h->trace.push_back("set");
    *flag = true;
}

Routine UntilSet(Host* h, const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    h->trace.push_back("until@" + std::to_string(Time::frameCount()));
}

Routine Once(Host* h, std::string name, float seconds) {
    if (seconds > 0) {
        co_await WaitForSeconds(seconds);
    } else {
        co_await NextFrame();
    }
    h->trace.push_back(name);
}

// Each frame starts a routine that waits 0.2 s: it takes its place right after this one.
Routine Spawner(Host* h, int count) {
    for (int i = 0; i < count; ++i) {
        h->StartCoroutine(Once(h, "child" + std::to_string(i), 0.2f));
        co_await NextFrame();
    }
}

// Starts `count` routines in one step of the frame pass, alternately waiting a frame and a
// moment of game time.
Routine Burst(Host* h, int count) {
    co_await NextFrame();
    for (int i = 0; i < count; ++i)
        h->StartCoroutine(Once(h, std::to_string(i), i % 2 ? 0.f : 1e-9f));
    co_await NextFrame();
    h->trace.push_back("burst");
}

class RoutineOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetFixedDeltaTime(1.f);
    }
    // The names recorded in `frame` (1-based frames of 0.1 s), in resume order.
    Trace Frames(int frames) {
        Trace all;
        for (int f = 1; f <= frames; ++f) {
            host->trace.clear();
            engine.Step(0.1f);
            for (auto& s : host->trace)
                all.push_back(std::to_string(f) + ":" + s);
        }
        return all;
    }
    Engine engine;
    Host* host = nullptr;
};

TEST_F(RoutineOrderTest, ARoutineKeepsItsPlaceAcrossWaitsOfEveryKind) {
    // Started a, b, c, d: whenever several fall due in one frame they resume in that order,
    // however often each one re-waited in between.
    host->StartCoroutine(Every(host, "a", 0.2f));
    host->StartCoroutine(EveryFrame(host, "b"));
    host->StartCoroutine(EveryRealtime(host, "c", 0.3f));
    host->StartCoroutine(Every(host, "d", 0.1f));
    EXPECT_EQ(Frames(6), (Trace{"1:b", "1:d",                   //
                                "2:a", "2:b", "2:d",            //
                                "3:b", "3:c", "3:d",            //
                                "4:a", "4:b", "4:d",            //
                                "5:b", "5:d",                   //
                                "6:a", "6:b", "6:c", "6:d"}));  //
}

TEST_F(RoutineOrderTest, ARoutineStartedInThePassComesRightAfterItsStarter) {
    // Children start at frames 0, 1 and 2 and wait 0.2 s; "late" comes after the spawner and
    // falls due with the second child, which was started after it last waited.
    host->StartCoroutine(Spawner(host, 3));
    host->StartCoroutine(Every(host, "late", 0.3f));
    EXPECT_EQ(Frames(4), (Trace{"2:child0", "3:child1", "3:late", "4:child2"}));
}

TEST_F(RoutineOrderTest, AConditionSeesWhatAnEarlierTimedRoutineDidInTheSameFrame) {
    bool flag = false;
    host->StartCoroutine(SetsAfter(host, &flag, 0.3f));
    host->StartCoroutine(UntilSet(host, &flag));
    EXPECT_EQ(Frames(4), (Trace{"3:set", "3:until@3"}));
}

TEST_F(RoutineOrderTest, ManyRoutinesStartedInOneStepResumeInStartOrder) {
    // Enough routines filed between two neighbours to use up the room between their places.
    constexpr int kCount = 140000;
    host->StartCoroutine(Burst(host, kCount));
    host->StartCoroutine(EveryFrame(host, "after"));
    engine.Step(0.1f);  // the burst, in the pass before "after"
    host->trace.clear();
    engine.Step(0.1f);
    ASSERT_EQ(host->trace.size(), static_cast<size_t>(kCount) + 2);
    int misplaced = 0;
    for (int i = 0; i < kCount; ++i)
        misplaced += host->trace[static_cast<size_t>(i)] != std::to_string(i);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(host->trace[kCount], "burst");
    EXPECT_EQ(host->trace[kCount + 1], "after");
    EXPECT_EQ(engine.routines().waitingCount(), 1u);
}

}  // namespace
}  // namespace engine
