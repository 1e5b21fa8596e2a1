#pragma once
// Places children in one row (horizontal) or one column (vertical), in sibling order, with
// spacing between them. With control of the child size on an axis the group sets the children's
// sizes from their layout sizes (minimum, then preferred, then shares of the flexible space);
// force-expand gives every child a flexible share of at least 1.

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { SetProperty(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { SetProperty(forceExpand_[0], v); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { SetProperty(forceExpand_[1], v); }
    bool childControlWidth() const { return controlSize_[0]; }
    void SetChildControlWidth(bool v) { SetProperty(controlSize_[0], v); }
    bool childControlHeight() const { return controlSize_[1]; }
    void SetChildControlHeight(bool v) { SetProperty(controlSize_[1], v); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { SetProperty(reverse_, v); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                       float& flexible) const;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {true, true};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
