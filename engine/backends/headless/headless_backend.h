#pragma once
// The backend for tests, benchmarks and the headless runner: it draws nothing and plays
// nothing, and records what it would have drawn and played. Per frame: the cameras in draw
// order (those into textures first, each group by depth) with the texture each draws into and
// the renderers and particle systems each would draw. Per sound: every play and
// one-shot with its clip, source and volume, and every stop.
//
// Installed once on an engine at start-up; the game never knows which backend runs. Records are
// bounded (the most recent frames and sounds are kept) so a long headless run does not grow.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"

namespace engine {

struct RecordedCamera {
    std::string camera;  // the camera object's name
    std::string target;  // the name of the texture it draws into; empty for the screen
    float depth = 0;
    bool orthographic = false;
    std::vector<std::string> renderers;        // object names, in draw order
    std::vector<std::string> particleSystems;  // object names of those with live particles
};

struct RecordedFrame {
    int64_t frame = 0;
    std::vector<RecordedCamera> cameras;
};

struct RecordedSound {
    int64_t frame = 0;
    int voice = 0;
    std::string clip;
    std::string source;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

class HeadlessBackend : public EngineService, public AudioDevice {
public:
    static constexpr size_t kKeptFrames = 240;
    static constexpr size_t kKeptSounds = 4096;

    // Installs the backend on the engine; a second call answers the one installed.
    static HeadlessBackend& Install(Engine& engine);
    static HeadlessBackend* Find(Engine* engine);

    explicit HeadlessBackend(Engine& engine);
    ~HeadlessBackend() override;

    // Rendering. Recording every frame can be switched off for long runs.
    bool recordFrames = true;
    const std::deque<RecordedFrame>& frames() const { return frames_; }
    const RecordedFrame* lastFrame() const { return frames_.empty() ? nullptr : &frames_.back(); }
    // The renderers the named camera drew in the last frame (empty when it drew nothing).
    std::vector<std::string> DrawnBy(std::string_view camera) const;
    // The named camera as the last frame recorded it; null when it did not draw.
    const RecordedCamera* RecordedCameraNamed(std::string_view camera) const;

    // Audio: every voice started, oldest first.
    const std::deque<RecordedSound>& sounds() const { return sounds_; }
    int PlayCount(std::string_view clip) const;
    bool Played(std::string_view clip) const { return PlayCount(clip) > 0; }
    // A start of the clip at this volume (source volume times one-shot scale).
    bool PlayedAt(std::string_view clip, float volume, float tolerance = 1e-4f) const;
    const RecordedSound* LastPlayed(std::string_view clip) const;
    // Voices started and not yet stopped, with their current volume.
    std::vector<RecordedSound> Playing() const;
    int stopCount() const { return stops_; }
    float listenerVolume() const { return listenerVolume_; }
    bool listenerPaused() const { return listenerPaused_; }
    void ClearRecords();

    // AudioDevice.
    void Start(const AudioVoice& voice) override;
    void Update(int voiceId, float volume, float pitch, bool paused) override;
    void Stop(int voiceId) override;
    void SetListener(float volume, bool paused) override;

private:
    void RecordFrame();

    Engine& engine_;
    int handler_ = 0;
    std::deque<RecordedFrame> frames_;
    std::deque<RecordedSound> sounds_;
    std::vector<RecordedSound> live_;
    int stops_ = 0;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace engine
