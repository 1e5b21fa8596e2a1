#pragma once
// The result screen's tower widgets: the picture of each tower (its five parts in the tower's
// colours, a broken part drawn cracked and grey over it) and the progress row (five slots, a
// check for each part broken on an earlier visit, a star for each part broken now, and the chest
// at the end, closed and open). Both are built hidden; the win screen shows them.

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace game {
class TowerContent;
class TowerProgressBar;
}  // namespace game

namespace content {

class TowerWidgetsBuilder {
public:
    static game::TowerContent* BuildTowerContent(engine::RectTransform* parent,
                                                 engine::Vector2 position = {0, 120});
    static game::TowerProgressBar* BuildTowerProgressBar(engine::RectTransform* parent,
                                                         engine::Vector2 position = {0, -140});
};

}  // namespace content
