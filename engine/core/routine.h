#pragma once
// Routines: C++20 coroutines that the engine resumes on behalf of an owning Behaviour.
//
//   Routine Blink(Ref<GameObject> target) {
//       for (;;) {
//           target->SetActive(!target->activeSelf());
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//   Coroutine handle = behaviour->StartCoroutine(Blink(target));
//
// Starting runs the first step inside the call, up to the first wait. Waits: `NextFrame()`,
// `WaitForSeconds` (game time), `WaitForSecondsRealtime`, `WaitForEndOfFrame`,
// `WaitForFixedUpdate`, `WaitUntil`, `WaitWhile`, a started `Coroutine`, or an unstarted `Routine`
// (started on the same owner, then awaited). Wait objects are descriptions and may be shared
// between routines: each waiting routine measures its own interval from when it began to wait.
//
// Routines are member functions or free functions taking their arguments by value. Never make a
// lambda with captures a coroutine: its captures die before the routine resumes.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object_storage.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

enum class WaitKind : uint8_t {
    None,
    Frame,
    GameTime,
    RealTime,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Routine,
};

// The coroutine type a routine function returns. Holds the suspended body until it is started.
class Routine {
public:
    struct promise_type {
        ENGINE_OBJECT_STORAGE  // the routine's frame
            RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A nullable reference to a started routine (the handle fields callers keep).
class Coroutine {
public:
    Coroutine() = default;
    Coroutine(std::nullptr_t) {}
    explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    explicit operator bool() const { return static_cast<bool>(state_); }
    // True while the routine has neither ended nor been stopped.
    bool running() const;
    void Reset() { state_.reset(); }
    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.state_ == b.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// What a routine is waiting for, handed from a wait object to the scheduler.
struct WaitRequest {
    WaitKind kind = WaitKind::Frame;
    double seconds = 0;
    const std::function<bool()>* condition = nullptr;  // lives in the wait object
    std::shared_ptr<RoutineState> routine;             // for WaitKind::Routine
};

// The awaiter behind every wait object.
struct WaitAwaiter {
    explicit WaitAwaiter(WaitKind kind, double seconds = 0,
                         const std::function<bool()>* condition = nullptr,
                         std::shared_ptr<RoutineState> routine = {}) {
        request.kind = kind;
        request.seconds = seconds;
        request.condition = condition;
        request.routine = std::move(routine);
    }
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrameWait {
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::Frame); }
};
inline NextFrameWait NextFrame() {
    return {};
}

class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::GameTime, seconds_); }

private:
    float seconds_;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::RealTime, seconds_); }

private:
    float seconds_;
};

struct WaitForEndOfFrame {
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::EndOfFrame); }
};

struct WaitForFixedUpdate {
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::FixedUpdate); }
};

// Resumes in the first frame-routine pass (after Update) at which the condition holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::Until, 0, &condition_); }

private:
    std::function<bool()> condition_;
};

// Resumes in the first frame-routine pass at which the condition no longer holds.
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    WaitAwaiter operator co_await() const { return WaitAwaiter(WaitKind::While, 0, &condition_); }

private:
    std::function<bool()> condition_;
};

// Waiting on a started routine resumes right after it ends (or on the next frame pass if it is
// stopped instead); waiting on an ended one continues at once.
WaitAwaiter operator co_await(const Coroutine& routine);
// An unstarted routine awaited inside another: started on the same owner, then waited for.
struct SubRoutineAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline SubRoutineAwaiter operator co_await(Routine&& routine) {
    return {std::move(routine)};
}

// Book-keeping of one started routine. Owned jointly by the scheduler, its owner and handles.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    WaitKind kind = WaitKind::None;
    double waitStart = 0;
    double waitSeconds = 0;
    int64_t waitFrame = 0;
    const std::function<bool()>* condition = nullptr;
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines awaiting this one
    size_t ownerIndex = 0;
    // Place among the routines of the frame pass (scheduler book-keeping).
    RoutineState* prevInPass = nullptr;
    RoutineState* nextInPass = nullptr;
    uint64_t passOrder = 0;
    bool inPass = false;
    bool inTimedQueue = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool Done() const { return stopped || finished; }
};

}  // namespace engine
