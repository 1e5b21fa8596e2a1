/*
 * Times the logo screen at start-up and turns the result into report lines. The constructor
 * samples whether the logo is up and subscribes to its end action; the first end fixes the time
 * and the volume check, and later ones only raise the count. Lines changes nothing, so it can be
 * called before or after the end.
 */
#include "content/scene/startup_timeline.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "library/screens/logo_screen.h"
#include "library/shell/game_manager.h"
#include "library/sound/sound_manager.h"

namespace content {

namespace {

std::string Seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", s);
    return buffer;
}

// The loop sources play at the saved loop volume again.
bool LoopVolumesRestored() {
    const tarnwick::AudioSourceSet* set = tarnwick::SoundManager::audioSourceSet();
    if (!set) return false;
    const float saved = tarnwick::SoundManager::VolumeLoop();
    // Empty slots are skipped, and a list without sources counts as restored. With 0.5 saved, a
    // source at 0.4 fails, while a rounding difference up to 1e-6 passes.
    for (const auto& source : set->LoopList) {
        if (source && std::fabs(source->volume() - saved) > 1e-6f) return false;
    }
    return true;
}

}  // namespace

// Create it while the logo is up: `shown_` is sampled only here, and if false the report stays at
// "not shown". The callback captures `this`, so the destructor has to remove it.
StartupTimeline::StartupTimeline() {
    shown_ = tarnwick::LogoScreen::Active();
    shownAt_ = engine::Time::realtimeSinceStartup();
    token_ = tarnwick::GameManager::EndLogoScreenAction.Add([this] { OnLogoEnd(); });
}

StartupTimeline::~StartupTimeline() {
    tarnwick::GameManager::EndLogoScreenAction.Remove(token_);
}

void StartupTimeline::OnLogoEnd() {
    ++endActions_;
    if (ended_) return;
    ended_ = true;
    endedAt_ = engine::Time::realtimeSinceStartup();
    volumesRestored_ = LoopVolumesRestored();
}

std::vector<std::string> StartupTimeline::Lines() const {
    std::vector<std::string> lines;
    if (!shown_) {
        lines.push_back("logo not shown at start-up");
        return lines;
    }
    lines.push_back("logo shown at " + Seconds(shownAt_) + " s");
    if (!ended_) {
        lines.push_back("logo still shown at " + Seconds(engine::Time::realtimeSinceStartup()) +
                        " s of unscaled game time");
        return lines;
    }
    lines.push_back("logo ended at " + Seconds(endedAt_) + " s of unscaled game time: volumes " +
                    (volumesRestored_ ? "restored" : "NOT restored") + ", EndLogoScreenAction ran" +
                    (endActions_ > 1 ? " " + std::to_string(endActions_) + " times" : ""));
    return lines;
}

}  // namespace content
