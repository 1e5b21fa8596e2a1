/*
 * Stores layout values set by hand and asks for a layout rebuild of the element's RectTransform
 * when one changes; setting an equal value does nothing.
 */
#include "engine/ui/layout_element.h"

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    SetDirty();
}

// Without a RectTransform nothing is marked.
void LayoutElement::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine
