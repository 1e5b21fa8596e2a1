// Work posted to the main thread: from other threads, in order, at the start of the next frame,
// and dropped once the engine is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

// Writes -1 from Update, which marks where the updates of a frame fall among the numbers written
// by posted functions. seen must be set before the first Step, as Update uses it unchecked.
class Updater : public Behaviour {
public:
    std::vector<int>* seen = nullptr;
    void Update() override { seen->push_back(-1); }
};

TEST(MainThreadQueueTest, PostedWorkRunsAtTheStartOfTheNextFrameInOrder) {
    Engine engine;
    std::vector<int> seen;
    GameObject::Create("u")->AddComponent<Updater>()->seen = &seen;
    engine.Post([&seen, &engine] {
        seen.push_back(1);
        engine.Post([&seen] { seen.push_back(3); });  // posted while running: the next frame
    });
    engine.Post([&seen] { seen.push_back(2); });
    EXPECT_TRUE(seen.empty());  // never inside Post
    engine.Step(0.016f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -1}));
    engine.Step(0.016f);
    // The nested post ran ahead of the second frame's Update.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -1, 3, -1}));
}

TEST(MainThreadQueueTest, WorkersPostFromTheirThreadsAndItAllRunsOnTheMainOne) {
    Engine engine;
    const auto mainId = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    int ran = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // Each worker holds a shared pointer to the queue and never touches the engine itself.
        workers.emplace_back([queue = engine.mainThreadQueue(), &ran, &offMain, mainId] {
            for (int i = 0; i < 250; ++i) {
                queue->Post([&ran, &offMain, mainId] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    // A plain int is enough as long as the posted functions all run on one thread,
                    // which offMain checks.
                    ++ran;
                });
            }
        });
    }
    // Joining before Step makes sure that all 4 x 250 posts are queued when the frame begins.
    for (auto& t : workers)
        t.join();
    engine.Step(0.016f);
    EXPECT_EQ(ran, 1000);
    EXPECT_EQ(offMain.load(), 0);
}

TEST(MainThreadQueueTest, AQueueKeptByAWorkerRefusesWorkOnceTheEngineIsGone) {
    std::shared_ptr<MainThreadQueue> queue;
    bool ran = false;
    {
        Engine engine;
        queue = engine.mainThreadQueue();
        queue->Post([&ran] { ran = true; });  // pending when the engine goes: dropped
    }
    EXPECT_TRUE(queue->closed());
    // After closing, Post reports the refusal by returning false and keeps nothing.
    EXPECT_FALSE(queue->Post([&ran] { ran = true; }));
    EXPECT_EQ(queue->pending(), 0u);
    EXPECT_FALSE(ran);
}

TEST(MainThreadQueueTest, AThrowingFunctionIsLoggedAndTheRestStillRun) {
    Engine engine;
    bool after = false;
    engine.Post([] { throw std::runtime_error("boom"); });
    engine.Post([&after] { after = true; });
    // The function throws during Step, not inside Post, so capturing from here is early enough.
    LogCapture log;
    engine.Step(0.016f);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains(LogType::Error, "boom"));
}

}  // namespace
}  // namespace engine
