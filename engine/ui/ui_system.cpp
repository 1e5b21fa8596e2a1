/*
 * Keeps the lists of enabled canvases, scalers and selectables and serves the queues of layouts
 * and graphics once per frame. A request only adds an entry to a queue; RebuildLayouts and
 * RebuildGraphics swap the queue into a scratch buffer and walk that, so whatever a rebuild
 * requests lands in the emptied member queue and is served in a further round. Both loops have a
 * round limit, and entries left over stay queued for the next call. rebuildingLayout_ links the
 * rebuilds to QueueLayout, which drops requests that the running rebuild covers.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Counts the transform itself, so a root has depth 1, its child 2, and null 0.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent())
        ++d;
    return d;
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {
    // The handler captures `this`, so the destructor must remove it before the object goes away.
    handler_ = engine_.AddPhaseHandler(FramePhase::UI, [this](float) { Update(); });
}

UISystem::~UISystem() {
    engine_.RemovePhaseHandler(handler_);
}

UISystem* UISystem::Of(Engine* engine) {
    return engine ? &engine->GetOrAddService<UISystem>(*engine) : nullptr;
}

UISystem* UISystem::Find(Engine* engine) {
    return engine ? engine->GetService<UISystem>() : nullptr;
}

void UISystem::Add(Canvas* canvas) {
    AddUnique(canvases_, canvas);
    // The version grows even when the canvas was already listed; cached drawing orders then
    // refresh once more than needed.
    HierarchyChanged();
}

void UISystem::Remove(Canvas* canvas) {
    RemoveOne(canvases_, canvas);
    HierarchyChanged();
}

void UISystem::Add(CanvasScaler* scaler) {
    AddUnique(scalers_, scaler);
}

void UISystem::Remove(CanvasScaler* scaler) {
    RemoveOne(scalers_, scaler);
}

void UISystem::Add(Selectable* selectable) {
    AddUnique(selectables_, selectable);
}

void UISystem::Remove(Selectable* selectable) {
    RemoveOne(selectables_, selectable);
}

std::vector<Canvas*> UISystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void UISystem::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) const {
    roots.clear();
    auto before = [](const Canvas* a, const Canvas* b) {
        bool ao = a->drawsAsOverlay(), bo = b->drawsAsOverlay();
        if (ao != bo) return !ao;
        return a->sortingOrder() < b->sortingOrder();
    };
    // A stable insertion sort: there are a handful of root canvases, and std::stable_sort
    // would take a buffer from the heap every frame.
    for (Canvas* c : canvases_) {
        if (!c->isRootCanvas()) continue;
        // Walks back past the canvases that `c` must precede. The comparison is strict, so ties
        // stop the walk and keep enabling order: A, B, C with sorting orders 5, 0, 5 come out as
        // B, A, C.
        auto at = roots.end();
        while (at != roots.begin() && before(c, *(at - 1)))
            --at;
        roots.insert(at, c);
    }
}

void UISystem::QueueLayout(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    if (rebuildingLayout_ && layoutRoot->IsChildOf(rebuildingLayout_)) return;
    for (const auto& r : layoutQueue_) {
        if (r.get() == layoutRoot) return;
    }
    layoutQueue_.emplace_back(layoutRoot);
}

void UISystem::QueueGraphic(Graphic* graphic) {
    // The flag on the graphic replaces the search that QueueLayout makes, so queueing costs the
    // same however long the queue is.
    if (!graphic || graphic->queued_) return;
    graphic->queued_ = true;
    graphicQueue_.emplace_back(graphic);
}

void UISystem::AddTween(Graphic* graphic) {
    for (const auto& g : tweens_) {
        if (g.get() == graphic) return;
    }
    tweens_.emplace_back(graphic);
}

const std::shared_ptr<Material>& UISystem::defaultMaterial() {
    if (!defaultMaterial_)
        defaultMaterial_ = std::make_shared<Material>("UI/Default", "Default UI Material");
    return defaultMaterial_;
}

void UISystem::AdvanceTweens() {
    if (tweens_.empty()) return;
    const TimeState& t = engine_.time();
    auto running = tweenScratch_.Borrow();
    for (auto& g : tweens_) {
        // Finished fades and refs that have become null are dropped simply by not being carried
        // over into the new list.
        if (g && g->AdvanceFade(t.deltaTime, t.unscaledDeltaTime)) running->push_back(g);
    }
    tweens_.swap(*running);
}

void UISystem::UpdateCanvases() {
    // The lists are walked over copies, since handlers may enable or destroy UI objects.
    auto scalers = scalerScratch_.Copy(scalers_);
    for (auto& s : *scalers) {
        if (s) s->Handle();
    }
    auto canvases = canvasScratch_.Copy(canvases_);
    for (auto& c : *canvases) {
        // The root test is made at this point of the walk because an earlier canvas's update may
        // have changed the hierarchy.
        if (c && c->isRootCanvas()) c->UpdateRootTransform();
    }
}

namespace detail {
void RebuildLayoutNow(RectTransform* root);
}

void UISystem::RebuildLayouts() {
    // A rebuild may queue layouts outside its own subtree; those are served in a further round.
    for (int round = 0; round < 8 && !layoutQueue_.empty(); ++round) {
        auto queue = layoutScratch_.Borrow();
        queue->swap(layoutQueue_);
        // Outer layouts run before the ones nested in them, and equal depths keep queue order.
        // Null refs count as depth 0, come first and are skipped below.
        std::stable_sort(queue->begin(), queue->end(), [](const auto& a, const auto& b) {
            return Depth(a.get()) < Depth(b.get());
        });
        for (auto& root : *queue) {
            // A root that is inactive now loses its request; it is not queued again here.
            if (!root || !root->gameObject()->activeInHierarchy()) continue;
            rebuildingLayout_ = root.get();
            detail::RebuildLayoutNow(root.get());
            rebuildingLayout_ = nullptr;
        }
    }
}

void UISystem::RebuildGraphics() {
    for (int round = 0; round < 4 && !graphicQueue_.empty(); ++round) {
        auto queue = graphicScratch_.Borrow();
        queue->swap(graphicQueue_);
        for (auto& g : *queue) {
            if (!g) continue;
            // Cleared before Rebuild so that a graphic queued again during its own rebuild gets
            // into the next round. Cleared afterwards, that request would be lost.
            g->queued_ = false;
            g->Rebuild();
        }
    }
}

// Advances no fades and delivers no events, so calling it in the middle of a frame does not move
// time or input on.
void UISystem::ForceUpdateCanvases() {
    UpdateCanvases();
    RebuildLayouts();
    RebuildGraphics();
}

void UISystem::Update() {
    AdvanceTweens();
    UpdateCanvases();
    // Rects are settled before the event system runs, so pointer events meet this frame's layout
    // and not the last one's.
    RebuildLayouts();
    if (EventSystem* events = EventSystem::Of(&engine_)) events->Process();
    auto selectables = selectableScratch_.Copy(selectables_);
    for (auto& s : *selectables) {
        if (s) s->UpdateState();
    }
    RebuildLayouts();
    // Comes last so that meshes queued by fades, layouts, events or selectables earlier in the
    // phase are built in the same frame.
    RebuildGraphics();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    UISystem* ui = UISystem::Current();
    // The outer root is put back at the end, since this call may be made from inside another
    // rebuild, whose own requests must still be recognised. Without a UI system the layout is
    // rebuilt all the same.
    RectTransform* previous = ui ? ui->rebuildingLayout_ : nullptr;
    if (ui) ui->rebuildingLayout_ = layoutRoot;
    detail::RebuildLayoutNow(layoutRoot);
    if (ui) ui->rebuildingLayout_ = previous;
}

}  // namespace engine
