/*
 * Runs delayed and conditional actions as coroutines on a Behaviour the caller supplies. The
 * starters check their arguments and hand the work to a routine that waits and then acts; those
 * taking a handle first stop what it refers to, so one handle field stands for at most one pending
 * routine. Delays go through TimeExtensions in game or real time, while SafeExecute polls frame by
 * frame and measures its time-out in unscaled time.
 */
#include "library/shell/mono_behaviour_extensions.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "library/shell/time_extensions.h"

namespace tarnwick {

using engine::Behaviour;
using engine::Coroutine;
using engine::GameObject;
using engine::Ref;
using engine::Routine;

void MonoBehaviourExtensions::SafeStartCoroutine(Behaviour* owner, Coroutine& handle,
                                                 Routine routine) {
    if (!owner) return;
    // The old routine must be stopped before the handle is overwritten, since afterwards nothing
    // here could reach it.
    if (handle) owner->StopCoroutine(handle);
    handle = owner->StartCoroutine(std::move(routine));
}

void MonoBehaviourExtensions::SafeStopCoroutine(Behaviour* owner, Coroutine& handle) {
    if (handle && owner) owner->StopCoroutine(handle);
    // Cleared even without an owner, so the field does not keep a stale handle.
    handle.Reset();
}

void MonoBehaviourExtensions::DelayExecute(Behaviour* owner, float delayTime,
                                           Action executionFunction, bool useRealTime) {
    if (!owner) return;
    owner->StartCoroutine(
        DelayExecuteRoutine(delayTime, std::move(executionFunction), useRealTime));
}

void MonoBehaviourExtensions::SafeDelayExecute(Behaviour* owner, Coroutine& handle, float delayTime,
                                               Action action, bool useRealTime) {
    SafeStartCoroutine(owner, handle,
                       DelayExecuteRoutine(delayTime, std::move(action), useRealTime));
}

Routine MonoBehaviourExtensions::DelayExecuteRoutine(float delayTime, Action executionFunction,
                                                     bool useRealTime) {
    if (useRealTime) {
        co_await TimeExtensions::WaitForSecondsRealtime(delayTime);
    } else {
        co_await TimeExtensions::WaitForSeconds(delayTime);
    }
    if (executionFunction) executionFunction();
}

void MonoBehaviourExtensions::SafeExecute(Behaviour* owner, Action executionFunction,
                                          Condition checkConditionFunction, Action timeOutFunction,
                                          float timeOutTime) {
    if (!owner) return;
    if (!executionFunction || !checkConditionFunction) {
        engine::Debug::LogError("SafeExecute needs an action and a condition");
        return;
    }
    owner->StartCoroutine(SafeExecuteRoutine(std::move(executionFunction),
                                             std::move(checkConditionFunction),
                                             std::move(timeOutFunction), timeOutTime));
}

Routine MonoBehaviourExtensions::SafeExecuteRoutine(Action executionFunction,
                                                    Condition checkConditionFunction,
                                                    Action timeOutFunction, float timeOutTime) {
    if (!checkConditionFunction) co_return;
    float elapsed = 0;
    // A condition that already holds runs the action on the first pass, with no frame wait.
    bool ok = checkConditionFunction();
    for (;;) {
        if (ok) {
            if (executionFunction) executionFunction();
            co_return;
        }
        // Success is tested first, so it wins when both apply. With a time-out of 1 and frames of
        // 0.4 s, elapsed goes 0.4, 0.8, 1.2 and the time-out fires after the third frame. With 0,
        // elapsed stays 0 and polling has no end.
        if (elapsed > timeOutTime) {
            if (timeOutFunction) timeOutFunction();
            co_return;
        }
        // The result is taken before the wait and acted on after it, so the action runs one frame
        // after the condition was seen to hold.
        ok = checkConditionFunction();
        co_await engine::NextFrame();
        // Unscaled time keeps the time-out counting while the game is paused through the time
        // scale.
        if (timeOutTime != 0) elapsed += engine::Time::unscaledDeltaTime();
    }
}

void MonoBehaviourExtensions::HandleActive(Behaviour* owner, GameObject* object, bool value,
                                           float delayTime, bool useRealTime) {
    if (!object) return;
    // The immediate switch starts no routine, so it works without an owner; a delayed one needs an
    // owner to run on.
    if (delayTime == 0) {
        object->SetActive(value);
        return;
    }
    if (!owner) return;
    owner->StartCoroutine(
        HandleActiveRoutine(Ref<GameObject>(object), value, delayTime, useRealTime));
}

Routine MonoBehaviourExtensions::HandleActiveRoutine(Ref<GameObject> object, bool value,
                                                     float delayTime, bool useRealTime) {
    if (useRealTime) {
        co_await TimeExtensions::WaitForSecondsRealtime(delayTime);
    } else {
        co_await TimeExtensions::WaitForSeconds(delayTime);
    }
    if (object) object->SetActive(value);  // the object may have been destroyed meanwhile
}

Routine MonoBehaviourExtensions::HandleActiveRoutine(Behaviour* /*owner*/, Ref<GameObject> object,
                                                     bool value, float delayTime,
                                                     bool useRealTime) {
    // Not a coroutine itself: it passes on the routine of the overload without an owner, and the
    // caller still has to start it.
    return HandleActiveRoutine(std::move(object), value, delayTime, useRealTime);
}

}  // namespace tarnwick
