/*
 * Plays one-shots through the native player and loops through a growing list of audio sources,
 * both addressed by clip table row. Awake registers the manager and its sources, and Start fills
 * the name map, fileIDs_ and clips_, so nothing can be played before Start has run. Playing and
 * stopping go through Instance(), while the SetVolume calls and the inspection methods go through
 * Built(), which still answers for a disabled manager. Saved volumes live in PlayerPrefs, and
 * PlayOneShot reads its volume from there at each call.
 */
#include "library/sound/sound_manager.h"

#include "engine/app/player_prefs.h"
#include "engine/app/resources.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "platform/audio/native_audio.h"

namespace tarnwick {

using engine::AudioSource;
using engine::Debug;
using engine::PlayerPrefs;

void SoundManager::Awake() {
    // A rejected duplicate leaves before touching built_, so volume calls keep reaching the
    // registered manager's sources.
    if (!RegisterInstance(this)) return;
    built_ = this;
    audioSourceSet_.OneShot = oneShotAudioSource;
    audioSourceSet_.LoopList.clear();
    audioSourceSet_.LoopList.push_back(loopAudioSource);
}

void SoundManager::Start() {
    if (Instance() != this) return;  // a duplicate, deactivated at creation
    // Only the instance is given up. built_ stays, so volume calls still work, but the table is
    // not loaded and GetClip finds nothing.
    if (disabled) {
        ClearInstance(this);
        return;
    }
    // Silent until the logo ends (RestoreSoundState). A one-shot started meanwhile still plays
    // at the saved volume: PlayOneShot reads it from the saved key.
    SetVolumeOneShot(0);
    // FreeLoopSource copies the first source's volume, so a source added while this 0 stands is
    // silent too.
    SetVolumeLoop(0);
    LoadClipTable();
}

void SoundManager::OnDestroy() {
    ClearInstance(this);
    // A duplicate never became built_, so its destruction must not clear the pointer to the
    // registered manager.
    if (built_.get() == this) built_ = nullptr;
}

void SoundManager::OnApplicationPause(bool paused) {
    if (Built() != this) return;
    if (paused) {
        // The 0 is not saved, which is why the resume can read the right volumes back from
        // PlayerPrefs.
        SetVolumeOneShot(0);
        SetVolumeLoop(0);
    } else {
        SetVolumeOneShot(VolumeOneShot());
        SetVolumeLoop(VolumeLoop());
    }
}

// Keeps fileIDs_ and clips_ as long as the table, with a placeholder where a row has no file, so
// that one clip index fits both lists.
void SoundManager::LoadClipTable() {
    if (clipInfos.empty()) return;
    clipNameIndexPairs_.clear();
    for (size_t i = 0; i < clipInfos.size(); ++i) {
        // With "tap" in rows 1 and 4, the name gives 4, and row 1 can be reached by index only.
        clipNameIndexPairs_[clipInfos[i].Name] = static_cast<int>(i);  // a later row wins
    }
    platform::NativeAudio::MakePool(static_cast<int>(clipInfos.size()));
    fileIDs_.clear();
    for (const AudioClipInfo& info : clipInfos) {
        // The 0 holds the place of a row without a file; skipping it would shift the ids of all
        // later rows.
        fileIDs_.push_back(info.Path.empty() ? 0 : platform::NativeAudio::Load(info.Path));
    }
    Debug::Log(engine::Resources::AssetsDir() + "/");
    // Loop clips decode from the same packaged files; a failed one leaves an empty place.
    clips_.assign(clipInfos.size(), nullptr);
    for (size_t i = 0; i < clipInfos.size(); ++i) {
        if (clipInfos[i].Path.empty()) continue;
        clips_[i] = engine::AudioClip::Load(clipInfos[i].Path, clipInfos[i].Type);
    }
}

SoundManager* SoundManager::Built() {
    return built_.get();
}

// Used by the calls that play by name, so a misspelled name shows up in the log. ClipIndex does
// the same lookup without a warning.
int SoundManager::IndexOf(std::string_view name) const {
    auto it = clipNameIndexPairs_.find(std::string(name));
    if (it == clipNameIndexPairs_.end()) {
        Debug::LogWarning("SoundManager: no sound named \"" + std::string(name) + "\"");
        return -1;
    }
    return it->second;
}

int SoundManager::ClipIndex(std::string_view name) {
    SoundManager* m = Built();
    if (!m) return -1;
    auto it = m->clipNameIndexPairs_.find(std::string(name));
    return it == m->clipNameIndexPairs_.end() ? -1 : it->second;
}

void SoundManager::PlayOneShot(int clipIndex, float volumeScale) {
    SoundManager* m = Instance();
    if (!m) return;
    // fileIDs_ is empty until Start has loaded the table, so before that even index 0 ends here.
    if (clipIndex < 0 || clipIndex >= static_cast<int>(m->fileIDs_.size())) {
        Debug::LogWarning("SoundManager: no one-shot with clip index " + std::to_string(clipIndex));
        return;
    }
    // A saved volume of 0.8 with a scale of 0.5 plays at 0.4. Only the newest id is kept, so
    // StopOneShot and SetVolumeOneShot act on the last stream alone.
    m->oneShotSoundId_ = platform::NativeAudio::Play(m->fileIDs_[static_cast<size_t>(clipIndex)],
                                                     VolumeOneShot() * volumeScale, -1, 1, 0, 1.f);
}

void SoundManager::PlayOneShot(std::string_view clipName, float volumeScale) {
    SoundManager* m = Instance();
    if (!m) return;
    int index = m->IndexOf(clipName);
    if (index >= 0) PlayOneShot(index, volumeScale);
}

void SoundManager::DelayPlayOneShot(float delayTime, std::string_view clipName, float volumeScale) {
    SoundManager* m = Instance();
    if (!m) return;
    // The name is copied into the callback because the view's text may be gone when the delay
    // ends. Manager, index and saved volume are looked up at that time, not now.
    MonoBehaviourExtensions::SafeDelayExecute(
        m, m->delayPlayOneShotCoroutine_, delayTime,
        [name = std::string(clipName), volumeScale] { PlayOneShot(name, volumeScale); }, true);
}

// Gives the first idle source, else a new copy of the front one. The front source is the template,
// so it has to stay alive for the list to grow.
AudioSource* SoundManager::FreeLoopSource() {
    auto& list = audioSourceSet_.LoopList;
    for (const auto& ref : list) {
        if (AudioSource* s = ref.get(); s && !s->isPlaying()) return s;
    }
    AudioSource* first = list.empty() ? nullptr : list.front().get();
    if (!first) {
        Debug::LogWarning("SoundManager: no loop source to copy");
        return nullptr;
    }
    // Every source plays: a copy of the first joins the pool under the manager's object.
    engine::GameObject* go =
        engine::GameObject::Create(first->gameObject()->name() + "(Clone)", transform());
    go->SetLayer(first->gameObject()->layer());
    AudioSource* copy = go->AddComponent<AudioSource>();
    // PlayLoopNow sets the clip and loop flag again but not volume, pitch or mute, so a new source
    // gets those from here alone.
    copy->SetClip(first->clip());
    copy->SetVolume(first->volume());
    copy->SetPitch(first->pitch());
    copy->SetLoop(first->loop());
    copy->SetMute(first->mute());
    copy->spatialBlend = first->spatialBlend;
    copy->priority = first->priority;
    copy->ignoreListenerPause = first->ignoreListenerPause;
    copy->playOnAwake = first->playOnAwake;
    // Being in the list is what lets SetVolumeLoop and StopLoop reach the copy, and lets a later
    // loop reuse it once it is idle.
    list.push_back(copy);
    return copy;
}

void SoundManager::PlayLoopNow(int clipIndex, float time) {
    if (clipIndex < 0 || clipIndex >= static_cast<int>(clips_.size())) {
        Debug::LogWarning("SoundManager: no loop with clip index " + std::to_string(clipIndex));
        return;
    }
    AudioSource* source = FreeLoopSource();
    if (!source) return;
    source->SetClip(clips_[static_cast<size_t>(clipIndex)]);
    // StopLoop clears this flag on every source, so a reused one needs it set again.
    source->SetLoop(true);
    source->Play();
    // The timer stops all loops, not just this one, and the newest timer counts: a 5-second loop
    // followed one second later by a 10-second loop both end 11 seconds after the first began.
    if (time != 0) {
        MonoBehaviourExtensions::SafeDelayExecute(
            this, stopLoopRoutine_, time, [] { StopLoop(); }, true);
    }
}

void SoundManager::PlayLoop(int clipIndex, float time) {
    if (SoundManager* m = Instance()) m->PlayLoopNow(clipIndex, time);
}

void SoundManager::PlayLoop(std::string_view clipName, float time) {
    SoundManager* m = Instance();
    if (!m) return;
    int index = m->IndexOf(clipName);
    if (index >= 0) m->PlayLoopNow(index, time);
}

void SoundManager::PlayLoop(float delayTime, float loopTime, std::string_view clipName) {
    SoundManager* m = Instance();
    if (!m) return;
    // An unknown name is reported when the delay ends, since only then does PlayLoop look it up.
    MonoBehaviourExtensions::SafeDelayExecute(
        m, m->delayPlayLoopCoroutine_, delayTime,
        [name = std::string(clipName), loopTime] { PlayLoop(name, loopTime); }, true);
}

void SoundManager::StopLoop() {
    SoundManager* m = Instance();
    if (!m) return;
    // Without this, a loop still waiting out its delay would start after the stop.
    MonoBehaviourExtensions::SafeStopCoroutine(m, m->delayPlayLoopCoroutine_);
    for (const auto& ref : m->audioSourceSet_.LoopList) {
        if (AudioSource* s = ref.get()) {
            s->Stop();
            s->SetLoop(false);
        }
    }
}

void SoundManager::StopOneShot() {
    SoundManager* m = Instance();
    if (!m) return;
    MonoBehaviourExtensions::SafeStopCoroutine(m, m->delayPlayOneShotCoroutine_);
    platform::NativeAudio::Stop(m->oneShotSoundId_);
}

void SoundManager::Stop() {
    StopLoop();
    StopOneShot();
}

void SoundManager::PlayButtonSound() {
    SoundManager* m = Instance();
    // The -1 test keeps a table without a button row from logging a warning at each press. At the
    // default volume the sound plays at 0.5 x 0.5 = 0.25.
    if (m && m->buttonClipIndex != -1) PlayOneShot(m->buttonClipIndex, 0.5f);
}

// Null stands alike for no manager, an unknown name, a row without a file and a clip that failed
// to load.
std::shared_ptr<engine::AudioClip> SoundManager::GetClip(std::string_view name) {
    SoundManager* m = Built();
    if (!m) return nullptr;
    auto it = m->clipNameIndexPairs_.find(std::string(name));
    if (it == m->clipNameIndexPairs_.end() || it->second >= static_cast<int>(m->clips_.size())) {
        return nullptr;
    }
    return m->clips_[static_cast<size_t>(it->second)];
}

void SoundManager::SetVolumeOneShot(float volumeScale) {
    SoundManager* m = Built();
    // The id is 0 until a first one-shot has been played.
    if (m && m->oneShotSoundId_ != 0) {
        platform::NativeAudio::SetVolume(m->oneShotSoundId_, volumeScale, -1);
    }
}

void SoundManager::SetVolumeLoop(float volumeScale) {
    SoundManager* m = Built();
    if (!m) return;
    for (const auto& ref : m->audioSourceSet_.LoopList) {
        if (AudioSource* s = ref.get()) s->SetVolume(volumeScale);
    }
}

void SoundManager::RestoreSoundState() {
    // Asks Instance() and not Built(), so the sources of a disabled manager are left as they are.
    if (!Instance()) return;
    SetVolumeOneShot(VolumeOneShot());
    SetVolumeLoop(VolumeLoop());
}

float SoundManager::VolumeOneShot() {
    return PlayerPrefs::GetFloat(kVolumeOneShotKey, kDefaultVolume);
}

void SoundManager::VolumeOneShot(float value) {
    // The old value must be read before SetFloat below overwrites it: going from 0.5 to 0.8 leaves
    // 0.5 as the previous volume. Both keys are written even when no manager exists.
    PreVolumeOneShot(VolumeOneShot());
    SetVolumeOneShot(value);
    PlayerPrefs::SetFloat(kVolumeOneShotKey, value);
}

float SoundManager::VolumeLoop() {
    return PlayerPrefs::GetFloat(kVolumeLoopKey, kDefaultVolume);
}

void SoundManager::VolumeLoop(float value) {
    PreVolumeLoop(VolumeLoop());
    SetVolumeLoop(value);
    PlayerPrefs::SetFloat(kVolumeLoopKey, value);
}

float SoundManager::PreVolumeOneShot() {
    return PlayerPrefs::GetFloat(kPreVolumeOneShotKey, kDefaultVolume);
}

void SoundManager::PreVolumeOneShot(float value) {
    PlayerPrefs::SetFloat(kPreVolumeOneShotKey, value);
}

float SoundManager::PreVolumeLoop() {
    return PlayerPrefs::GetFloat(kPreVolumeLoopKey, kDefaultVolume);
}

void SoundManager::PreVolumeLoop(float value) {
    PlayerPrefs::SetFloat(kPreVolumeLoopKey, value);
}

bool SoundManager::MuteOneShot() {
    return PlayerPrefs::GetInt(kMuteOneShotKey, 0) == 1;
}

void SoundManager::MuteOneShot(bool value) {
    // Muting at 0.8 saves 0.8 as previous and sets 0. Unmuting reads that 0.8 before the setter
    // stores the current 0 as previous, so the volume returns to 0.8.
    VolumeOneShot(value ? 0.f : PreVolumeOneShot());
    PlayerPrefs::SetInt(kMuteOneShotKey, value ? 1 : 0);
}

bool SoundManager::MuteLoop() {
    return PlayerPrefs::GetInt(kMuteLoopKey, 0) == 1;
}

void SoundManager::MuteLoop(bool value) {
    // The silence comes from the volume of 0; no playing code reads the mute flag.
    VolumeLoop(value ? 0.f : PreVolumeLoop());
    PlayerPrefs::SetInt(kMuteLoopKey, value ? 1 : 0);
}

// The pointer leads into the manager itself, so it must not be kept beyond the manager's life.
const AudioSourceSet* SoundManager::audioSourceSet() {
    SoundManager* m = Built();
    return m ? &m->audioSourceSet_ : nullptr;
}

int SoundManager::oneShotSoundId() {
    SoundManager* m = Built();
    return m ? m->oneShotSoundId_ : 0;
}

const std::vector<int>* SoundManager::fileIDs() {
    SoundManager* m = Built();
    return m ? &m->fileIDs_ : nullptr;
}

}  // namespace tarnwick
