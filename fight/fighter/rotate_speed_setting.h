#pragma once
// The fighters' spin speed, in degrees per second, kept per engine: the game controller fills in
// where it comes from, and a fighter reads it when a spin starts. Without a source (or without an
// engine) the speed is 360. The source lives as long as the engine; a controller that goes
// before it clears the source, or captures what it reads through a Ref.

#include <functional>

#include "engine/core/engine.h"

namespace fight {

class RotateSpeedSetting : public engine::EngineService {
public:
    static constexpr float kDefaultSpeed = 360.f;

    // The current engine's setting; null without an engine.
    static RotateSpeedSetting* Get();

    // An empty source restores the default.
    static void SetSource(std::function<float()> source);
    static float Speed();

private:
    std::function<float()> source_;
};

}  // namespace fight
