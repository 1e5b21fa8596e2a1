#pragma once
// Places children in a grid of equal cells. Cells fill along the start axis from the start
// corner; the constraint fixes the number of columns or rows, or lets the width (height) decide.

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner v) { SetProperty(startCorner_, v); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis v) { SetProperty(startAxis_, v); }
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { SetProperty(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SetProperty(spacing_, v); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint v) { SetProperty(constraint_, v); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int v) { SetProperty(constraintCount_, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
