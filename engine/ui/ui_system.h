#pragma once
// The UI of one engine: its canvases and scalers, the queues of layouts and graphics waiting
// for a rebuild, and the UI phase of the frame. In that phase, in this order: colour fades
// advance; scalers set their canvases' scale factors; root canvases follow the screen (or their
// camera); queued layouts are rebuilt; the event system delivers pointer and keyboard events;
// selectables take the look of their state; layouts queued by the handlers are rebuilt; queued
// graphics rebuild their meshes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scratch_list.h"

namespace engine {

class Canvas;
class CanvasScaler;
class Graphic;
class Material;
class RectTransform;
class Selectable;

class UISystem : public EngineService {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;

    // The UI of an engine (made on first use), or null without an engine.
    static UISystem* Of(Engine* engine);
    static UISystem* Current() { return Of(Engine::Current()); }
    // The UI if it exists already; never makes one (for use while tearing down).
    static UISystem* Find(Engine* engine = Engine::Current());

    // The UI phase; the engine runs it once per frame.
    void Update();
    // Scalers, root canvases and layouts brought up to date now (graphics are rebuilt too).
    void ForceUpdateCanvases();

    // Enabled canvases, in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Enabled root canvases from the bottom to the top: camera-space and world-space canvases
    // first, then overlays; within each by sorting order, ties in enabling order.
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;
    // The same into `roots` (cleared first), whose buffer the caller keeps from frame to frame.
    void RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) const;

    // Grows whenever objects of the UI are enabled, disabled, re-parented or re-ordered, so that
    // cached drawing orders know when to refresh.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }

    // Queues, served in the UI phase. A layout root queued while its own rebuild runs is
    // ignored: the running rebuild covers it.
    void QueueLayout(RectTransform* layoutRoot);
    void QueueGraphic(Graphic* graphic);
    bool rebuildingLayout() const { return rebuildingLayout_ != nullptr; }
    void RebuildLayouts();
    void RebuildGraphics();

    // Graphics with a running colour fade.
    void AddTween(Graphic* graphic);

    // The material of graphics that have none of their own.
    const std::shared_ptr<Material>& defaultMaterial();

    // Registration, done by the components themselves.
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(CanvasScaler* scaler);
    void Remove(CanvasScaler* scaler);
    void Add(Selectable* selectable);
    void Remove(Selectable* selectable);
    // True while a text field takes typed text (a window then turns on its text input).
    int focusedTextFields = 0;

private:
    friend class LayoutRebuilder;
    void UpdateCanvases();
    void AdvanceTweens();

    Engine& engine_;
    int handler_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<CanvasScaler*> scalers_;
    std::vector<Selectable*> selectables_;
    std::vector<Ref<RectTransform>> layoutQueue_;
    std::vector<Ref<Graphic>> graphicQueue_;
    std::vector<Ref<Graphic>> tweens_;
    // Buffers of the walks above, kept between frames so that a steady frame takes nothing
    // from the heap.
    ScratchList<Ref<CanvasScaler>> scalerScratch_;
    ScratchList<Ref<Canvas>> canvasScratch_;
    ScratchList<Ref<Selectable>> selectableScratch_;
    ScratchList<Ref<RectTransform>> layoutScratch_;
    ScratchList<Ref<Graphic>> graphicScratch_;
    ScratchList<Ref<Graphic>> tweenScratch_;
    RectTransform* rebuildingLayout_ = nullptr;
    uint64_t hierarchyVersion_ = 1;
    std::shared_ptr<Material> defaultMaterial_;
};

}  // namespace engine
