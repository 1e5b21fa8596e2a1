#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Coroutine::running() const {
    return state_ && !state_->Done();
}

bool WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s || !s->scheduler) return false;  // not started through an engine: run straight on
    if (request.kind == WaitKind::Routine && (!request.routine || request.routine->Done()))
        return false;
    s->scheduler->BeginWait(*s, request);
    return true;
}

WaitAwaiter operator co_await(const Coroutine& routine) {
    return WaitAwaiter(WaitKind::Routine, 0, nullptr, routine.state());
}

bool SubRoutineAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s || !s->scheduler) return false;
    std::shared_ptr<RoutineState> child = s->scheduler->StartNested(*s, std::move(routine));
    if (!child || child->Done()) return false;
    s->scheduler->BeginWait(*s, WaitAwaiter(WaitKind::Routine, 0, nullptr, child).request);
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Waits measured against float clocks finish when within this margin, so that accumulated
// rounding never costs a routine an extra frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    auto destroyAll = [](std::vector<std::shared_ptr<RoutineState>>& list) {
        for (auto& s : list) {
            if (s->handle) {
                s->handle.destroy();
                s->handle = nullptr;
            }
            s->stopped = true;
        }
        list.clear();
    };
    destroyAll(frame_);
    destroyAll(fixed_);
    destroyAll(endOfFrame_);
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogError(
            "Coroutine couldn't be started because the game object '" +
            (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
            "' is inactive!");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->handle.promise().state = state.get();
    state->owner = owner;
    state->scheduler = this;
    state->ownerIndex = owner->routines_.size();
    owner->routines_.push_back(state);
    Resume(state);
    return Coroutine(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartNested(RoutineState& parent, Routine routine) {
    Coroutine c = Start(parent.owner, std::move(routine));
    return c.state();
}

void RoutineScheduler::BeginWait(RoutineState& s, const WaitRequest& r) {
    s.kind = r.kind;
    s.waitFrame = time_.frameCount;
    s.waitSeconds = r.seconds;
    s.condition = r.condition;
    switch (r.kind) {
        case WaitKind::GameTime:
            s.waitStart = time_.inFixedStep ? time_.fixedTime : time_.time;
            break;
        case WaitKind::RealTime:
            s.waitStart = time_.unscaledTime;
            break;
        case WaitKind::Routine:
            r.routine->waiters.push_back(s.shared_from_this());
            break;
        default:
            break;
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->Done() || !state->handle) return;
    state->running = true;
    state->kind = WaitKind::None;
    state->handle.resume();
    state->running = false;
    AfterStep(state);
}

void RoutineScheduler::AfterStep(const std::shared_ptr<RoutineState>& state) {
    if (state->handle.done()) {
        Finish(state, false);
        return;
    }
    if (state->stopped) {
        Finish(state, true);
        return;
    }
    switch (state->kind) {
        case WaitKind::Frame:
        case WaitKind::GameTime:
        case WaitKind::RealTime:
        case WaitKind::Until:
        case WaitKind::While:
            frame_.push_back(state);
            break;
        case WaitKind::FixedUpdate:
            fixed_.push_back(state);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(state);
            break;
        case WaitKind::Routine:  // filed with the routine it waits for
            break;
        case WaitKind::None:
            // Suspended on something that is not a wait of ours: treat as one frame.
            state->kind = WaitKind::Frame;
            state->waitFrame = time_.frameCount;
            frame_.push_back(state);
            break;
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state, bool stopped) {
    if (stopped) {
        state->stopped = true;
    } else {
        state->finished = true;
    }
    if (state->handle) {
        Routine::Handle h = state->handle;
        state->handle = nullptr;
        h.destroy();
    }
    DetachFromOwner(*state);
    std::vector<std::shared_ptr<RoutineState>> waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& w : waiters) {
        if (w->Done() || w->kind != WaitKind::Routine) continue;
        if (stopped) {
            // Resumed by the next frame pass rather than from inside whatever stopped this one.
            w->kind = WaitKind::Frame;
            w->waitFrame = -1;
            frame_.push_back(w);
        } else {
            Resume(w);
        }
    }
}

void RoutineScheduler::DetachFromOwner(RoutineState& s) {
    Behaviour* owner = s.owner;
    s.owner = nullptr;
    if (!owner) return;
    auto& list = owner->routines_;
    size_t i = s.ownerIndex;
    if (i < list.size() && list[i].get() == &s) {
        if (i + 1 != list.size()) {
            list[i] = std::move(list.back());
            list[i]->ownerIndex = i;
        }
        list.pop_back();
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->Done()) return;
    state->stopped = true;
    if (state->running) return;  // finished when its current step suspends
    Finish(state, true);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->routines_.empty()) return;
    std::vector<std::shared_ptr<RoutineState>> list = std::move(owner->routines_);
    owner->routines_.clear();
    for (auto& s : list) {
        Stop(s);
        s->owner = nullptr;
    }
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    if (s.waitFrame >= time_.frameCount) return false;
    switch (s.kind) {
        case WaitKind::Frame:
            return true;
        case WaitKind::GameTime:
            return time_.time - s.waitStart + kTimeEpsilon >= s.waitSeconds;
        case WaitKind::RealTime:
            return time_.unscaledTime - s.waitStart + kTimeEpsilon >= s.waitSeconds;
        case WaitKind::Until:
            return !s.condition || (*s.condition)();
        case WaitKind::While:
            return !s.condition || !(*s.condition)();
        default:
            return true;
    }
}

void RoutineScheduler::RunFramePass() {
    if (frame_.empty()) return;
    scratch_.swap(frame_);
    for (auto& s : scratch_) {
        if (s->Done()) continue;
        if (Ready(*s)) {
            Resume(s);
        } else {
            frame_.push_back(std::move(s));
        }
    }
    scratch_.clear();
}

void RoutineScheduler::RunFixedPass() {
    if (fixed_.empty()) return;
    std::vector<std::shared_ptr<RoutineState>> due;
    due.swap(fixed_);
    for (auto& s : due)
        Resume(s);
}

void RoutineScheduler::RunEndOfFramePass() {
    if (endOfFrame_.empty()) return;
    std::vector<std::shared_ptr<RoutineState>> due;
    due.swap(endOfFrame_);
    for (auto& s : due)
        Resume(s);
}

size_t RoutineScheduler::waitingCount() const {
    size_t n = 0;
    for (auto* list : {&frame_, &fixed_, &endOfFrame_}) {
        for (const auto& s : *list)
            n += s->Done() ? 0 : 1;
    }
    return n;
}

}  // namespace engine
