/*
 * Holds the running voices and sums them into a stereo buffer on demand. Start, Update and Stop
 * edit the voice list by id, and each Mix moves the positions on and drops voices that have ended.
 * Update and Stop do nothing for an id that is not in the list, such as one that has already
 * played out.
 */
#include "engine/backends/desktop/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

void AudioMixer::Start(const AudioVoice& voice) {
    if (!voice.clip || voice.clip->samples() <= 0 || voice.clip->channels() <= 0) return;
    // Keeps ids unique: starting an id that is still running replaces its voice.
    Stop(voice.id);
    Voice v;
    v.id = voice.id;
    v.clip = voice.clip;
    // Seconds become clip frames: 0.5 s at 44100 Hz is frame 22050.
    v.position = std::clamp(static_cast<double>(voice.startTime) * voice.clip->frequency(), 0.0,
                            static_cast<double>(voice.clip->samples()));
    v.volume = voice.volume;
    v.pitch = voice.pitch;
    v.loop = voice.loop;
    voices_.push_back(std::move(v));
}

AudioMixer::Voice* AudioMixer::Find(int voiceId) {
    for (Voice& v : voices_)
        if (v.id == voiceId) return &v;
    return nullptr;
}

bool AudioMixer::Playing(int voiceId) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voiceId; });
}

void AudioMixer::Update(int voiceId, float volume, float pitch, bool paused) {
    if (Voice* v = Find(voiceId)) {
        v->volume = volume;
        v->pitch = pitch;
        v->paused = paused;
    }
}

void AudioMixer::Stop(int voiceId) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.id == voiceId; }),
                  voices_.end());
}

void AudioMixer::SetListener(float volume, bool paused) {
    listenerVolume_ = std::max(0.f, volume);
    listenerPaused_ = paused;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    // Returns before any voice is mixed, so positions stay put and sound resumes where it stopped.
    if (listenerPaused_) return;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](Voice& v) { return !MixVoice(v, out, frames); }),
                  voices_.end());
    // Clamped only after the sum, since several voices together may exceed full scale.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.f, 1.f);
}

bool AudioMixer::MixVoice(Voice& v, float* out, int frames) const {
    if (v.paused) return true;
    const AudioClip& clip = *v.clip;
    const std::vector<float>& data = clip.data();
    const int channels = clip.channels();
    const auto length = static_cast<double>(clip.samples());
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device steps by
    // 0.91875.
    const double step = static_cast<double>(v.pitch) * clip.frequency() / rate_;
    const float gain = v.volume * listenerVolume_;
    if (step == 0) return true;  // pitch 0 holds the voice where it is
    auto sample = [&](int64_t frame, int channel) {
        // Interpolation reads one frame ahead. In a loop, the frame after the last is the first,
        // which joins the seam; otherwise it is silence.
        if (v.loop) {
            frame %= static_cast<int64_t>(length);
            if (frame < 0) frame += static_cast<int64_t>(length);
        } else if (frame < 0 || frame >= static_cast<int64_t>(length)) {
            return 0.f;
        }
        // A mono clip feeds both sides from channel 0; channels beyond the second are not read.
        return data[static_cast<size_t>(frame) * static_cast<size_t>(channels) +
                    static_cast<size_t>(std::min(channel, channels - 1))];
    };
    for (int i = 0; i < frames; ++i) {
        if (!v.loop && (v.position >= length || v.position < 0)) return false;
        const double floor = std::floor(v.position);
        const auto f0 = static_cast<int64_t>(floor);
        // Position 10.25 gives frame 10 and t = 0.25: three quarters of frame 10 plus a quarter of
        // frame 11.
        const auto t = static_cast<float>(v.position - floor);
        for (int c = 0; c < 2; ++c) {
            const float a = sample(f0, c);
            const float b = sample(f0 + 1, c);
            out[i * 2 + c] += (a + (b - a) * t) * gain;
        }
        v.position += step;
        if (v.loop) {
            v.position = std::fmod(v.position, length);
            if (v.position < 0) v.position += length;
        }
    }
    return v.loop || (v.position < length && v.position >= 0);
}

}  // namespace engine::desktop
