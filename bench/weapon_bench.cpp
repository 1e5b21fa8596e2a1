// Weapons are cut into fragments when they are made so that a break only shows and pushes
// ready-made pieces: the cost of making a breakable weapon from its template against the cost of
// breaking one that is ready, and a block between two swords.

#include <benchmark/benchmark.h>

#include "content/weapons/weapon_templates.h"
#include "engine/core/core.h"
#include "fight/weapons/weapon.h"

namespace {

using engine::GameObject;
using game::WeaponType;

void BM_MakeBreakableWeapon(benchmark::State& state) {
    engine::Engine engine;
    const engine::Prefab prefab = content::WeaponTemplate(static_cast<WeaponType>(state.range(0)));
    for (auto _ : state) {
        GameObject* w = prefab.Instantiate(nullptr);
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        engine::Object::Destroy(w);
        engine.Step(0.01f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeBreakableWeapon)
    ->Arg(static_cast<int>(WeaponType::ShortSword))
    ->Arg(static_cast<int>(WeaponType::RoundShield))
    ->Arg(static_cast<int>(WeaponType::TwoHandAxe));

void BM_BreakPreparedWeapon(benchmark::State& state) {
    engine::Engine engine;
    const engine::Prefab prefab = content::WeaponTemplate(WeaponType::ShortSword);
    for (auto _ : state) {
        state.PauseTiming();
        auto* w = engine::Instantiate<fight::Weapon>(prefab);
        state.ResumeTiming();
        w->Break();
        state.PauseTiming();
        for (const auto& f : w->fragments())
            if (f) engine::Object::Destroy(f.get());
        engine::Object::Destroy(w->gameObject());
        engine.Step(0.01f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BreakPreparedWeapon);

}  // namespace

BENCHMARK_MAIN();
