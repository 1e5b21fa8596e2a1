/*
 * Measures and places children as equal cells in rows and columns. The two calculation methods
 * report the size the grid wants, from the child count, the constraint and, for a flexible grid's
 * height, the current width. Placement then runs once per axis: the horizontal pass only sizes the
 * children, and the vertical pass positions them on both axes, so it must come last.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
int CeilDiv(int a, int b) {
    // Rounds up for counts of zero or more: 7 items in groups of 3 give (7 + 2) / 3 = 3.
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// How many cells of `cell` with `spacing` fit in `space` (at least one).
int CellsThatFit(float space, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // The last cell needs no gap after it, so one spacing is added to the space: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing a cell
    // that just fits.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = std::max(1, CeilDiv(n, constraintCount_));
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 7 children
        // give a root of about 2.65, so 3 columns.
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(n))));
    }
    // There is one gap fewer than columns, hence the spacing taken off at the end. Padding 20 and
    // 3 columns of 100 with spacing 10 give 20 + 330 - 10 = 340.
    auto width = [&](int columns) {
        return static_cast<float>(padding().horizontal()) +
               (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // The row count follows from the rect's present width, so that width must be settled
        // before this runs.
        float width = rectTransform() ? rectTransform()->rect().width : 0;
        int columns = CellsThatFit(width - static_cast<float>(padding().horizontal()), cellSize_.x,
                                   spacing_.x);
        rows = CeilDiv(n, columns);
    }
    // An empty grid still asks for the height of one row.
    rows = std::max(rows, 1);
    float height = static_cast<float>(padding().vertical()) +
                   (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    RectTransform* self = rectTransform();
    if (!self || n == 0) return;
    if (axis == 0) {
        // Sizes first; the positions need both axes and come in the vertical pass.
        for (RectTransform* child : rectChildren_) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    Rect r = self->rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = std::max(1, CeilDiv(n, constraintCount_));
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = std::max(1, CeilDiv(n, constraintCount_));
    } else {
        cellsX = CellsThatFit(r.width - static_cast<float>(padding().horizontal()), cellSize_.x,
                              spacing_.x);
        cellsY = CellsThatFit(r.height - static_cast<float>(padding().vertical()), cellSize_.y,
                              spacing_.y);
    }
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom. LowerRight is 3, which gives 1 and 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Cuts the grid down to the cells in use, so that alignment and mirroring ignore empty
        // columns: 2 children in a row with room for 5 give actualX 2.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(n, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(n, perMainAxis)));
    }
    Vector2 required{
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 cells per row, child 4 lands at column 1, row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the column when filling from the right: with 3 columns in use, column 0 becomes
        // 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace engine
