/*
 * Keeps callbacks with due times on the engine's unscaled clock; After adds them, and Tick, run in
 * the Input phase, calls those that are due in time order.
 */
#include "platform/outside/callback_scheduler.h"

#include <algorithm>
#include <cmath>

namespace platform {

CallbackScheduler::CallbackScheduler(engine::Engine& engine) : engine_(engine) {
    // The scheduler lives as long as the engine, so the handler never outlives it.
    engine_.AddPhaseHandler(
        engine::FramePhase::Input, [this](float) { Tick(); }, -100);
}

CallbackScheduler* CallbackScheduler::Current() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetOrAddService<CallbackScheduler>(*e) : nullptr;
}

void CallbackScheduler::After(float realSeconds, std::function<void()> fn) {
    if (!fn) return;
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    pending_.push_back({engine_.time().unscaledTime + realSeconds, tick_, order_++, std::move(fn)});
}

void CallbackScheduler::Tick() {
    ++tick_;
    const double now = engine_.time().unscaledTime + 1e-9;
    // Due entries leave pending_ before the first one runs, because a callback may call After and
    // grow that vector.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A callback added during tick 5 carries 5 and runs in tick 6 at the earliest, even
        // without a delay.
        if (it->tick < tick_ && it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // What these schedule waits for a later tick.
    for (Pending& p : due)
        p.fn();
}

}  // namespace platform
