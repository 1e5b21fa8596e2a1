#pragma once
// Base of the layout groups: padding, child alignment, the list of children taking part, and the
// helpers that place a child along an axis (anchored to the parent's left or top edge).

#include <vector>

#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_types.h"

namespace engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset v) { SetProperty(padding_, v); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor v) { SetProperty(childAlignment_, v); }

    // Collects the children taking part: active, with a rect transform, not ignoring layout.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    // Valid during a rebuild.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    // Queues the layout of this group for the next UI phase.
    void SetDirty();

protected:
    LayoutGroup() = default;
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where content of this size begins along the axis, from the left or top edge, after the
    // padding and the alignment share of the free space.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the left (axis 0) or top (axis 1) edge, `pos` inside it.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);

    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    std::vector<RectTransform*> rectChildren_;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Vector2 totalMin_{0, 0};
    Vector2 totalPreferred_{0, 0};
    Vector2 totalFlexible_{0, 0};
};

}  // namespace engine
