/*
 * Keeps a source's playback state (main clip position, pending delay, one-shots) on its own clock
 * and mirrors it to the audio device through voice ids. Play, SetTime and PlayOneShot start
 * voices, the volume, pitch, mute and pause calls resend values to running ones, and Advance, run
 * by the AudioSystem while the source is registered, moves the clock and retires what has ended.
 * The device is optional: without one the same state still advances, so isPlaying and
 * destroyWhenDone keep working.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

// The system holds raw pointers, so a source destroyed while registered must take itself out. Find
// is used because teardown must not create an AudioSystem.
AudioSource::~AudioSource() {
    if (registered_ && gameObject()) {
        if (AudioSystem* a = AudioSystem::Find(gameObject()->engine())) a->Remove(this);
    }
}

AudioSystem* AudioSource::System() const {
    return AudioSystem::Of(gameObject()->engine());
}

void AudioSource::OnEnable() {
    System()->Add(this);
    registered_ = true;
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* a = AudioSystem::Find(gameObject()->engine())) a->Remove(this);
    registered_ = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback and position untouched.
    if (clip == clip_) return;
    StopMainVoice();
    playing_ = paused_ = delayed_ = false;
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so a non-finite volume becomes silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    PushVolumes();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.f, 3.f) : 1.f;
    PushVolumes();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushVolumes();
}

void AudioSource::Play() {
    delayed_ = false;
    if (!clip_ || !isActiveAndEnabled()) return;
    // Only a running clip goes back to 0; a paused one, or one placed by SetTime, starts from
    // time_.
    if (playing_ && !paused_) time_ = 0;  // playing again restarts
    StopMainVoice();
    paused_ = false;
    playing_ = true;
    StartMainVoice();
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip_ || !isActiveAndEnabled()) return;
    // Written as a negation so that NaN, like zero and negative delays, plays at once.
    if (!(delay > 0)) {
        Play();
        return;
    }
    StopMainVoice();
    playing_ = paused_ = false;
    delayed_ = true;
    delayLeft_ = delay;
}

void AudioSource::Stop() {
    StopMainVoice();
    StopOneShots();
    playing_ = paused_ = delayed_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ && oneShots_.empty()) return;
    paused_ = true;
    PushVolumes();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    PushVolumes();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    AudioSystem* a = System();
    // The scale has no upper bound: at source volume 0.5, a scale of 3 hands the device 1.5.
    const float scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 0.f;
    OneShot shot{a->NextVoiceId(), clip, scale, 0.f, a->engine().time().frameCount};
    if (AudioDevice* d = a->device()) {
        AudioVoice v;
        v.id = shot.voice;
        v.clip = clip;
        v.volume = EffectiveVolume() * scale;
        v.pitch = pitch_;
        v.oneShot = true;
        v.spatialBlend = spatialBlend;
        v.position = transform()->position();
        v.source = gameObject()->name();
        d->Start(v);
    }
    oneShots_.push_back(std::move(shot));
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    s->SetVolume(volume);
    s->spatialBlend = 1.f;
    s->destroyWhenDone = true;
    s->Play();
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    return playing_ || !oneShots_.empty();
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    time_ = std::clamp(seconds, 0.f, clip_->length());
    if (playing_) {
        // The device plays from a start point: restart the voice there.
        StopMainVoice();
        StartMainVoice();
    }
}

// The frame is rounded down: 1.5 s into a 44100 Hz clip is frame 66150.
int AudioSource::timeSamples() const {
    return clip_ ? static_cast<int>(std::floor(time_ * clip_->frequency())) : 0;
}

void AudioSource::StartMainVoice() {
    AudioSystem* a = System();
    // Ids count up from 1, so 0 in voice_ can mean that there is no main voice.
    voice_ = a->NextVoiceId();
    startFrame_ = a->engine().time().frameCount;
    if (AudioDevice* d = a->device()) {
        AudioVoice v;
        v.id = voice_;
        v.clip = clip_;
        v.volume = EffectiveVolume();
        v.pitch = pitch_;
        v.loop = loop_;
        v.startTime = time_;
        v.spatialBlend = spatialBlend;
        v.position = transform()->position();
        v.source = gameObject()->name();
        d->Start(v);
    }
}

void AudioSource::StopMainVoice() {
    if (voice_ == 0) return;
    if (AudioSystem* a = AudioSystem::Find(gameObject()->engine())) {
        if (AudioDevice* d = a->device()) d->Stop(voice_);
    }
    voice_ = 0;
}

void AudioSource::StopOneShots() {
    AudioSystem* a = AudioSystem::Find(gameObject()->engine());
    AudioDevice* d = a ? a->device() : nullptr;
    if (d) {
        for (const OneShot& s : oneShots_)
            d->Stop(s.voice);
    }
    oneShots_.clear();
}

// Update takes volume, pitch and pause together, so a change to one of them resends all three for
// the main voice and each one-shot.
void AudioSource::PushVolumes() {
    AudioSystem* a = AudioSystem::Find(gameObject()->engine());
    AudioDevice* d = a ? a->device() : nullptr;
    if (!d) return;
    if (voice_ != 0) d->Update(voice_, EffectiveVolume(), pitch_, paused_);
    for (const OneShot& s : oneShots_) {
        d->Update(s.voice, EffectiveVolume() * s.volumeScale, pitch_, paused_);
    }
}

void AudioSource::Advance(float realDelta, bool listenerPaused) {
    // A hold freezes the delay, the main clip and the one-shots alike, so they go on from the same
    // point afterwards.
    const bool held = paused_ || (listenerPaused && !ignoreListenerPause);
    if (!held && realDelta > 0) {
        const int64_t frame = gameObject()->engine()->time().frameCount;
        if (delayed_) {
            delayLeft_ -= realDelta;
            if (delayLeft_ <= 0) Play();
        } else if (playing_ && startFrame_ != frame && clip_) {
            // With 0.02 s passed at pitch 1.5, the clip moves on by 0.03 s.
            time_ += realDelta * pitch_;
            const float length = clip_->length();
            if (time_ >= length) {
                if (loop_ && length > 0) {
                    // Keeps the overshoot, so the loop does not drift: 2.03 s into a 2 s clip
                    // becomes 0.03 s.
                    time_ = std::fmod(time_, length);
                } else {
                    StopMainVoice();
                    playing_ = false;
                    time_ = 0;
                }
            }
        }
        AudioSystem* a = AudioSystem::Find(gameObject()->engine());
        AudioDevice* d = a ? a->device() : nullptr;
        for (auto it = oneShots_.begin(); it != oneShots_.end();) {
            if (it->startFrame != frame) it->elapsed += realDelta * pitch_;
            if (it->elapsed >= it->clip->length()) {
                if (d) d->Stop(it->voice);
                it = oneShots_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Checked even while held, so a Stop during a listener pause still lets the object go. A
    // pending delay counts as busy, and clearing the flag keeps Destroy from being requested
    // again.
    if (destroyWhenDone && !playing_ && !delayed_ && oneShots_.empty()) {
        Object::Destroy(gameObject());
        destroyWhenDone = false;
    }
}

}  // namespace engine
