/*
 * Forwards the static listener calls to the current engine's AudioSystem; with no current engine
 * the volume reads 1, pause reads false and the setters do nothing.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

float AudioListener::volume() {
    AudioSystem* a = AudioSystem::Current();
    return a ? a->listenerVolume() : 1.f;
}

void AudioListener::SetVolume(float v) {
    if (AudioSystem* a = AudioSystem::Current()) a->SetListenerVolume(v);
}

bool AudioListener::pause() {
    AudioSystem* a = AudioSystem::Current();
    return a && a->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* a = AudioSystem::Current()) a->SetListenerPaused(paused);
}

}  // namespace engine
