/*
 * Plays short sounds through a fixed set of audio sources on one persistent object, with the state
 * held in a service of the current engine. MakePool must come first, then Load for file ids, then
 * Play, which picks a slot and answers a stream id. Later calls find the slot by that id and do
 * nothing once another play has taken it. The engine can only loop or not loop, so a phase handler
 * counts playing time and stops streams with a limited number of repeats.
 */
#include "platform/audio/native_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace platform {

namespace {

float ClampVolume(float v) {
    // The finite test comes first because clamping would let NaN through; infinity also becomes 0
    // and not full volume.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

float ClampRate(float r) {
    // A rate that isn't finite falls back to normal speed, while a finite one goes to the nearest
    // limit: 3 becomes 2.
    return std::isfinite(r) ? std::clamp(r, 0.5f, 2.f) : 1.f;
}

// The right volume -1 stands for "same as the left".
float RightOrLeft(float left, float right) {
    // Only exactly -1 copies the left volume; another negative value such as -0.5 is clamped to 0.
    return right == -1.f ? left : ClampVolume(right);
}

}  // namespace

NativeAudioService::NativeAudioService(engine::Engine& e) : engine(e) {
    // After the audio system (order 0) has advanced the sources in the same phase.
    handler_ = e.AddPhaseHandler(
        engine::FramePhase::Animation, [this](float) { Advance(); }, 1);
}

NativeAudioService::~NativeAudioService() {
    // The handler captures this, so it has to be gone before the service is.
    engine.RemovePhaseHandler(handler_);
}

void NativeAudioService::Advance() {
    const engine::AudioSystem* audio = engine::AudioSystem::Find(&engine);
    const bool listenerPaused = audio && audio->listenerPaused();
    const float dt = engine.time().unscaledDeltaTime;
    const int64_t frame = engine.time().frameCount;
    for (Slot& slot : slots) {
        engine::AudioSource* source = slot.source.get();
        // Only counted repeats need watching: a stream with repeat 0 isn't looped and ends by
        // itself, and one with -1 goes on until stopped.
        if (!source || slot.stream.repeat <= 0 || !source->isPlaying()) continue;
        // A stream started in this frame is skipped, since the frame's delta covers time before it
        // began. While the listener is paused, only sources that ignore the pause keep counting.
        if (slot.startFrame == frame || (listenerPaused && !source->ignoreListenerPause)) continue;
        // Counts seconds of clip, not of real time. A 2 second clip with repeat 2 stops at 2 * 3 =
        // 6 clip seconds, which at pitch 2 takes 3 real seconds.
        slot.elapsed += dt * source->pitch();
        const float length = source->clip() ? source->clip()->length() : 0.f;
        if (slot.elapsed >= length * static_cast<float>(slot.stream.repeat + 1)) source->Stop();
    }
}

void NativeAudio::EnsureRoot(NativeAudioService& s) {
    // The hidden object may have gone with a careless Destroy: make it again.
    if (s.root) return;
    engine::GameObject* root = engine::GameObject::Create(kRootName);
    engine::DontDestroyOnLoad(root);
    s.root = root;
    // Adds one source per slot, so the slots must be sized before this runs. Old stream ids stay
    // in their slots, now with new, idle sources.
    for (auto& slot : s.slots) {
        engine::AudioSource* source = root->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        slot.source = source;
        slot.stream.playing = false;
    }
}

NativeAudioService* NativeAudio::Service(bool create) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    // Queries and Release pass false, so they don't bring a service into being; the result can be
    // null even with an engine.
    if (!create) return e->GetService<NativeAudioService>();
    return &e->GetOrAddService<NativeAudioService>(*e);
}

void NativeAudio::MakePool(int maxStreams) {
    // Drops the old slots and files first, so resize below makes fresh slots with stream id 0.
    Release();
    NativeAudioService* s = Service(true);
    if (!s) return;
    s->poolSize = std::max(1, maxStreams);
    s->slots.resize(static_cast<size_t>(s->poolSize));
    EnsureRoot(*s);
}

int NativeAudio::Load(std::string_view assetPath) {
    NativeAudioService* s = Service(false);
    if (!s || s->poolSize == 0) {
        engine::Debug::LogWarning("NativeAudio: load of \"" + std::string(assetPath) +
                                  "\" before a pool was made");
        return 0;
    }
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(assetPath);
    if (!clip) {
        engine::Debug::LogWarning("NativeAudio: cannot load \"" + std::string(assetPath) + "\"");
        return 0;
    }
    s->files.push_back(std::move(clip));
    // The id is the count after adding, so the first file gets 1 and 0 stays free for failure.
    // Loading one path twice gives two ids.
    return static_cast<int>(s->files.size());
}

int NativeAudio::Play(int fileId, float leftVolume, float rightVolume, int priority, int repeat,
                      float rate) {
    NativeAudioService* s = Service(false);
    if (!s || s->poolSize == 0) {
        engine::Debug::LogWarning("NativeAudio: play before a pool was made");
        return 0;
    }
    if (fileId <= 0 || fileId > static_cast<int>(s->files.size())) {
        engine::Debug::LogWarning("NativeAudio: play of unknown file id " + std::to_string(fileId));
        return 0;
    }

    // Must come before the search for a slot, which passes over slots whose source is gone.
    EnsureRoot(*s);

    // A free stream, else the one of the lowest priority, oldest first.
    NativeAudioService::Slot* chosen = nullptr;
    for (auto& slot : s->slots) {
        if (slot.source && !slot.source->isPlaying()) {
            chosen = &slot;
            break;
        }
    }
    if (!chosen) {
        for (auto& slot : s->slots) {
            if (!slot.source) continue;
            // With every slot busy at priority and id (2, 5), (1, 7) and (1, 6), the last is
            // chosen: lowest priority, then smallest id, as ids grow with each play.
            if (!chosen || slot.stream.priority < chosen->stream.priority ||
                (slot.stream.priority == chosen->stream.priority &&
                 slot.stream.streamId < chosen->stream.streamId)) {
                chosen = &slot;
            }
        }
        // An equal priority takes the stream; only a lower one is refused. In the example above, 1
        // gets in and 0 does not.
        if (!chosen || priority < chosen->stream.priority) return 0;
    }

    const float left = ClampVolume(leftVolume);
    const float right = RightOrLeft(left, rightVolume);
    engine::AudioSource* source = chosen->source.get();
    source->Stop();
    source->SetClip(s->files[static_cast<size_t>(fileId - 1)]);
    source->SetVolume(std::max(left, right));
    source->SetPitch(ClampRate(rate));
    // A counted repeat loops endlessly as far as the source knows; Advance ends it.
    source->SetLoop(repeat != 0);
    source->Play();

    // Overwriting the record ends the old id's hold on the slot. The new id is drawn only here, so
    // refused plays use none up, and the first id is 1.
    chosen->stream =
        NativeAudioStream{++s->lastStreamId,        fileId,          left, right, priority,
                          repeat < 0 ? -1 : repeat, ClampRate(rate), true};
    chosen->elapsed = 0;
    chosen->startFrame = s->engine.time().frameCount;
    return chosen->stream.streamId;
}

NativeAudioService::Slot* NativeAudio::FindSlot(int streamId) {
    NativeAudioService* s = Service(false);
    // Unused slots carry id 0, so without this test a 0 from a refused play would match one of
    // them.
    if (!s || streamId <= 0) return nullptr;
    for (auto& slot : s->slots) {
        if (slot.stream.streamId == streamId && slot.source) return &slot;
    }
    return nullptr;
}

void NativeAudio::SetVolume(int streamId, float leftVolume, float rightVolume) {
    NativeAudioService::Slot* slot = FindSlot(streamId);
    if (!slot) return;
    slot->stream.leftVolume = ClampVolume(leftVolume);
    // Uses the left volume already clamped: left 1.5 with right -1 sets both to 1.
    slot->stream.rightVolume = RightOrLeft(slot->stream.leftVolume, rightVolume);
    slot->source->SetVolume(std::max(slot->stream.leftVolume, slot->stream.rightVolume));
}

void NativeAudio::Stop(int streamId) {
    if (NativeAudioService::Slot* slot = FindSlot(streamId)) slot->source->Stop();
}

void NativeAudio::Release() {
    NativeAudioService* s = Service(false);
    if (!s) return;
    // The root may already be destroyed; the slots and files are cleared all the same.
    if (engine::GameObject* root = s->root.get()) {
        for (auto& slot : s->slots) {
            if (slot.source) slot.source->Stop();
        }
        engine::Object::Destroy(root);
    }
    s->root = nullptr;
    // File ids start again at 1 after this, but lastStreamId is kept, so a stream id from the old
    // pool can't match a stream of the next one.
    s->slots.clear();
    s->files.clear();
    s->poolSize = 0;
}

bool NativeAudio::HasPool() {
    NativeAudioService* s = Service(false);
    return s && s->poolSize > 0;
}

int NativeAudio::poolSize() {
    NativeAudioService* s = Service(false);
    return s ? s->poolSize : 0;
}

int NativeAudio::fileCount() {
    NativeAudioService* s = Service(false);
    return s ? static_cast<int>(s->files.size()) : 0;
}

std::optional<NativeAudioStream> NativeAudio::GetStream(int streamId) {
    NativeAudioService::Slot* slot = FindSlot(streamId);
    if (!slot) return std::nullopt;
    NativeAudioStream out = slot->stream;
    // The stored flag is set when a play starts and isn't cleared when the sound ends, so the copy
    // asks the source.
    out.playing = slot->source->isPlaying();
    return out;
}

bool NativeAudio::IsPlaying(int streamId) {
    NativeAudioService::Slot* slot = FindSlot(streamId);
    return slot && slot->source->isPlaying();
}

std::vector<NativeAudioStream> NativeAudio::PlayingStreams() {
    std::vector<NativeAudioStream> out;
    NativeAudioService* s = Service(false);
    if (!s) return out;
    for (auto& slot : s->slots) {
        if (slot.source && slot.stream.streamId != 0 && slot.source->isPlaying()) {
            NativeAudioStream st = slot.stream;
            st.playing = true;
            out.push_back(st);
        }
    }
    return out;
}

}  // namespace platform
