#pragma once
// When outside services answer. A service never calls back inside the call that asked: it
// schedules the answer here, and the scheduler runs it at the start of a later frame (the
// engine's input phase), once the real clock has reached the answer's time. One scheduler per
// engine; it dies with the engine, dropping what is still pending.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/engine.h"

namespace platform {

class CallbackScheduler : public engine::EngineService {
public:
    explicit CallbackScheduler(engine::Engine& engine);

    // The current engine's scheduler; null without an engine.
    static CallbackScheduler* Current();

    // Runs `fn` in a later frame, no earlier than `realSeconds` of real time from now.
    void After(float realSeconds, std::function<void()> fn);
    void NextFrame(std::function<void()> fn) { After(0, std::move(fn)); }
    size_t pending() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        uint64_t tick;  // the tick during (or after) which it was scheduled
        uint64_t order;
        std::function<void()> fn;
    };
    void Tick();

    engine::Engine& engine_;
    std::vector<Pending> pending_;
    uint64_t tick_ = 0;
    uint64_t order_ = 0;
};

}  // namespace platform
