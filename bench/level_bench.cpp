// The busiest stage's frame (see busiest_fight.h), headless. Microseconds per frame, with the
// shares of the physics steps, the IK pass, the animation pass, the UI pass and the logic:
// everything else (input, the behaviours' updates with the level controller and the fighters,
// routines, drawing).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/busiest_fight.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;

// Adds up the time spent between two phase hooks, one first and one last in their phase.
struct PhaseTimer {
    Clock::time_point start;
    double seconds = 0;
    const bool* counting = nullptr;  // off while a stage loads: those frames are not timed
    void Bracket(engine::Engine& e, engine::FramePhase phase) {
        e.AddPhaseHandler(
            phase, [this](float) { start = Clock::now(); }, -1000000);
        e.AddPhaseHandler(
            phase,
            [this](float) {
                if (counting && !*counting) return;
                seconds += std::chrono::duration<double>(Clock::now() - start).count();
            },
            1000000);
    }
};

struct Fight {
    engine::Engine engine;
    engine::HeadlessBackend& backend = engine::HeadlessBackend::Install(engine);
    bench::BusiestFight stage{[this] { engine.Step(kDt); }};
};

void BM_BusiestStageFrame(benchmark::State& state) {
    Fight fight;
    PhaseTimer physics, ik, animation, ui;
    physics.Bracket(fight.engine, engine::FramePhase::Physics);
    ik.Bracket(fight.engine, engine::FramePhase::IK);
    animation.Bracket(fight.engine, engine::FramePhase::Animation);
    ui.Bracket(fight.engine, engine::FramePhase::UI);
    bool counting = false;
    for (PhaseTimer* t : {&physics, &ik, &animation, &ui})
        t->counting = &counting;
    fight.stage.Start();
    counting = true;
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (fight.stage.over || !fight.stage.world->slowMotionRunning()) {
            state.PauseTiming();
            counting = false;
            if (fight.stage.over) fight.stage.Start();
            counting = true;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        fight.engine.Step(kDt);
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
    }
    const double n = static_cast<double>(frames > 0 ? frames : 1);
    state.counters["frame_us"] = total / n * 1e6;
    state.counters["physics_us"] = physics.seconds / n * 1e6;
    state.counters["ik_us"] = ik.seconds / n * 1e6;
    state.counters["animation_us"] = animation.seconds / n * 1e6;
    state.counters["ui_us"] = ui.seconds / n * 1e6;
    const double phases = physics.seconds + ik.seconds + animation.seconds + ui.seconds;
    state.counters["logic_us"] = (total - phases) / n * 1e6;
}
BENCHMARK(BM_BusiestStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
