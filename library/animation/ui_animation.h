#pragma once
// Base of the small components that animate an element of the UI (slide, grow, spin, fade,
// blink). Screens start them from code with a direction and an end action, or let them start
// forward whenever their element is shown (`animateOnEnable`). One routine runs at a time; a new
// start replaces it. Deactivating the element stops the routine where it stands: no end value,
// no end action, and `animating` stays true.
//
// Values taken at creation (start positions, scales, angles) are read when the component wakes,
// so configure the element before it wakes (a prefab build or an inactive object).

#include <optional>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

class UIAnimation : public engine::Behaviour {
public:
    // Set by every start; the move, scale and rotate routines clear it when they end by
    // themselves.
    bool animating = false;
    bool animateOnEnable = false;
    // Waits and blend time in real time; false: game time.
    bool useRealTime = true;
    float delayTime = 0;
    float animTime = 0;
    // Members that honour it shrink the element to nothing while they wait for `delayTime`.
    bool hideUntilDelay = false;
    engine::Coroutine animateRoutine;

    void OnEnable() override;

    // Does nothing at all on an inactive element: no routine, and `endAction` is never called.
    void StartAnimation(bool reverse = false, bool fromCurState = false, Action endAction = {});

    virtual engine::Routine AnimateRoutine(bool reverse = false, bool fromCurState = false,
                                           Action endAction = {}) = 0;
    // True when the element stands in its initial state.
    virtual bool CheckInitState() = 0;

protected:
    // Evaluated at `u`; no curve (a curve without keys) is the straight line.
    static float Evaluate(const std::optional<engine::AnimationCurve>& curve, float u) {
        return curve ? curve->Evaluate(u) : u;
    }
    // The start a routine belongs to, taken in its first step.
    int generation() const { return generation_; }
    // The end of a routine that ran its course: the end action, then `animating` is cleared
    // unless the end action started the animation again.
    void Finish(int startGeneration, const Action& endAction);

    // The frame's time in the routine's clock.
    float FrameTime() const;
    // A new wait of `seconds` in the routine's clock.
    struct ClockWait {
        float seconds;
        bool realTime;
        engine::WaitAwaiter operator co_await() const {
            return realTime ? engine::WaitForSecondsRealtime(seconds).operator co_await()
                            : engine::WaitForSeconds(seconds).operator co_await();
        }
    };
    ClockWait Delay(float seconds) const { return {seconds, useRealTime}; }

private:
    int generation_ = 0;
};

}  // namespace tarnwick
