#pragma once
// Work handed to the main thread from any thread.
//
// Threading rule of the engine: everything that touches scene objects, components, transforms
// and Refs runs on the main thread. A worker thread (a web request, a file load, a platform
// callback) never reads or writes a scene object or a Ref; it finishes its own work on data it
// owns, then posts a function to the main-thread queue, which the engine runs at the start of the
// next frame, before the frame's input is read by game code. Ref counts are not atomic: copying a
// Ref on a worker thread is a data race even when the object is never touched.
//
// A worker keeps the queue alive through a shared pointer; once the engine is gone the queue is
// closed and Post drops the function (returns false) instead of running it against a dead scene.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Queues `fn` for the start of the next frame. Thread-safe. False when the queue is closed.
    bool Post(std::function<void()> fn);
    // Runs what was posted before this call, in posting order. Functions posted while they run
    // wait for the next call. Main thread only.
    void RunPending();
    // Drops everything pending and refuses later posts. Main thread only.
    void Close();
    bool closed() const;
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    bool closed_ = false;
};

}  // namespace engine
