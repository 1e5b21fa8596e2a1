/*
 * Resizes its own rect, one axis per layout pass, and asks for a layout rebuild when a fit mode
 * changes.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode v) {
    // Setting the same mode again must not cost a rebuild.
    if (fit_[0] == v) return;
    fit_[0] = v;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode v) {
    if (fit_[1] == v) return;
    fit_[1] = v;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::HandleSelfFitting(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    // Unconstrained has already returned, so whatever is not MinSize here is PreferredSize.
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
