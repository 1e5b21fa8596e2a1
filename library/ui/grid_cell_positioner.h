#pragma once
// Staggers the rows of a grid layout by column: every frame, after the per-frame updates, each
// child keeps the x the layout gave it and takes the height of its row plus the column's entry
// of `additionalHeight`. A column without an entry is not lifted.

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/grid_layout_group.h"

namespace tarnwick {

class GridCellPositioner : public engine::Behaviour {
public:
    std::vector<float> additionalHeight;  // one per column

    void LateUpdate() override;

    // The lift of a column: its entry, or 0 past the end of a short list.
    float AdditionalHeight(int column) const;
};

}  // namespace tarnwick
