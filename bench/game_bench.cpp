// Cold start headless: a fresh engine builds the game's one scene and steps fixed 1/60 s frames
// until the first interactive frame. That is the first frame after the logo has ended in which a
// weapon tile of the play screen's pick ("WeaponPanel0") is on screen where a tap lands on it, as
// the scripted player finds it (the start button only comes after a pick). Per run: the whole
// time, the share of building the scene, and the frames it took.
//
// The window's frame on a fight: the busiest stage (busiest_fight.h) fought in a 1280x720 window,
// frame time to the driver's end of drawing, and the most draw calls of a frame. Run it under
// Xvfb:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/game_bench
//
// Without a display SDL's off-screen driver draws instead; with no GL at all it skips.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "app/runner.h"
#include "app/script_player.h"
#include "bench/busiest_fight.h"
#include "content/scene/game_scene.h"
#include "content/scene/startup_timeline.h"
#include "engine/app/application.h"
#include "engine/app/web_service.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/engine.h"
#include "platform/device/device_services.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;
constexpr int kFrameLimit = 1200;  // 20 s of game time: far past any start-up

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_ColdStartToInteractive(benchmark::State& state) {
    platform::Device::services().localeCountry = "US";
    double build = 0, total = 0, looking = 0;
    int64_t frames = 0, runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto engine = std::make_unique<engine::Engine>();
        app::PrepareApplication(*engine, "", false);  // progress in memory, as headless `game`
        engine::WebService::Of(*engine).allowOnlyLoopback = true;
        content::RegisterScenes(*engine);
        engine->LoadSceneNow(content::kGameScene);
        build += Seconds(t0);
        content::StartupTimeline timeline;
        app::ScriptHost host;
        std::ostringstream out, err;
        app::ScriptPlayer player(*engine, host, out, err);
        int n = 0;
        bool ready = false;
        while (!ready && n < kFrameLimit) {
            engine->Step(kDt);
            ++n;
            if (!timeline.logoEnded()) continue;
            state.PauseTiming();  // the look for the tile is the bench's, not the game's
            const auto look = Clock::now();
            engine::Vector2 at;
            ready = player.Locate("WeaponPanel0", at);
            looking += Seconds(look);
            state.ResumeTiming();
        }
        total += Seconds(t0);
        if (!ready) {
            state.SkipWithError("no weapon tile on screen after the logo");
            break;
        }
        frames += n;
        ++runs;
        state.PauseTiming();  // tearing down is not part of the start
        engine.reset();
        state.ResumeTiming();
    }
    const double r = static_cast<double>(runs > 0 ? runs : 1);
    state.counters["build_ms"] = build / r * 1e3;
    state.counters["start_ms"] = (total - looking) / r * 1e3;
    state.counters["frames"] = static_cast<double>(frames) / r;
}
BENCHMARK(BM_ColdStartToInteractive)->Unit(benchmark::kMillisecond);

void BM_WindowFightFrame(benchmark::State& state) {
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    engine::Engine engine;
    engine::desktop::DesktopBackend backend{engine};
    engine::desktop::DesktopOptions options;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.window.vsync = false;  // measure the drawing, not the display's rate
    options.window.allowOffscreen = true;
    options.audio = false;
    if (!backend.Open(options)) {
        state.SkipWithError("no display and no OpenGL 3.3 context");
        return;
    }
    engine::Screen::SetResolution(kWidth, kHeight);
    auto frame = [&] {
        backend.RunFrame(kDt);
        glFinish();  // the frame is done when the driver has drawn it
    };
    bench::BusiestFight fight(frame);
    fight.Start();
    int drawCalls = 0;  // the most of any fight frame
    for (auto _ : state) {
        if (fight.over) {
            state.PauseTiming();
            fight.Start();
            state.ResumeTiming();
        }
        frame();
        drawCalls = std::max(drawCalls, backend.renderer().stats().drawCalls);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = drawCalls;
}
BENCHMARK(BM_WindowFightFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
