#include "engine/ui/layout_rebuilder.h"

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

bool Enabled(const Component* c) {
    return c->isActiveAndEnabled();
}

template <class T>
std::vector<T*> EnabledOf(const RectTransform* rect) {
    std::vector<T*> out;
    for (const auto& c : rect->gameObject()->components()) {
        if (!Enabled(c.get())) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

bool HasEnabled(const RectTransform* rect, bool (*test)(Component*)) {
    for (const auto& c : rect->gameObject()->components()) {
        if (Enabled(c.get()) && test(c.get())) return true;
    }
    return false;
}

bool IsGroup(Component* c) {
    return dynamic_cast<ILayoutGroup*>(c) != nullptr;
}
bool IsController(Component* c) {
    return dynamic_cast<ILayoutController*>(c) != nullptr;
}

std::vector<RectTransform*> RectChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    for (Transform* t : rect->children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(t)) out.push_back(rt);
    }
    return out;
}

// Bottom-up: children before their parent. A rect without layout elements or groups ends the
// walk; anything below it is a layout of its own.
void CalculateInputs(RectTransform* rect, const std::function<void(ILayoutElement*)>& action) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    std::vector<ILayoutElement*> elements = EnabledOf<ILayoutElement>(rect);
    if (elements.empty() && !HasEnabled(rect, IsGroup)) return;
    for (RectTransform* child : RectChildren(rect))
        CalculateInputs(child, action);
    for (ILayoutElement* e : elements)
        action(e);
}

// Top-down: self controllers first (they size this rect), then the groups (they place the
// children), then the children.
void ControlLayout(RectTransform* rect, const std::function<void(ILayoutController*)>& action) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    std::vector<ILayoutController*> controllers = EnabledOf<ILayoutController>(rect);
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c)) action(c);
    }
    for (ILayoutController* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(c);
    }
    for (RectTransform* child : RectChildren(rect))
        ControlLayout(child, action);
}

}  // namespace

namespace detail {
void RebuildLayoutNow(RectTransform* root) {
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    CalculateInputs(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    ControlLayout(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
    CalculateInputs(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    ControlLayout(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
}
}  // namespace detail

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    UISystem* ui = UISystem::Of(rect->gameObject()->engine());
    RectTransform* root = rect;
    for (auto* parent = rect->parentRectTransform(); parent && HasEnabled(parent, IsGroup);
         parent = parent->parentRectTransform())
        root = parent;
    if (root == rect && !HasEnabled(root, IsController)) return;
    ui->QueueLayout(root);
}

}  // namespace engine
