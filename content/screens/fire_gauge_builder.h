#pragma once
// The fire gauge of the play screen: an arc in four colour zones (perfect in the middle, then
// cool, not bad and the miss zone at the ends), a needle swinging over it, the fire button and
// the four grade marks, with a burst behind the perfect mark. Built hidden; the play screen
// shows it when the catapult is ready.

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace game {
class FireGuage;
}

namespace content {

class FireGaugeBuilder {
public:
    static constexpr float kNeedleLength = 210;
    // The gauge's lowest point above the screen's bottom edge (reference pixels): above the
    // banner ad's strip, which would otherwise cover the FIRE button.
    static constexpr float kBottom = 130;

    static game::FireGuage* Build(engine::RectTransform* parent);
};

}  // namespace content
