#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void CanvasGroup::SetAlpha(float v) {
    alpha_ = v == v ? std::clamp(v, 0.f, 1.f) : 0.f;  // NaN (a 0/0 fade) reads as hidden
}

namespace {
// Visits the enabled groups on `t` and above, nearest first, up to the first that ignores its
// parent groups; `visit` answers false to stop.
template <class F>
void ForEachGroup(const Transform* t, F visit) {
    std::vector<UIComponentInfo> scratch;
    for (; t; t = t->parent()) {
        for (const UIComponentInfo& c : RectTransform::UIComponentsOf(t, scratch)) {
            CanvasGroup* g = c.group;
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!visit(g)) return;
            if (g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::CombinedAlpha(const Transform* t) {
    float a = 1;
    ForEachGroup(t, [&](CanvasGroup* g) {
        a *= g->alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform* t) {
    bool allow = true;
    ForEachGroup(t, [&](CanvasGroup* g) {
        if (!g->interactable()) allow = false;
        return allow;
    });
    return allow;
}

bool CanvasGroup::GroupsAllowRaycasts(const Transform* t) {
    bool allow = true;
    ForEachGroup(t, [&](CanvasGroup* g) {
        if (!g->blocksRaycasts()) allow = false;
        return allow;
    });
    return allow;
}

}  // namespace engine
