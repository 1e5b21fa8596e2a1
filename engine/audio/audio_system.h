#pragma once
// The audio state of one engine: the device a backend installed, the listener's volume and
// pause, and the sources that are playing. Sources advance once per frame in the Animation
// phase by real time (unscaled) times their pitch: sound is not slowed by Time.timeScale, and
// stops only for AudioListener.pause. A source started in a frame starts advancing the next frame.

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/scratch_list.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    static AudioSystem* Of(Engine* engine);  // made on first use
    static AudioSystem* Current() { return Of(Engine::Current()); }
    static AudioSystem* Find(Engine* engine);  // never makes one

    // The backend's device (not owned); null plays nothing.
    void SetDevice(AudioDevice* device);
    AudioDevice* device() const { return device_; }

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    int NextVoiceId() { return ++lastVoice_; }
    Engine& engine() const { return engine_; }

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    void Advance();

    Engine& engine_;
    AudioDevice* device_ = nullptr;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    int lastVoice_ = 0;
    int handler_ = 0;
    std::vector<AudioSource*> sources_;
    ScratchList<AudioSource*> snapshot_;  // the walk of Advance, kept between frames
};

}  // namespace engine
