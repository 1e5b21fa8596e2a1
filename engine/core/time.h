#pragma once
// Game and real clocks of the current engine. Game time follows the time scale (0 while paused);
// real time does not. Inside a physics step, `deltaTime` is the fixed step and `time` the fixed
// time. A frame's game delta is capped at `maximumDeltaTime` (1/3 s by default) so that one long
// frame cannot run an unbounded number of physics steps; real time is never capped.

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double fixedUnscaledTime = 0;
    double accumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);  // negative values are refused with a warning
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
    // Drops the part of a fixed step that the frames so far have gathered: the next physics step
    // comes one whole fixed step of game time from now. Whatever starts here then meets the same
    // steps at the same frames, however long the game ran before.
    static void RestartFixedSteps();
};

}  // namespace engine
