/*
 * Keeps an in-memory log of camera views and sounds that callers query afterwards. On construction
 * the object attaches itself to the engine twice: as the audio device, whose calls feed the sound
 * log and the list of live voices, and as a Render-phase handler that snapshots the views. Lookups
 * by camera name read the newest snapshot, and lookups by clip read the sound log. The destructor
 * uses the engine to undo both attachments, so the engine must still be usable then.
 */
#include "engine/backends/headless/headless_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/renderer.h"

namespace engine {

HeadlessBackend& HeadlessBackend::Install(Engine& engine) {
    return engine.GetOrAddService<HeadlessBackend>(engine);
}

HeadlessBackend* HeadlessBackend::Find(Engine* engine) {
    return engine ? engine->GetService<HeadlessBackend>() : nullptr;
}

HeadlessBackend::HeadlessBackend(Engine& engine) : engine_(engine) {
    AudioSystem::Of(&engine)->SetDevice(this);
    // Last in the frame: everything the frame changed is in place.
    handler_ = engine.AddPhaseHandler(
        FramePhase::Render, [this](float) { RecordFrame(); }, 1000);
}

HeadlessBackend::~HeadlessBackend() {
    // The handler's lambda captures this object, so it must be gone before the members are.
    engine_.RemovePhaseHandler(handler_);
    if (AudioSystem* a = AudioSystem::Find(&engine_)) {
        // Another device may have been set since; it is left in place.
        if (a->device() == this) a->SetDevice(nullptr);
    }
}

void HeadlessBackend::RecordFrame() {
    // With recording off, older snapshots stay, so lastFrame() and DrawnBy() keep answering from
    // the last frame recorded.
    if (!recordFrames) return;
    RecordedFrame f;
    f.frame = engine_.time().frameCount;
    if (RenderRegistry* r = RenderRegistry::Find(&engine_)) {
        for (const CameraView& v : r->BuildViews()) {
            RecordedCamera c;
            // Names are copied into the record, so it stays readable after the objects are
            // destroyed.
            c.camera = v.camera->gameObject()->name();
            if (const auto& target = v.camera->targetTexture()) c.target = target->name();
            c.depth = v.camera->depth();
            c.orthographic = v.camera->orthographic();
            for (Renderer* rr : v.renderers)
                c.renderers.push_back(rr->gameObject()->name());
            for (ParticleSystem* ps : v.particleSystems) {
                if (ps->particleCount() > 0) c.particleSystems.push_back(ps->gameObject()->name());
            }
            f.cameras.push_back(std::move(c));
        }
    }
    frames_.push_back(std::move(f));
    while (frames_.size() > kKeptFrames)
        frames_.pop_front();
}

std::vector<std::string> HeadlessBackend::DrawnBy(std::string_view camera) const {
    const RecordedCamera* c = RecordedCameraNamed(camera);
    return c ? c->renderers : std::vector<std::string>{};
}

const RecordedCamera* HeadlessBackend::RecordedCameraNamed(std::string_view camera) const {
    if (frames_.empty()) return nullptr;
    // When cameras share a name, the first in draw order wins. The pointer leads into frames_ and
    // is valid until that frame is dropped or cleared.
    for (const RecordedCamera& c : frames_.back().cameras) {
        if (c.camera == camera) return &c;
    }
    return nullptr;
}

int HeadlessBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(),
                                          [&](const RecordedSound& s) { return s.clip == clip; }));
}

bool HeadlessBackend::PlayedAt(std::string_view clip, float volume, float tolerance) const {
    return std::any_of(sounds_.begin(), sounds_.end(), [&](const RecordedSound& s) {
        // Compares the volume at the start of the sound, since later Update calls change only the
        // live copy.
        return s.clip == clip && std::fabs(s.volume - volume) <= tolerance;
    });
}

const RecordedSound* HeadlessBackend::LastPlayed(std::string_view clip) const {
    for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it) {
        if (it->clip == clip) return &*it;
    }
    return nullptr;
}

std::vector<RecordedSound> HeadlessBackend::Playing() const {
    return live_;
}

void HeadlessBackend::ClearRecords() {
    // live_ is kept: voices still sounding stay in Playing(), and their later stops count from
    // zero again.
    frames_.clear();
    sounds_.clear();
    stops_ = 0;
}

void HeadlessBackend::Start(const AudioVoice& voice) {
    RecordedSound s;
    s.frame = engine_.time().frameCount;
    s.voice = voice.id;
    s.clip = voice.clip ? voice.clip->name() : std::string();
    s.source = voice.source;
    s.volume = voice.volume;
    s.pitch = voice.pitch;
    s.loop = voice.loop;
    s.oneShot = voice.oneShot;
    // The log gets its own copy with the starting values, while the one in live_ follows volume
    // and pitch changes. Trimming the log leaves live_ alone, so a long-lived voice can outlast
    // its log entry.
    sounds_.push_back(s);
    while (sounds_.size() > kKeptSounds)
        sounds_.pop_front();
    live_.push_back(std::move(s));
}

void HeadlessBackend::Update(int voiceId, float volume, float pitch, bool /*paused*/) {
    for (RecordedSound& s : live_) {
        if (s.voice == voiceId) {
            s.volume = volume;
            s.pitch = pitch;
        }
    }
}

void HeadlessBackend::Stop(int voiceId) {
    auto it = std::find_if(live_.begin(), live_.end(),
                           [&](const RecordedSound& s) { return s.voice == voiceId; });
    // Stopping an unknown or already stopped voice changes nothing and is not counted.
    if (it != live_.end()) {
        live_.erase(it);
        ++stops_;
    }
}

void HeadlessBackend::SetListener(float volume, bool paused) {
    listenerVolume_ = volume;
    listenerPaused_ = paused;
}

}  // namespace engine
