#pragma once
// The ears of the scene. Its static volume and pause act on every sound of the current engine.

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to [0, 1]
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
