#pragma once
// Plays every sound of the game. One-shots go to the native short-sound player (low latency,
// files preloaded into its pool at start-up); loops (ambience, music) play on the engine's audio
// sources, of which the manager keeps a pool that only grows. Sounds are named in the clip table
// set on the manager's object; a sound's clip index is its row number.
//
// Two volumes, one-shots and loops, are saved with their mute flags and previous values in
// PlayerPrefs. The manager silences what plays on its first frame (the start-up logo) and while
// the application is paused; RestoreSoundState and the resume apply the saved volumes again.
//
// Every operation is static. Those that play or stop do nothing while there is no active manager
// (none exists, or it was marked disabled). The volume operations act on the sources of the
// manager that was created last, disabled or not, and do nothing before one exists.
// Saved properties are read with X() and written with X(value); SetVolumeOneShot and
// SetVolumeLoop only change what plays and save nothing.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "library/shell/singleton.h"

namespace tarnwick {

// One row of the clip table.
struct AudioClipInfo {
    std::string Name;
    std::string Path;  // in the packaged assets folder; empty when the row has no file
    engine::AudioType Type = engine::AudioType::UNKNOWN;  // UNKNOWN: by the file's header
};

struct AudioSourceSet {
    engine::Ref<engine::AudioSource> OneShot;  // set aside; one-shots go to the native player
    std::vector<engine::Ref<engine::AudioSource>> LoopList;
};

class SoundManager : public engine::Behaviour, public Singleton<SoundManager> {
public:
    static constexpr const char* kVolumeOneShotKey = "VolumeOneShot";
    static constexpr const char* kVolumeLoopKey = "VolumeLoop";
    static constexpr const char* kPreVolumeOneShotKey = "PreVolumeOneShot";
    static constexpr const char* kPreVolumeLoopKey = "PreVolumeLoop";
    static constexpr const char* kMuteOneShotKey = "MuteOneShot";
    static constexpr const char* kMuteLoopKey = "MuteLoop";
    static constexpr float kDefaultVolume = 0.5f;

    // Set on the object before it wakes.
    bool disabled = false;  // switches the whole manager off at its first frame
    engine::Ref<engine::AudioSource> oneShotAudioSource;
    engine::Ref<engine::AudioSource> loopAudioSource;
    std::vector<AudioClipInfo> clipInfos;
    int buttonClipIndex = -1;  // -1: no button sound

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // One-shots: the row's native file at VolumeOneShot x volumeScale on both channels.
    static void PlayOneShot(int clipIndex, float volumeScale = 0.5f);
    static void PlayOneShot(std::string_view clipName, float volumeScale = 0.5f);
    // After `delayTime` seconds of real time; replaces a delayed one-shot still pending.
    static void DelayPlayOneShot(float delayTime, std::string_view clipName,
                                 float volumeScale = 0.5f);
    // Loops on the first free loop source (a new one when all play). A `time` other than 0
    // stops every loop that many seconds of real time later, replacing an earlier such stop.
    static void PlayLoop(int clipIndex, float time = 0);
    static void PlayLoop(std::string_view clipName, float time = 0);
    // PlayLoop(clipName, loopTime) after `delayTime` seconds of real time; replaces a delayed
    // loop still pending.
    static void PlayLoop(float delayTime, float loopTime, std::string_view clipName);
    // Cancels a pending delayed loop; every loop source stops and loses its loop flag.
    static void StopLoop();
    // Cancels a pending delayed one-shot and stops the last one-shot stream.
    static void StopOneShot();
    static void Stop();
    static void PlayButtonSound();

    // The decoded loop clip of the row of that name; null when unknown or not loaded.
    static std::shared_ptr<engine::AudioClip> GetClip(std::string_view name);

    // Only what plays: the last one-shot stream (when one was started) and the loop sources.
    static void SetVolumeOneShot(float volumeScale);
    static void SetVolumeLoop(float volumeScale);
    // Applies the saved volumes (after the logo).
    static void RestoreSoundState();

    // Saved properties. Setting a volume first saves the current one as its previous volume.
    static float VolumeOneShot();
    static void VolumeOneShot(float value);
    static float VolumeLoop();
    static void VolumeLoop(float value);
    static float PreVolumeOneShot();
    static void PreVolumeOneShot(float value);
    static float PreVolumeLoop();
    static void PreVolumeLoop(float value);
    // Muting sets the volume to 0; unmuting sets it to the previous volume.
    static bool MuteOneShot();
    static void MuteOneShot(bool value);
    static bool MuteLoop();
    static void MuteLoop(bool value);

    // Inspection, for tests and the tester overlay.
    static const AudioSourceSet* audioSourceSet();
    static int oneShotSoundId();
    static const std::vector<int>* fileIDs();
    static int ClipIndex(std::string_view name);  // -1 when unknown

private:
    static SoundManager* Built();  // the manager whose sources exist, active or disabled
    void LoadClipTable();
    int IndexOf(std::string_view name) const;
    void PlayLoopNow(int clipIndex, float time);
    engine::AudioSource* FreeLoopSource();

    AudioSourceSet audioSourceSet_;
    std::vector<std::shared_ptr<engine::AudioClip>> clips_;
    std::unordered_map<std::string, int> clipNameIndexPairs_;
    std::vector<int> fileIDs_;
    int oneShotSoundId_ = 0;
    engine::Coroutine stopLoopRoutine_;
    engine::Coroutine delayPlayOneShotCoroutine_;
    engine::Coroutine delayPlayLoopCoroutine_;

    static inline engine::Ref<SoundManager> built_;
};

}  // namespace tarnwick
