#pragma once
// What a backend implements to make sound: the engine starts, changes and stops voices (one
// per playing clip or one-shot) and tells the listener's volume and pause. The desktop backend
// mixes the voices to the sound device; the headless one records them.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {

struct AudioVoice {
    int id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // the source's volume (0 when muted), times the one-shot's scale
    float pitch = 1;   // playback rate
    bool loop = false;
    bool oneShot = false;
    float startTime = 0;  // seconds into the clip
    float spatialBlend = 0;
    Vector3 position{0, 0, 0};
    std::string source;  // the playing object's name
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Start(const AudioVoice& voice) = 0;
    virtual void Update(int voiceId, float volume, float pitch, bool paused) = 0;
    virtual void Stop(int voiceId) = 0;
    // The listener's master volume and pause apply to every voice on top of its own.
    virtual void SetListener(float volume, bool paused) = 0;
};

}  // namespace engine
