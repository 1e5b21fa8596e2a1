/*
 * Recomputes each rect child's height from its index in the grid and adds the lift of its column.
 * The result comes from the grid's settings and not from the child's current y, so the lift does
 * not build up from frame to frame.
 */
#include "library/ui/grid_cell_positioner.h"

#include "engine/ui/rect_transform.h"

namespace tarnwick {

float GridCellPositioner::AdditionalHeight(int column) const {
    if (column < 0 || column >= static_cast<int>(additionalHeight.size())) return 0;
    return additionalHeight[static_cast<size_t>(column)];
}

void GridCellPositioner::LateUpdate() {
    const engine::GridLayoutGroup* grid = GetComponent<engine::GridLayoutGroup>();
    if (!grid) return;
    const int constraintCount = grid->constraintCount();
    // A single column has nothing to stagger, and leaving here also keeps a zero count out of the
    // division below.
    if (constraintCount <= 1) return;
    const int childCount = transform()->childCount();
    if (childCount == 0) return;
    const float top = static_cast<float>(grid->padding().top);
    const float cellHeight = grid->cellSize().y;
    const float spacing = grid->spacing().y;
    for (int i = 0; i < childCount; ++i) {
        const int colNum = i % constraintCount;
        const int rowNum = i / constraintCount;
        // With 3 columns, child 4 is in column 1, row 1; for top 0, cell height 100 and spacing 10
        // it gets -(100 + 20) = -120 before the lift.
        const float baseHeight = top - (cellHeight * static_cast<float>(rowNum) +
                                        spacing * static_cast<float>(rowNum + 1));
        auto* child = dynamic_cast<engine::RectTransform*>(transform()->GetChild(i));
        if (!child) continue;
        child->SetAnchoredPosition(
            {child->anchoredPosition().x, baseHeight + AdditionalHeight(colNum)});
    }
}

}  // namespace tarnwick
