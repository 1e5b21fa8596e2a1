#pragma once
// Mixes the engine's voices into interleaved float stereo at the device's rate: each voice
// resampled (linear) by its clip's rate and its pitch, scaled by its volume and the listener's,
// looping or ending at the clip's end. Single-threaded: the device serialises calls.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::desktop {

class AudioMixer {
public:
    explicit AudioMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 48000) {}

    void Start(const AudioVoice& voice);
    void Update(int voiceId, float volume, float pitch, bool paused);
    void Stop(int voiceId);
    void SetListener(float volume, bool paused);

    // Writes `frames` stereo frames (2 * frames floats) into `out`, replacing what was there.
    void Mix(float* out, int frames);

    int rate() const { return rate_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    bool Playing(int voiceId) const;

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(int voiceId);
    // Adds one voice into `out`; false once it has ended.
    bool MixVoice(Voice& v, float* out, int frames) const;

    int rate_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    std::vector<Voice> voices_;
};

}  // namespace engine::desktop
