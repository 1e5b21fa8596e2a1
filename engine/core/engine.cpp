/*
 * Drives everything that happens in a frame, in a fixed order set by Step. Behaviours take part
 * through three callback lists and a start queue, other systems through phase handlers kept sorted
 * by phase and order. Removing either during a walk only nulls or marks its entry, and the gaps
 * are closed after the walk, so indices hold while callbacks run. Messages are queued under a lock
 * and delivered inside the next frame's early part.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// Remembers the engine that was current before, so that the destructor can restore it.
Engine::Engine() : previous_(g_current), routines_(time_), clock_(&systemClock_) {
    g_current = this;
}

Engine::~Engine() {
    // The order matters: the queue closes first, then objects go while services still exist, then
    // services go in reverse of serviceOrder_, so that one can still reach those before it in its
    // destructor.
    mainQueue_->Close();
    scene_.DestroyAll();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_.erase(*it);
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::SetClock(Clock* clock) {
    clock_ = clock ? clock : &systemClock_;
}

void Engine::Run(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i)
        Step(realDelta);
}

void Engine::Step(float realDelta) {
    if (stepping_) {
        Debug::LogError("Engine::Step called from inside a frame; refused");
        return;
    }
    // Clears the flag on every way out of the frame, an exception included.
    struct SteppingScope {
        bool& flag;
        explicit SteppingScope(bool& f) : flag(f) { flag = true; }
        ~SteppingScope() { flag = false; }
    } scope(stepping_);
    // The negated test also catches NaN. A bad delta still runs a frame, with no time passing.
    if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    // The cap applies before the scale: a delta of 1 with a maximum of 0.25 and a scale of 2 gives
    // 0.5, while unscaledTime still gains the full 1.
    t.deltaTime = std::min(realDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunPhase(FramePhase::Input, realDelta);
    mainQueue_->RunPending();
    DeliverMessages();
    RunStarts();

    t.accumulator += t.deltaTime;
    // Whole fixed steps are taken out and the rest is carried over: a delta of 0.05 with steps of
    // 0.02 runs two and leaves 0.01. The small tolerance lets a step run that rounding left just
    // short, and a step length of zero or less skips the loop.
    while (t.fixedDeltaTime > 0 && t.accumulator + 1e-9 >= t.fixedDeltaTime) {
        t.accumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        RunStarts();  // made during the previous fixed step: FixedUpdate from this one on
        t.inFixedStep = true;
        RunList(0);
        RunPhase(FramePhase::Physics, t.fixedDeltaTime);
        routines_.RunFixedPass();
        t.inFixedStep = false;
    }
    // The tolerance above can leave a tiny negative remainder.
    if (t.accumulator < 0) t.accumulator = 0;
    RunStarts();  // components made during the physics steps start before their first Update

    // List 0 holds FixedUpdate, 1 Update and 2 LateUpdate, matching the bit order of
    // Behaviour::Callback. Routines resume between Update and LateUpdate.
    RunList(1);
    routines_.RunFramePass();
    RunPhase(FramePhase::Animation, t.deltaTime);
    RunList(2);
    RunPhase(FramePhase::IK, t.deltaTime);
    RunPhase(FramePhase::UI, t.deltaTime);
    RunPhase(FramePhase::Render, t.deltaTime);
    routines_.RunEndOfFramePass();
    // Comes last, after the end-of-frame routines have had their turn.
    scene_.ProcessDestroys();
}

void Engine::RunStarts() {
    // The size is read again on each turn, because a Start may queue more behaviours; they start
    // in this same pass.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Behaviour* b = starts_[i].get();
        if (!b) continue;
        // Cleared even when the behaviour is skipped as disabled, so that enabling it later can
        // queue it again.
        b->startQueued_ = false;
        if (b->started_ || !b->live_) continue;
        // Set before the call, so a component that switches itself off and on inside Start is not
        // queued again.
        b->started_ = true;
        b->Start();
    }
    starts_.clear();
}

void Engine::RunList(int which) {
    auto& list = lists_[which];
    // Taken once: behaviours registered during the walk wait for the next run of this list.
    const size_t n = list.size();
    // With many objects each behaviour is a cache miss; asking for the ones a few places ahead
    // overlaps those misses instead of waiting for each in turn.
    constexpr size_t kAhead = 32;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            if (const Behaviour* next = list[i + kAhead]) {
                const char* p = reinterpret_cast<const char*>(next);
                __builtin_prefetch(p);
                __builtin_prefetch(p + 64);
                __builtin_prefetch(p + 128);
            }
        }
        Behaviour* b = list[i];
        if (!b || !b->live_ || !b->started_) continue;
        switch (which) {
            case 0:
                b->FixedUpdate();
                break;
            case 1:
                b->Update();
                break;
            default:
                b->LateUpdate();
                break;
        }
    }
    // Closes the gaps Unregister left and renumbers the slots: in [A, null, C], C moves from slot
    // 2 to slot 1.
    if (listsDirty_[which]) {
        size_t w = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (Behaviour* b = list[i]) {
                b->slot_[which] = static_cast<int>(w);
                list[w++] = b;
            }
        }
        list.resize(w);
        listsDirty_[which] = false;
    }
}

void Engine::RunPhase(FramePhase phase, float arg) {
    // Handlers added or removed while handlers run take effect once the outermost run is over,
    // so that no handler is skipped or run twice. A removal meanwhile only marks the handler:
    // one that removes itself is still running, so it is not destroyed (nor copied for safety,
    // which would take the heap for every handler with a larger capture).
    ++phaseDepth_;
    for (size_t i = 0; i < phaseHandlers_.size(); ++i) {
        PhaseHandler& h = phaseHandlers_[i];
        if (h.phase != phase || h.removed || !h.handler) continue;
        h.handler(arg);
    }
    if (--phaseDepth_ == 0 && phaseHandlersChanged_) ApplyPhaseHandlerChanges();
}

void Engine::InsertPhaseHandler(PhaseHandler h) {
    // upper_bound puts a handler after those with the same phase and order, so equals run in the
    // order they were added.
    auto it =
        std::upper_bound(phaseHandlers_.begin(), phaseHandlers_.end(), h,
                         [](const PhaseHandler& a, const PhaseHandler& b) {
                             return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
                         });
    phaseHandlers_.insert(it, std::move(h));
}

void Engine::ApplyPhaseHandlerChanges() {
    phaseHandlersChanged_ = false;
    phaseHandlers_.erase(
        std::remove_if(phaseHandlers_.begin(), phaseHandlers_.end(),
                       [](const PhaseHandler& h) { return h.removed || !h.handler; }),
        phaseHandlers_.end());
    std::vector<PhaseHandler> added = std::move(addedPhaseHandlers_);
    addedPhaseHandlers_.clear();
    for (auto& h : added) {
        // A handler added and removed within the same run is dropped here without having been
        // called.
        if (!h.removed && h.handler) InsertPhaseHandler(std::move(h));
    }
}

int Engine::AddPhaseHandler(FramePhase phase, std::function<void(float)> handler, int order) {
    int id = ++lastHandlerId_;
    PhaseHandler h{id, phase, order, std::move(handler), false};
    if (phaseDepth_ > 0) {
        // Kept apart because inserting into phaseHandlers_ now could move the handler that is
        // running. The id is valid at once, so it can be removed while waiting.
        addedPhaseHandlers_.push_back(std::move(h));
        phaseHandlersChanged_ = true;
    } else {
        InsertPhaseHandler(std::move(h));
    }
    return id;
}

void Engine::RemovePhaseHandler(int id) {
    for (auto* list : {&phaseHandlers_, &addedPhaseHandlers_}) {
        for (auto& h : *list) {
            if (h.id == id) h.removed = true;
        }
    }
    if (phaseDepth_ > 0) {
        phaseHandlersChanged_ = true;
    } else {
        ApplyPhaseHandlerChanges();
    }
}

void Engine::Register(Behaviour* b, uint8_t callbacks) {
    b->callbacks_ = callbacks;
    for (int i = 0; i < 3; ++i) {
        if (callbacks & (1u << i)) {
            b->slot_[i] = static_cast<int>(lists_[i].size());
            lists_[i].push_back(b);
        }
    }
}

void Engine::Unregister(Behaviour* b) {
    for (int i = 0; i < 3; ++i) {
        int s = b->slot_[i];
        // The slot must still hold this behaviour, which makes a second call harmless. The entry
        // is nulled, not erased, since RunList may be walking the list.
        if (s >= 0 && static_cast<size_t>(s) < lists_[i].size() &&
            lists_[i][static_cast<size_t>(s)] == b) {
            lists_[i][static_cast<size_t>(s)] = nullptr;
            listsDirty_[i] = true;
        }
        b->slot_[i] = -1;
    }
}

void Engine::QueueStart(Behaviour* b) {
    if (b->startQueued_) return;
    b->startQueued_ = true;
    starts_.emplace_back(b);
}

// ---- messages and application hooks ------------------------------------------------------------

void Engine::SendMessage(const std::string& objectName, const std::string& method,
                         const std::string& text) {
    std::lock_guard lock(messageMutex_);
    messages_.push_back({objectName, method, text});
}

void Engine::DeliverMessages() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(messageMutex_);
        if (messages_.empty()) return;
        // Swapped out so that handlers run without the lock: they can call SendMessage themselves,
        // and those messages wait for the next delivery.
        batch.swap(messages_);
    }
    for (const Message& m : batch) {
        // Looked up at delivery, so a message can reach an object that an earlier one in the batch
        // created.
        GameObject* go = GameObject::Find(m.object);
        if (!go) {
            Debug::LogWarning("SendMessage: no active object named '" + m.object + "' for " +
                              m.method);
            continue;
        }
        if (!go->SendMessage(m.method, m.text)) {
            Debug::LogWarning("SendMessage " + m.method + " has no receiver on '" + m.object + "'");
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    // Stored before the callbacks, which therefore see the new state.
    paused_ = paused;
    scene_.ForEachAwakeBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    scene_.ForEachAwakeBehaviour([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

bool Engine::RequestQuit() {
    if (quitRequested_) return true;
    // Iterates over a copy, so a hook may change the registered list. The first hook to answer
    // false refuses the quit before any behaviour is told, and a later request asks them all over
    // again.
    for (auto& hook : std::vector<std::function<bool()>>(wantsToQuit_)) {
        if (hook && !hook()) return false;
    }
    scene_.ForEachAwakeBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
    quitRequested_ = true;
    return true;
}

}  // namespace engine
