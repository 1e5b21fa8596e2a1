/*
 * Plays the engine's voices through an SDL audio device. Open starts the device, whose callback
 * fills each buffer from mixer_, while the engine's calls change the same mixer under the device
 * lock. Without an open device those calls return at once.
 */
#include "engine/backends/desktop/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine::desktop {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open() {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::Log(std::string("Audio: no sound device (") + SDL_GetError() + "); sound is off");
        return false;
    }
    // Kept apart from device_, so that Close also undoes the subsystem's start when opening the
    // device fails.
    initialized_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: short enough for hits, long enough not to starve
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request. SDL converts the rest, so Callback can count
    // on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Debug::Log(std::string("Audio: no sound device (") + SDL_GetError() + "); sound is off");
        Close();
        return false;
    }
    // A newly opened device is paused, so the mixer can be replaced without the lock, at the rate
    // really obtained.
    mixer_ = AudioMixer(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    // Closing comes first, as it ends the callbacks that use this object.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialized_ = false;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo frame is 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    device->mixer_.Mix(reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(2 * sizeof(float)));
}

// The engine calls from the main thread; the callback runs on SDL's audio thread.
void SdlAudioDevice::Start(const AudioVoice& voice) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.Start(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Update(int voiceId, float volume, float pitch, bool paused) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.Update(voiceId, volume, pitch, paused);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Stop(int voiceId) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voiceId);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::SetListener(float volume, bool paused) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetListener(volume, paused);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine::desktop
