// The tower's two lowest standing parts are cut into fragments when the stage loads, so that the
// shot only shows and pushes ready-made pieces: the cost of setting a tower up against the cost
// of the break itself, on the game's own tower.

#include <benchmark/benchmark.h>

#include "content/level/tower_builder.h"
#include "engine/core/core.h"
#include "fight/tower/tower.h"

namespace {

void BM_SetupTower(benchmark::State& state) {
    engine::Engine engine;
    fight::Tower* tower = content::TowerBuilder::Build(0, nullptr);
    for (auto _ : state) {
        tower->SetupTower(static_cast<int>(state.range(0)));
        state.PauseTiming();
        engine.Step(0.01f);  // the old fragments go at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetupTower)->Arg(0)->Arg(4);

void BM_BreakPreparedTower(benchmark::State& state) {
    engine::Engine engine;
    fight::Tower* tower = content::TowerBuilder::Build(0, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        tower->SetupTower(0);
        engine.Step(0.01f);
        state.ResumeTiming();
        tower->BreakTower(true);
    }
}
BENCHMARK(BM_BreakPreparedTower);

}  // namespace

BENCHMARK_MAIN();
