// One frame of a scene with N active objects, each with an Update component, and N routines
// waiting on shared timed waits, reported per object per frame; and the teardown of N root
// objects destroyed in one frame, reported per object.
#include <benchmark/benchmark.h>

#include <vector>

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
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// N root objects (each with a behaviour and a child) destroyed in one frame, in creation order.
void BM_DestroyRoots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        objects.clear();
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("obj");
            go->AddComponent<Spinner>();
            GameObject::Create("child", go->transform());
            objects.push_back(go);
        }
        engine.Step(1.f / 60.f);
        state.ResumeTiming();
        for (GameObject* go : objects)
            Object::Destroy(go);
        engine.Step(1.f / 60.f);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
