#pragma once
// Layout rebuilds. A change that affects layout marks its rect; the rebuild is done for the
// topmost layout group above it (the layout root) in the UI phase, or at once on request.
// A rebuild runs four passes over the root's subtree: widths asked bottom-up, widths set
// top-down, heights asked bottom-up, heights set top-down.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Queues the layout root of `rect` for the next UI phase; nothing when no layout controls it.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layout with `layoutRoot` as its root now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace engine
