#pragma once
// The engine's audio device on SDL2's audio: the mixer runs in SDL's audio callback, and the
// engine's calls reach it under the device lock. Without a sound device (none configured, a
// headless machine) Open logs one line and the game plays silently.

#include <cstdint>

#include "engine/audio/audio_device.h"
#include "engine/backends/desktop/audio_mixer.h"

namespace engine::desktop {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False, with one logged line, when there is no sound device.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    int rate() const { return mixer_.rate(); }

    void Start(const AudioVoice& voice) override;
    void Update(int voiceId, float volume, float pitch, bool paused) override;
    void Stop(int voiceId) override;
    void SetListener(float volume, bool paused) override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    bool initialized_ = false;
    AudioMixer mixer_{48000};
};

}  // namespace engine::desktop
