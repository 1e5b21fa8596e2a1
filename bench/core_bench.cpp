// One frame of a scene with 10,000 active objects, each with an Update component, and 10,000
// routines waiting on shared timed waits. Reported per object per frame.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "library/time_extensions.h"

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

void BM_FrameStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    const float periods[] = {0.25f, 0.5f, 1.0f, 2.0f};
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("obj");
        auto* s = go->AddComponent<Spinner>();
        s->StartCoroutine(Pulse(periods[i % 4]));
    }
    engine.Step(1.f / 60.f);
    for (auto _ : state)
        engine.Step(1.f / 60.f);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
