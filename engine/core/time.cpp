/*
 * Serves the current engine's clocks to game code as static calls. The getters read one
 * `TimeState`, fetched anew at each call, and the setters check a value before writing it there.
 * With no current engine, setters do nothing and getters read a default state.
 */
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// With no engine a caller gets the defaults: delta 0, scale 1, fixed step 0.02.
const TimeState& T() {
    static const TimeState none;
    Engine* e = Engine::Current();
    return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return T().unscaledTime;
}
// The same stored value as unscaledTime(), not a fresh reading of a clock.
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::timeScale() {
    return T().timeScale;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
int Time::frameCount() {
    return static_cast<int>(T().frameCount);
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

void Time::SetTimeScale(float scale) {
    Engine* e = Engine::Current();
    if (!e) return;
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Debug::LogWarning("Time scale must be a finite value of 0 or more");
        return;
    }
    e->time().timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    Engine* e = Engine::Current();
    if (!e) return;
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Debug::LogWarning("Fixed delta time must be a positive finite value");
        return;
    }
    e->time().fixedDeltaTime = seconds;
}

void Time::RestartFixedSteps() {
    if (Engine* e = Engine::Current()) e->time().accumulator = 0;
}

void Time::SetMaximumDeltaTime(float seconds) {
    Engine* e = Engine::Current();
    if (!e) return;
    // NaN is refused here as well, but infinity is accepted.
    if (!(seconds > 0)) {
        Debug::LogWarning("Maximum delta time must be positive");
        return;
    }
    e->time().maximumDeltaTime = seconds;
}

}  // namespace engine
