/*
 * Turns a layout change into a rebuild of its layout root. Marking climbs from the changed rect
 * through an unbroken chain of enabled groups and queues the topmost one; a rebuild then
 * alternates input walks and control walks over that root's subtree. Both walks take a rect's
 * roles from uiComponents(), test for themselves whether each behaviour is enabled, and stop at
 * inactive objects.
 */
#include "engine/ui/layout_rebuilder.h"

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

std::vector<RectTransform*> RectChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* t : rect->children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(t)) out.push_back(rt);
    }
    return out;
}

bool HasEnabledGroup(const RectTransform* rect) {
    for (const UIComponentInfo& c : rect->uiComponents()) {
        if (c.layoutGroup && c.behaviour->isActiveAndEnabled()) return true;
    }
    return false;
}

bool HasEnabledController(const RectTransform* rect) {
    for (const UIComponentInfo& c : rect->uiComponents()) {
        if (c.controller && c.behaviour->isActiveAndEnabled()) return true;
    }
    return false;
}

// Bottom-up: children before their parent. A rect without layout elements or groups ends the
// walk; anything below it is a layout of its own.
void CalculateInputs(RectTransform* rect, const std::function<void(ILayoutElement*)>& action) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    std::vector<ILayoutElement*> elements;
    bool group = false;
    for (const UIComponentInfo& c : rect->uiComponents()) {
        if (!c.behaviour->isActiveAndEnabled()) continue;
        if (c.element) elements.push_back(c.element);
        group = group || c.layoutGroup;
    }
    if (elements.empty() && !group) return;
    // The elements were gathered first but run last, so a group that sums up its children finds
    // their inputs already calculated.
    for (RectTransform* child : RectChildren(rect))
        CalculateInputs(child, action);
    for (ILayoutElement* e : elements)
        action(e);
}

// Top-down: self controllers first (they size this rect), then the groups (they place the
// children), then the children.
void ControlLayout(RectTransform* rect, const std::function<void(ILayoutController*)>& action) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    std::vector<ILayoutController*> self, others;
    for (const UIComponentInfo& c : rect->uiComponents()) {
        if (!c.controller || !c.behaviour->isActiveAndEnabled()) continue;
        (c.selfController ? self : others).push_back(c.controller);
    }
    // A rect with no enabled controller ends the walk, so controllers further down are not reached
    // from this root.
    if (self.empty() && others.empty()) return;
    for (ILayoutController* c : self)
        action(c);
    for (ILayoutController* c : others)
        action(c);
    for (RectTransform* child : RectChildren(rect))
        ControlLayout(child, action);
}

}  // namespace

namespace detail {
void RebuildLayoutNow(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    CalculateInputs(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    ControlLayout(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
    // Heights are calculated only after the widths have been set, so an element whose height
    // depends on its width, such as wrapped text, can read the final one. Reordering or merging
    // the passes would break that.
    CalculateInputs(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    ControlLayout(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
}
}  // namespace detail

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    UISystem* ui = UISystem::Of(rect->gameObject()->engine());
    RectTransform* root = rect;
    // For a label in group A inside group B, root moves to A and then to B. The climb stops at the
    // first parent without an enabled group, even if another group sits above it.
    for (auto* parent = rect->parentRectTransform(); parent && HasEnabledGroup(parent);
         parent = parent->parentRectTransform())
        root = parent;
    // With no group above, the rect is its own root and is queued only if it has an enabled
    // controller itself.
    if (root == rect && !HasEnabledController(root)) return;
    ui->QueueLayout(root);
}

}  // namespace engine
