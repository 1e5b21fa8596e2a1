// The stick figure's per-frame costs with four fighters on stage: the IK pass (each fighter's
// seven chains and its look solver, targets moving every frame), the animator pass (the run's
// five-way blend), and a whole headless frame with both. Microseconds per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/fighter/stick_figure.h"
#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "platform/ik/ik_system.h"

namespace {

using namespace engine;

constexpr float kDt = 1.f / 60.f;

struct Stage {
    Engine engine;
    std::vector<content::StickFigure> fighters;
    std::vector<std::vector<Vector3>> rest;  // each fighter's target positions at rest

    explicit Stage(bool animate) {
        for (int i = 0; i < 4; ++i) {
            content::StickFigure f = content::StickFigureBuilder::Build("Fighter");
            f.root->transform()->SetPosition({2.f * static_cast<float>(i), 0, 0});
            f.root->transform()->SetLocalEulerAngles({0, i % 2 ? 270.f : 90.f, 0});
            f.animator->SetEnabled(animate);
            if (animate) {
                f.animator->SetTrigger("Run");
                f.animator->SetFloat("RunType", 2.5f);
            }
            std::vector<Vector3> r;
            for (Transform* t : f.targets->children())
                r.push_back(t->localPosition());
            rest.push_back(r);
            fighters.push_back(std::move(f));
        }
        engine.Step(kDt);
    }

    // Every target moves a little, as dragged handles do.
    void MoveTargets(int frame) {
        const float s = std::sin(static_cast<float>(frame) * 0.1f);
        for (size_t i = 0; i < fighters.size(); ++i) {
            Transform* targets = fighters[i].targets.get();
            for (int k = 0; k < targets->childCount(); ++k)
                targets->GetChild(k)->SetLocalPosition(rest[i][static_cast<size_t>(k)] +
                                                       Vector3(0, 0.1f * s, 0.15f * s));
        }
    }
};

void BM_IkFourFighters(benchmark::State& state) {
    Stage stage(false);
    platform::IkSystem* ik = platform::IkSystem::Of(&stage.engine);
    int frame = 0;
    for (auto _ : state) {
        stage.MoveTargets(++frame);
        ik->Run();
    }
    state.counters["solvers"] = ik->solverCount();
}
BENCHMARK(BM_IkFourFighters)->Unit(benchmark::kMicrosecond);

void BM_AnimatorFourFighters(benchmark::State& state) {
    Stage stage(true);
    AnimationSystem* animation = AnimationSystem::Of(&stage.engine);
    for (auto _ : state)
        animation->Run(kDt);
}
BENCHMARK(BM_AnimatorFourFighters)->Unit(benchmark::kMicrosecond);

void BM_FrameFourFighters(benchmark::State& state) {
    Stage stage(true);
    int frame = 0;
    for (auto _ : state) {
        stage.MoveTargets(++frame);
        stage.engine.Step(kDt);
    }
}
BENCHMARK(BM_FrameFourFighters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
