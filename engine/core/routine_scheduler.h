#pragma once
// Runs the routines of one engine: starts them, files them by what they wait for and resumes
// them at their place in the frame.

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

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> frame_, fixed_, endOfFrame_;
    std::vector<std::shared_ptr<RoutineState>> scratch_;
    std::shared_ptr<RoutineState> pendingRoutineWait_;  // routine awaited by the one suspending now
};

}  // namespace engine
