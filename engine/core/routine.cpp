/*
 * Runs coroutines for behaviours: starts them, parks them by the kind of wait, and resumes them
 * from the frame, fixed-step or end-of-frame pass. An awaiter records its request through
 * BeginWait while the routine is still suspending; once resume returns, AfterStep files the state,
 * or Finish destroys the frame and wakes the waiters. Polled and timed waits sit in separate
 * containers but share one linked list, whose increasing order labels let RunFramePass merge them
 * into a single sequence.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // Rethrows the exception in flight to learn its type. It ends this routine and goes no further
    // than the log, so the pass carries on with the others.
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
    // A finished routine has already woken its waiters, so waiting for it would never end; false
    // continues without suspending.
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
    // The child runs its first step inside this call. If it finishes there, or could not be
    // started, the parent goes straight on.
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
    auto destroy = [](RoutineState& s) {
        if (s.handle) {
            s.handle.destroy();
            s.handle = nullptr;
        }
        s.stopped = true;
    };
    for (auto* list : {&poll_, &fixed_, &endOfFrame_}) {
        for (auto& s : *list)
            destroy(*s);
        list->clear();
    }
    for (auto* queue : {&gameTimed_, &realTimed_}) {
        for (auto& t : *queue)
            destroy(*t.state);
        queue->clear();
    }
    head_ = tail_ = nullptr;
}

// Takes over the coroutine frame, registers the state with the owner and runs the first step
// before returning, so the routine may already be over when the caller gets its Coroutine. An
// invalid routine or an inactive owner gives an empty Coroutine.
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

// Records the wait but does not file it: the routine has not returned from resume yet, and
// AfterStep files it then. A wait for another routine is the exception, registered here in that
// routine's waiters.
void RoutineScheduler::BeginWait(RoutineState& s, const WaitRequest& r) {
    s.kind = r.kind;
    // Ready holds the routine back until the frame count has passed this value, so even a wait of
    // zero seconds lasts until a later frame.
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

// Runs one step, up to the next suspension or the end. The kind is reset first so that AfterStep
// can tell a recorded wait from a foreign suspension, and `running` keeps Stop from destroying the
// frame during the step.
void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->Done() || !state->handle) return;
    state->running = true;
    state->kind = WaitKind::None;
    state->handle.resume();
    state->running = false;
    AfterStep(state);
}

void RoutineScheduler::AfterStep(const std::shared_ptr<RoutineState>& state) {
    // Tested before `stopped`: a routine stopped during its last step still counts as finished,
    // and its waiters are resumed directly.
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
            FileForFramePass(state);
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
            FileForFramePass(state);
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
        // The handle is cleared before the frame goes, because destructors of the routine's locals
        // can run code that comes back to this state and must not find a frame to destroy again.
        Routine::Handle h = state->handle;
        state->handle = nullptr;
        h.destroy();
    }
    DetachFromOwner(*state);
    Unlink(state.get());
    // The heap entry stays behind and is merely counted; CollectDue or DropStaleTimed takes it out
    // later.
    if (state->inTimedQueue) ++staleTimed_;
    // Taken out before the loop, since a resumed waiter runs code that could reach the list being
    // walked.
    std::vector<std::shared_ptr<RoutineState>> waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& w : waiters) {
        // A waiter stopped in the meantime was left in the list and is passed over here.
        if (w->Done() || w->kind != WaitKind::Routine) continue;
        if (stopped) {
            // Resumed by the next frame pass rather than from inside whatever stopped this one.
            w->kind = WaitKind::Frame;
            // Lower than the current frame count, so the wait does not hold the routine back for
            // another frame.
            w->waitFrame = -1;
            FileForFramePass(w);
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
    // Fails when StopAll has already moved the list away, and the owner's current list is then
    // left alone.
    if (i < list.size() && list[i].get() == &s) {
        // The last entry fills the gap and takes over its index, which avoids a search but not a
        // change of order: removing entry 1 of 4 puts entry 3 in its place.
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
    // Destroying a coroutine that is not suspended is undefined behaviour, so the flag has to be
    // enough here.
    if (state->running) return;  // finished when its current step suspends
    Finish(state, true);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->routines_.empty()) return;
    // Moved out first, because each Stop that finishes a routine would otherwise remove entries
    // from the list under this loop.
    auto list = std::move(owner->routines_);
    owner->routines_.clear();
    for (auto& s : list) {
        Stop(s);
        // A routine still in its step is finished later, so its link to the owner is cut now. A
        // sub-routine it starts after this is refused.
        s->owner = nullptr;
    }
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    if (s.waitFrame >= time_.frameCount) return false;
    switch (s.kind) {
        case WaitKind::Frame:
            return true;
        case WaitKind::GameTime:
            // The margin in numbers: a wait of 0.5 from 2.0 is over at 2.5, and already at
            // 2.4999995. A NaN wait compares false and is never over.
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
    if (poll_.empty() && gameTimed_.empty() && realTimed_.empty()) return;
    DropStaleTimed();
    CollectDue(gameTimed_, time_.time);
    CollectDue(realTimed_, time_.unscaledTime);
    std::sort(due_.begin(), due_.end(),
              [](const Due& a, const Due& b) { return a.order < b.order; });
    // Filings made during the pass go into the emptied poll_, or into heaps already collected, so
    // a routine that waits again is not resumed twice in one pass.
    scratch_.swap(poll_);
    inPass_ = true;
    // Merge the polled routines and the due ones by their place in the pass.
    size_t i = 0, j = 0;
    for (;;) {
        // Entries stopped earlier in the pass are already unlinked, so their labels no longer tell
        // a place and must not enter the comparison below.
        while (i < scratch_.size() && scratch_[i]->Done())
            ++i;
        while (j < due_.size() && due_[j].state->Done())
            ++j;
        const bool havePoll = i < scratch_.size();
        const bool haveDue = j < due_.size();
        if (!havePoll && !haveDue) break;
        // Live labels: a filing in the pass may have spread the labels after it.
        if (havePoll && (!haveDue || scratch_[i]->passOrder < due_[j].state->passOrder)) {
            std::shared_ptr<RoutineState> s = std::move(scratch_[i++]);
            cursor_ = s->prevInPass;  // a condition may start routines: they come before it
            if (Ready(*s)) {
                // Ready may call a condition, and that call can have stopped this very routine.
                if (s->Done()) continue;
                // Unlinked before it runs; if it then waits for a frame or a time, Link puts it
                // back at the cursor, so it keeps its place relative to its neighbours.
                Unlink(s.get());
                Resume(s);
            } else if (!s->Done()) {
                poll_.push_back(std::move(s));
            }
        } else {
            if (j + 4 < due_.size()) __builtin_prefetch(due_[j + 4].state->handle.address());
            std::shared_ptr<RoutineState> s = std::move(due_[j++].state);
            cursor_ = s->prevInPass;
            Unlink(s.get());
            Resume(s);
        }
    }
    inPass_ = false;
    cursor_ = nullptr;
    scratch_.clear();
    due_.clear();
}

namespace {
// Order labels: spaced when appended, so that filings in between rarely need a relabel.
constexpr uint64_t kOrderGap = uint64_t{1} << 32;
// Spacing for filings between two neighbours. A gap of 2^32 takes about 65536 of them in a row
// before the labels get tight.
constexpr uint64_t kOrderStep = uint64_t{1} << 16;
// Appending stops at this label, far below 2^64, so adding a gap cannot wrap round.
constexpr uint64_t kOrderMax = uint64_t{1} << 62;

// A function object rather than a function pointer, so that the heap's compares are inlined.
struct LaterWake {
    // The standard heap keeps its greatest element in front; the reversed compare makes that the
    // earliest wake time.
    bool operator()(const auto& a, const auto& b) const { return a.due > b.due; }
};
}  // namespace

void RoutineScheduler::FileForFramePass(const std::shared_ptr<RoutineState>& state) {
    Link(state.get());
    if (state->kind == WaitKind::GameTime || state->kind == WaitKind::RealTime) {
        double due = state->waitStart + state->waitSeconds;
        // NaN would break the strict ordering that the heap functions require.
        if (std::isnan(due)) due = std::numeric_limits<double>::infinity();  // never ready
        auto& queue = state->kind == WaitKind::GameTime ? gameTimed_ : realTimed_;
        queue.push_back({due, state});
        std::push_heap(queue.begin(), queue.end(), LaterWake{});
        state->inTimedQueue = true;
    } else {
        poll_.push_back(state);
    }
}

void RoutineScheduler::CollectDue(std::vector<Timed>& queue, double now) {
    // The heap key is a close estimate; Ready decides, as it does for every other wait. The
    // candidates are taken out first, so that their states can be fetched ahead of their turn.
    popped_.clear();
    // Twice the margin Ready allows, so that rounding in the key does not hide an entry that Ready
    // would accept.
    while (!queue.empty() && queue.front().due <= now + 2 * kTimeEpsilon) {
        std::pop_heap(queue.begin(), queue.end(), LaterWake{});
        popped_.push_back(std::move(queue.back()));
        queue.pop_back();
    }
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < popped_.size(); ++i) {
        if (i + kAhead < popped_.size()) __builtin_prefetch(popped_[i + kAhead].state.get());
        Timed& t = popped_[i];
        if (t.state->Done()) {
            t.state->inTimedQueue = false;
            --staleTimed_;
        } else if (Ready(*t.state)) {
            t.state->inTimedQueue = false;
            // A copy for sorting. Relabelling during the pass changes the numbers but not their
            // relative order, so the sorted sequence stays valid.
            const uint64_t order = t.state->passOrder;
            due_.push_back({order, std::move(t.state)});
        } else {
            // Put back after the popping loop has ended, or the same entry would be popped again
            // at once. This happens to a zero-second wait filed earlier in the same frame.
            queue.push_back(std::move(t));
            std::push_heap(queue.begin(), queue.end(), LaterWake{});
        }
    }
    popped_.clear();
}

void RoutineScheduler::DropStaleTimed() {
    // Stopped routines with long waits would otherwise stay queued until their wake time.
    if (staleTimed_ < 64 || staleTimed_ * 2 < gameTimed_.size() + realTimed_.size()) return;
    for (auto* queue : {&gameTimed_, &realTimed_}) {
        auto stale = [](const Timed& t) {
            if (!t.state->Done()) return false;
            t.state->inTimedQueue = false;
            return true;
        };
        queue->erase(std::remove_if(queue->begin(), queue->end(), stale), queue->end());
        std::make_heap(queue->begin(), queue->end(), LaterWake{});
    }
    staleTimed_ = 0;
}

void RoutineScheduler::Link(RoutineState* s) {
    // Outside a pass a routine joins at the tail; inside one it goes right after the cursor, where
    // a null cursor means the front.
    RoutineState* after = inPass_ ? cursor_ : tail_;
    RoutineState* before = after ? after->nextInPass : (inPass_ ? head_ : nullptr);
    s->prevInPass = after;
    s->nextInPass = before;
    if (after) {
        after->nextInPass = s;
    } else {
        head_ = s;
    }
    if (before) {
        before->prevInPass = s;
    } else {
        tail_ = s;
    }
    s->inPass = true;
    AssignOrder(s);
    // The next filing goes behind this one, so routines started in the same step keep their order.
    if (inPass_) cursor_ = s;
}

void RoutineScheduler::Unlink(RoutineState* s) {
    if (!s->inPass) return;
    // The cursor steps back, as an unlinked entry has no neighbours to insert between.
    if (cursor_ == s) cursor_ = s->prevInPass;
    if (s->prevInPass) {
        s->prevInPass->nextInPass = s->nextInPass;
    } else {
        head_ = s->nextInPass;
    }
    if (s->nextInPass) {
        s->nextInPass->prevInPass = s->prevInPass;
    } else {
        tail_ = s->prevInPass;
    }
    s->prevInPass = s->nextInPass = nullptr;
    s->inPass = false;
}

void RoutineScheduler::AssignOrder(RoutineState* s) {
    const uint64_t lo = s->prevInPass ? s->prevInPass->passOrder : 0;
    if (!s->nextInPass) {
        if (lo > kOrderMax - kOrderGap) {
            RelabelAll();
            return;
        }
        s->passOrder = lo + kOrderGap;
        return;
    }
    const uint64_t hi = s->nextInPass->passOrder;
    if (hi - lo >= 2) {
        // Between labels 10 and 14 this gives 12; between 2^32 and 2^33 it gives 2^32 + 65536,
        // leaving most of the gap for later filings.
        s->passOrder = lo + std::min(kOrderStep, (hi - lo) / 2);
        return;
    }
    // No room: spread this one and the ones after it over a wider span.
    uint64_t count = 1;
    RoutineState* end = s->nextInPass;
    // Widens the span until each entry in it can have at least kOrderStep. With lo 10 and later
    // labels 11 and 10 + 2^32, the new entry and the one at 11 are spread over the 2^32 between.
    while (end && end->passOrder - lo < (count + 1) * kOrderStep) {
        ++count;
        end = end->nextInPass;
    }
    uint64_t step = kOrderGap;
    if (end) {
        step = (end->passOrder - lo) / (count + 1);
    } else if (lo > kOrderMax - (count + 1) * kOrderGap) {
        RelabelAll();
        return;
    }
    RoutineState* n = s;
    for (uint64_t k = 1; k <= count; ++k, n = n->nextInPass)
        n->passOrder = lo + k * step;
}

// Renumbers the list from the head as 2^32, 2 * 2^32 and so on. It may run in the middle of a
// pass, because the merge reads the labels from the states.
void RoutineScheduler::RelabelAll() {
    uint64_t k = 1;
    for (RoutineState* n = head_; n; n = n->nextInPass)
        n->passOrder = k++ * kOrderGap;
}

void RoutineScheduler::RunFixedPass() {
    if (fixed_.empty()) return;
    std::vector<std::shared_ptr<RoutineState>> due;
    // A routine that waits for another fixed step lands in the emptied list and is left for the
    // next pass. Resume skips entries stopped by an earlier one.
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

// Stopped routines can linger in the containers, so they are left out of the count. Routines
// waiting for another routine are in none of these containers and are not counted either.
size_t RoutineScheduler::waitingCount() const {
    size_t n = 0;
    for (auto* list : {&poll_, &fixed_, &endOfFrame_}) {
        for (const auto& s : *list)
            n += s->Done() ? 0 : 1;
    }
    for (auto* queue : {&gameTimed_, &realTimed_}) {
        for (const auto& t : *queue)
            n += t.state->Done() ? 0 : 1;
    }
    return n;
}

}  // namespace engine
