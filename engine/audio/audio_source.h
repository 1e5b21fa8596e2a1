#pragma once
// Plays clips on a scene object. `Play` plays the source's clip from its time (looping when
// `loop`); `PlayOneShot` plays another clip once on top, at the source's volume times a scale,
// without disturbing the main clip. A source with playOnAwake plays whenever it is enabled on an
// active object; disabling it or hiding its object stops every sound it plays.
//
// Time runs in real time (see AudioSystem): isPlaying turns false once a non-looping clip and
// every one-shot have played out.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what the source plays of the old one (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0, 3]
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    bool playOnAwake = true;
    float spatialBlend = 0;  // 0: 2D, 1: fully 3D
    int priority = 128;
    bool ignoreListenerPause = false;
    // The object goes away once the source falls silent (PlayClipAtPoint sets it).
    bool destroyWhenDone = false;

    void Play();
    // Plays after `delay` seconds of real time.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    // Plays the clip at a world position from a new object that goes away when it is done.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position,
                                float volume = 1.f);

    // The main clip is playing (and not paused), or a one-shot is.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const { return time_; }
    void SetTime(float seconds);
    int timeSamples() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the AudioSystem once per frame with the real time that passed.
    void Advance(float realDelta, bool listenerPaused);

private:
    struct OneShot {
        int voice;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float elapsed;
        int64_t startFrame;
    };
    AudioSystem* System() const;
    float EffectiveVolume() const { return mute_ ? 0.f : volume_; }
    void StartMainVoice();
    void StopMainVoice();
    void StopOneShots();
    void PushVolumes();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    bool playing_ = false;  // main clip started and not stopped or finished
    bool paused_ = false;
    bool delayed_ = false;  // waiting out PlayDelayed
    int voice_ = 0;
    int64_t startFrame_ = -1;
    std::vector<OneShot> oneShots_;
    bool registered_ = false;
};

}  // namespace engine
