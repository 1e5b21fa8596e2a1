/*
 * Collects the children to arrange and supplies the shared arithmetic for placing them along axis
 * 0 (from the left) or axis 1 (from the top). The horizontal input pass refills rectChildren_, so
 * it has to run before anything reads that list.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Marks directly, since the IsActive test in SetDirty could already fail while disabling.
void LayoutGroup::OnDisable() {
    // The parent's layout may have depended on this group's sizes.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (Transform* t : self->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        for (const UIComponentInfo& c : rt->uiComponents()) {
            // Only an enabled ignorer counts, and one is enough to leave the child out.
            if (c.ignorer && c.behaviour->isActiveAndEnabled() && c.ignorer->ignoreLayout()) {
                ignored = true;
                break;
            }
        }
        if (!ignored) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(childAlignment_) : AnchorRow(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* self = rectTransform();
    float available = self ? RectUtil::Size(self->rect())[axis] : 0;
    float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float surplus = available - (requiredSpaceWithoutPadding + padding);
    float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    SetChildAlongAxis(rect, axis, pos, rect->sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    rect->SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
