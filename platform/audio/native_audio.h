#pragma once
// Stand-in of the phone's native short-sound player: a fixed pool of streams that plays short,
// preloaded files with low latency. Files come from the packaged assets; every stream is an
// AudioSource on a hidden object the player owns, so the desktop backend mixes it and the
// headless one records it like any other sound.
//
// The calls follow the native player: ids are positive and 0 means "refused" (no pool, unknown
// file, every stream busy with higher priority). A repeat count of 0 plays once, n plays n + 1
// times, -1 repeats until stopped. Rates are clamped to [0.5, 2], volumes to [0, 1].
// When every stream is busy, a new play takes the stream of the lowest priority (the oldest of
// equals), unless the new one's priority is lower still.
//
// Engine audio has no stereo balance: a stream plays at the louder of its two volumes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace platform {

// One stream as the player sees it, for tests and the tester overlay.
struct NativeAudioStream {
    int streamId = 0;
    int fileId = 0;
    float leftVolume = 0;
    float rightVolume = 0;
    int priority = 0;
    int repeat = 0;
    float rate = 1;
    bool playing = false;
};

// Per-engine state of the player.
class NativeAudioService : public engine::EngineService {
public:
    explicit NativeAudioService(engine::Engine& engine);
    ~NativeAudioService() override;

    struct Slot {
        engine::Ref<engine::AudioSource> source;
        NativeAudioStream stream;  // streamId 0: never used
        float elapsed = 0;         // seconds of clip played, for a counted repeat
        int64_t startFrame = -1;
    };

    engine::Engine& engine;
    engine::Ref<engine::GameObject> root;  // the hidden object holding the stream sources
    int poolSize = 0;
    std::vector<Slot> slots;
    std::vector<std::shared_ptr<engine::AudioClip>> files;  // file id - 1
    int lastStreamId = 0;

private:
    void Advance();
    int handler_ = 0;
};

class NativeAudio {
public:
    static constexpr const char* kRootName = "NativeAudio";

    // Makes a pool of `maxStreams` streams (at least 1), replacing an earlier pool: its streams
    // stop and its files are forgotten.
    static void MakePool(int maxStreams);
    // Loads a file of the packaged assets; answers its file id, or 0 (with a warning).
    static int Load(std::string_view assetPath);
    // Starts a file; right volume -1 means the same as the left. Answers the stream id or 0.
    static int Play(int fileId, float leftVolume, float rightVolume = -1, int priority = 1,
                    int repeat = 0, float rate = 1.f);
    // A stream that ended or was taken by another play is left alone.
    static void SetVolume(int streamId, float leftVolume, float rightVolume = -1);
    static void Stop(int streamId);
    // Stops every stream and forgets the pool and the files.
    static void Release();

    // Inspection.
    static bool HasPool();
    static int poolSize();
    static int fileCount();
    // The stream while it still holds its stream (playing or not yet reused).
    static std::optional<NativeAudioStream> GetStream(int streamId);
    static bool IsPlaying(int streamId);
    static std::vector<NativeAudioStream> PlayingStreams();

private:
    static NativeAudioService* Service(bool create);
    static NativeAudioService::Slot* FindSlot(int streamId);
    static void EnsureRoot(NativeAudioService& s);
};

}  // namespace platform
