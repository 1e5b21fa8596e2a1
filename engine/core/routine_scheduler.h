#pragma once
// Runs the routines of one engine: starts them, files them by what they wait for and resumes
// them at their place in the frame.
//
// The frame pass resumes its routines in one order: a routine keeps its place while it waits
// and takes it again when it re-waits; routines filed while a routine runs in the pass come
// right after it, others come last. That order is a linked list with order labels, so that
// timed waits can sit in queues by wake time: a frame touches only the routines due in it (and
// the frame and condition waits, which are asked every frame), then merges them by label.

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(Behaviour* owner);

    void RunFramePass();       // frame, time and condition waits
    void RunFixedPass();       // physics-step waits
    void RunEndOfFramePass();  // end-of-frame waits
    size_t waitingCount() const;

    // Called by wait objects when a routine suspends.
    void BeginWait(RoutineState& state, const WaitRequest& request);
    std::shared_ptr<RoutineState> StartNested(RoutineState& parent, Routine routine);

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void AfterStep(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state, bool stopped);
    bool Ready(const RoutineState& s) const;
    void DetachFromOwner(RoutineState& s);
    void FileForFramePass(const std::shared_ptr<RoutineState>& state);
    void Link(RoutineState* s);
    void Unlink(RoutineState* s);
    void AssignOrder(RoutineState* s);
    void RelabelAll();
    struct Timed {
        double due;
        std::shared_ptr<RoutineState> state;
    };
    void CollectDue(std::vector<Timed>& queue, double now);
    void DropStaleTimed();

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> poll_;  // frame and condition waits, in order
    std::vector<Timed> gameTimed_, realTimed_;         // min-heaps by wake time
    size_t staleTimed_ = 0;                            // ended routines still in those heaps
    std::vector<std::shared_ptr<RoutineState>> fixed_, endOfFrame_;
    struct Due {
        uint64_t order;  // the place in the pass when collected
        std::shared_ptr<RoutineState> state;
    };
    std::vector<std::shared_ptr<RoutineState>> scratch_;
    std::vector<Due> due_;
    std::vector<Timed> popped_;
    RoutineState* head_ = nullptr;  // the pass order
    RoutineState* tail_ = nullptr;
    bool inPass_ = false;
    RoutineState* cursor_ = nullptr;  // in the pass: filings go after it (null: first)
    std::shared_ptr<RoutineState> pendingRoutineWait_;  // routine awaited by the one suspending now
};

}  // namespace engine
