#include "engine/core/main_thread_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

bool MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return false;
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(fn));
    return true;
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        batch.swap(queue_);
    }
    for (auto& fn : batch) {
        // A posted function is game code at the edge of a thread: an exception from it must not
        // unwind through the frame loop.
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("A function posted to the main thread threw: ") + e.what());
        } catch (...) {
            Debug::LogError("A function posted to the main thread threw");
        }
    }
}

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;  // destroyed outside the lock
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
    }
}

bool MainThreadQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
