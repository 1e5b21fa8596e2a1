/*
 * Lays children out in one row or column. For each axis, CalcAlongAxis first totals the children's
 * minimum, preferred and flexible sizes, and SetChildrenAlongAxis later reads those totals to
 * share out the real size, so the calculation must come first. Both treat the group's own
 * direction, where sizes add up, differently from the direction across it, where each child is
 * fitted on its own.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"

namespace engine {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its present size as both minimum and preferred.
    if (!controlSize_[axis]) {
        min = preferred = child->sizeDelta()[axis];
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows, but they keep their size inside it.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // Across the group's direction the largest child decides; along it the sizes add up.
    bool across = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, one too many. Three children of 50 with spacing 10
    // and padding 20 give 20 + 180 - 10 = 190; an empty group is just its padding.
    if (!across && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below minimum, so the difference used as a divisor in
    // SetChildrenAlongAxis is not negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (!self) return;
    float size = RectUtil::Size(self->rect())[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    // Reversed as a copy, so rectChildren_ keeps its order for other passes.
    std::vector<RectTransform*> children = rectChildren_;
    if (reverse_) std::reverse(children.begin(), children.end());

    if (across) {
        float inner = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // With size 200 and padding 20, a child with minimum 50 and preferred 120 gets 120, or
            // the full inner 180 if it is flexible.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (controlSize_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: 100 in a slot of 180 at
                // alignment 0.5 is shifted by 40.
                float inCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + inCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
    float flexibleShare = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Spare room either moves the whole block by the alignment or, when some child is
        // flexible, is divided among the flexible ones.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else
            flexibleShare = surplus / GetTotalFlexibleSize(axis);
    }
    float minToPreferred = 0;
    // Equal totals would divide by zero. Otherwise this says how far children grow from minimum to
    // preferred: totals of 100 and 200 in a size of 150 give 0.5.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minToPreferred = std::clamp(
            (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
            0.f, 1.f);
    }
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        // With surplus 60 and total flexible 3, the share is 20, so a child with minimum 50,
        // preferred 100 and flexible 2 gets 50 + 50 + 40 = 140.
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        if (controlSize_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float inCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell);
        }
        // Advances by the slot rather than the child's own size, so uncontrolled children stay in
        // their slots.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
