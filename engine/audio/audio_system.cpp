/*
 * Connects the sources of one engine to its device. A phase handler calls Advance each frame,
 * which steps the registered sources; listener changes are stored here and passed on to the device
 * if there is one.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    handler_ = engine.AddPhaseHandler(FramePhase::Animation, [this](float) { Advance(); });
}

AudioSystem::~AudioSystem() {
    // The handler captures this, so it must not outlive the system.
    engine_.RemovePhaseHandler(handler_);
}

AudioSystem* AudioSystem::Of(Engine* engine) {
    return engine ? &engine->GetOrAddService<AudioSystem>(*engine) : nullptr;
}

AudioSystem* AudioSystem::Find(Engine* engine) {
    return engine ? engine->GetService<AudioSystem>() : nullptr;
}

void AudioSystem::SetDevice(AudioDevice* device) {
    device_ = device;
    // A device installed late still learns the volume and pause set before it came.
    if (device_) device_->SetListener(listenerVolume_, listenerPaused_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
    if (device_) device_->SetListener(listenerVolume_, listenerPaused_);
}

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    if (device_) device_->SetListener(listenerVolume_, listenerPaused_);
}

void AudioSystem::Add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(source);
    }
}

void AudioSystem::Remove(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it != sources_.end()) sources_.erase(it);
}

void AudioSystem::Advance() {
    const float dt = engine_.time().unscaledDeltaTime;
    // Walks a copy, so an Add or Remove made while a source advances cannot invalidate the
    // iteration.
    auto snapshot = snapshot_.Copy(sources_);
    for (AudioSource* s : *snapshot)
        s->Advance(dt, listenerPaused_);
}

}  // namespace engine
