// One frame of a scene of N active root objects (1,000, 10,000, 100,000), each with an Update
// component and a routine waiting on shared timed waits; and the teardown of such a scene:
// destroying its N root objects, which goes at the end of the frame. Both per object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "library/shell/time_extensions.h"

namespace {

using namespace engine;

class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += 90.f * Time::deltaTime();
        if (angle > 360.f) angle -= 360.f;
    }
};

Routine Pulse(float period) {
    for (;;)
        co_await tarnwick::TimeExtensions::WaitForSeconds(period);
}

std::vector<GameObject*> Populate(int n) {
    const float periods[] = {0.25f, 0.5f, 1.0f, 2.0f};
    std::vector<GameObject*> roots;
    roots.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("obj");
        auto* s = go->AddComponent<Spinner>();
        s->StartCoroutine(Pulse(periods[i % 4]));
        roots.push_back(go);
    }
    return roots;
}

void BM_FrameStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    Populate(n);
    engine.Step(1.f / 60.f);
    for (auto _ : state)
        engine.Step(1.f / 60.f);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every iteration tears down about 100,000 objects (scenes of N, as many as that takes), so
// that the small scenes are timed as long as the large one.
void BM_Teardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int scenes = std::max(1, 100000 / n);
    Engine engine;
    for (auto _ : state) {
        for (int k = 0; k < scenes; ++k) {
            state.PauseTiming();
            const std::vector<GameObject*> roots = Populate(n);
            engine.Step(1.f / 60.f);  // started and running, as a scene being left
            state.ResumeTiming();
            for (GameObject* go : roots)
                Object::Destroy(go);
            engine.Step(1.f / 60.f);
        }
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * scenes * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Teardown)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
