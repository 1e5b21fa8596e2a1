#pragma once
// The result screen's picture of the current tower: one item per tower, each a root with one
// image per part; the parts broken so far are shown.

#include <vector>

#include "engine/core/core.h"

namespace game {

struct TowerContentItem {
    engine::Ref<engine::GameObject> Root;
    std::vector<engine::Ref<engine::GameObject>> Parts;
};

class TowerContent : public engine::Behaviour {
public:
    std::vector<TowerContentItem> items;

    // Shows tower `towerIndex` with its first `brokenParts` parts marked, and the widget.
    void ShowTower(int towerIndex, int brokenParts);
};

}  // namespace game
