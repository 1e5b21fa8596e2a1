// The UI of a canvas with 500 elements (a grid of buttons with labels' backgrounds): one frame's
// layout rebuild, one hit test of the pointer, and a whole frame with a moving pointer and a
// layout that changes every frame. Reported per frame (per hit test).
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

// Cells and icons together; must be even, as each cell brings two. The panel's own Image comes on
// top.
constexpr int kElements = 500;

struct Scene {
    Scene() {
        GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root->transform());
        // The cast holds because the panel was created with a RectTransform.
        grid = static_cast<RectTransform*>(panel->transform());
        // Anchors on opposite corners with no extra size stretch the panel over the whole canvas.
        grid->SetAnchors({0, 0}, {1, 1});
        grid->SetSizeDelta({0, 0});
        layout = panel->AddComponent<GridLayoutGroup>();
        layout->SetCellSize({60, 40});
        layout->SetSpacing({4, 4});
        layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // 250 cells in 10 columns make 25 rows. At spacing 5 that is 10 * 60 + 9 * 5 = 645 wide
        // and 25 * 40 + 24 * 5 = 1120 high, inside the 720 x 1280 reference.
        layout->SetConstraintCount(10);
        panel->AddComponent<Image>();
        // 250 buttons, each with an icon: 500 graphics, all raycast targets.
        for (int i = 0; i < kElements / 2; ++i) {
            GameObject* cell = GameObject::CreateWith<RectTransform>("Cell", grid);
            cell->AddComponent<Image>();
            cell->AddComponent<Button>();
            GameObject* icon = GameObject::CreateWith<RectTransform>("Icon", cell->transform());
            auto* rt = static_cast<RectTransform*>(icon->transform());
            // The icon spans the middle 80 percent of its cell: 48 x 32 in a 60 x 40 cell.
            rt->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
            rt->SetSizeDelta({0, 0});
            icon->AddComponent<Image>();
        }
        // Runs the first frame here, so that the one-time setup stays out of the timed loops and
        // the hit test finds cells already laid out.
        engine.Step(1.f / 60.f);
    }
    // Members are initialised before the constructor's body runs, so the engine exists when the
    // first object is created.
    Engine engine;
    RectTransform* grid = nullptr;
    GridLayoutGroup* layout = nullptr;
};

void BM_LayoutRebuild500(benchmark::State& state) {
    Scene scene;
    float spacing = 4;
    for (auto _ : state) {
        // Comparing floats exactly is fine here, as the value is 4 or 5 and both are stored
        // exactly.
        spacing = spacing == 4 ? 5.f : 4.f;  // every cell moves
        scene.layout->SetSpacing({spacing, spacing});
        LayoutRebuilder::ForceRebuildLayoutImmediate(scene.grid);
    }
}
BENCHMARK(BM_LayoutRebuild500);

void BM_HitTest500(benchmark::State& state) {
    Scene scene;
    EventSystem* es = EventSystem::current();
    PointerEventData data(es);
    // A fixed point, so every pass tests the same spot.
    data.position = {400, 900};
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        es->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_HitTest500);

void BM_UIFrame500(benchmark::State& state) {
    Scene scene;
    InputFeed* feed = Input::feed();
    float x = 0, spacing = 4;
    for (auto _ : state) {
        // The pointer sweeps right in steps of 7, reaches 707 and starts again from 0.
        x = x > 700 ? 0.f : x + 7.f;
        feed->MouseMove({x, 900});
        spacing = spacing == 4 ? 5.f : 4.f;
        // Changed before Step, so that the relayout falls inside the timed frame.
        scene.layout->SetSpacing({spacing, spacing});
        scene.engine.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_UIFrame500);

}  // namespace

BENCHMARK_MAIN();
