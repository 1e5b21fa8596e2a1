#pragma once
// Starting, replacing and stopping timed routines through handle fields, and ready-made
// routines: run an action after a delay, once a condition holds, or switch an object on or off
// after a delay. A routine stops with its owner (deactivated or destroyed), so a delayed action
// whose owner has gone away is dropped.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace tarnwick {

using Action = std::function<void()>;
using Condition = std::function<bool()>;

class MonoBehaviourExtensions {
public:
    // Stops the routine in `handle` (if any), stores the new one there and starts it.
    static void SafeStartCoroutine(engine::Behaviour* owner, engine::Coroutine& handle,
                                   engine::Routine routine);
    // Stops the routine in `handle` (if any) and clears the handle.
    static void SafeStopCoroutine(engine::Behaviour* owner, engine::Coroutine& handle);

    // Runs `executionFunction` after `delayTime` (never inside this call, even for 0).
    static void DelayExecute(engine::Behaviour* owner, float delayTime, Action executionFunction,
                             bool useRealTime = false);
    // The same through a handle: a pending delayed action in `handle` is cancelled and replaced.
    static void SafeDelayExecute(engine::Behaviour* owner, engine::Coroutine& handle,
                                 float delayTime, Action action, bool useRealTime = false);
    static engine::Routine DelayExecuteRoutine(float delayTime, Action executionFunction,
                                               bool useRealTime = false);

    // Polls `checkConditionFunction` once per frame and runs `executionFunction` once it holds;
    // with a time-out above 0, runs `timeOutFunction` instead once more than `timeOutTime`
    // seconds of real time have passed.
    static void SafeExecute(engine::Behaviour* owner, Action executionFunction,
                            Condition checkConditionFunction, Action timeOutFunction = {},
                            float timeOutTime = 0);
    static engine::Routine SafeExecuteRoutine(Action executionFunction,
                                              Condition checkConditionFunction,
                                              Action timeOutFunction = {}, float timeOutTime = 0);

    // Sets the object active or inactive now (delay 0) or after the delay.
    static void HandleActive(engine::Behaviour* owner, engine::GameObject* object, bool value,
                             float delayTime = 0, bool useRealTime = false);
    static engine::Routine HandleActiveRoutine(engine::Ref<engine::GameObject> object, bool value,
                                               float delayTime, bool useRealTime);
    static engine::Routine HandleActiveRoutine(engine::Behaviour* owner,
                                               engine::Ref<engine::GameObject> object, bool value,
                                               float delayTime, bool useRealTime = false);
};

}  // namespace tarnwick
