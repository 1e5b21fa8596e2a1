// Frames of the desktop backend: the fixture scene (lit box, ground, fog, sky, canvas) at
// 1280x720, and how the frame time grows with the number of meshes drawn. Run it under Xvfb:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/desktop_bench
//
// Without a display SDL's off-screen driver draws instead; with no GL at all it skips.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "tests/engine/desktop_backend/desktop_fixture.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Window {
    Engine engine;
    desktop::DesktopBackend backend{engine};
    bool open = false;

    Window() {
        desktop::DesktopOptions options;
        options.window.width = kWidth;
        options.window.height = kHeight;
        options.window.vsync = false;  // measure the drawing, not the display's rate
        options.window.allowOffscreen = true;
        options.audio = false;
        open = backend.Open(options);
        if (open) {
            fixture::BuildScene();
            Screen::SetResolution(kWidth, kHeight);
        }
    }
    void Frame() {
        backend.RunFrame(1.f / 60.f);
        glFinish();  // the frame is done when the driver has drawn it
    }
};

// `count` small boxes in rows on the ground in front of the camera, sharing mesh and material.
void AddBoxes(int count) {
    auto mesh = PrimitiveMesh::Box({0.3f, 0.3f, 0.3f});
    auto material = std::make_shared<Material>("Standard", "Crate");
    material->SetColor({0.8f, 0.7f, 0.3f, 1});
    const int perRow = 100;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition({static_cast<float>(i % perRow - perRow / 2) * 0.4f, 0.15f,
                                      4.f + static_cast<float>(i / perRow) * 0.4f});
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
}

void BM_FixtureFrame(benchmark::State& state) {
    Window w;
    if (!w.open) {
        state.SkipWithError("no display and no OpenGL 3.3 context");
        return;
    }
    w.Frame();  // first frame uploads
    for (auto _ : state)
        w.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FixtureFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWithMeshes(benchmark::State& state) {
    Window w;
    if (!w.open) {
        state.SkipWithError("no display and no OpenGL 3.3 context");
        return;
    }
    AddBoxes(static_cast<int>(state.range(0)));
    w.Frame();
    for (auto _ : state)
        w.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = w.backend.renderer().stats().drawCalls;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithMeshes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

// The CPU half alone: collecting what to draw, no GL.
void BM_CollectMeshes(benchmark::State& state) {
    Engine engine;
    fixture::BuildScene();
    Screen::SetResolution(kWidth, kHeight);
    AddBoxes(static_cast<int>(state.range(0)));
    desktop::FrameCollector collector;
    desktop::Frame frame;
    for (auto _ : state) {
        collector.Collect(engine, kWidth, kHeight, frame);
        benchmark::DoNotOptimize(frame.cameras.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CollectMeshes)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
