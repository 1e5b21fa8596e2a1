/*
 * Resolves one layout size of a rect from the several elements its object may carry. The public
 * getters pick the property for the axis (0 is horizontal, other values vertical) and share one
 * selection loop.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

namespace {

float LayoutProperty(const RectTransform* rect, const std::function<float(ILayoutElement*)>& get,
                     float fallback) {
    if (!rect) return 0;
    float value = fallback;
    int priority = INT32_MIN;
    for (const UIComponentInfo& c : rect->uiComponents()) {
        ILayoutElement* e = c.element;
        if (!e || !c.behaviour->isActiveAndEnabled()) continue;
        float v = get(e);
        // A negative answer is skipped before its priority is looked at, so it cannot hide a
        // lower-priority element. Values 50 and 80 at priority 0 with -1 at priority 1 give 80;
        // were the last value 30, the result would be 30.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float min = GetMinSize(rect, axis);
    float preferred = axis == 0
                          ? LayoutProperty(
                                rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                          : LayoutProperty(
                                rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    // Minimum and preferred may come from different elements: a minimum of 100 beside a preferred
    // 60 gives 100.
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

}  // namespace engine
