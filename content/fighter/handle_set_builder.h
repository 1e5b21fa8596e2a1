#pragma once
// The on-screen pose handles: nine round handles (procedural discs) of one fighter on a canvas
// of the overlay's shape (720 x 1280 units, matched on the width, anchored at the lower-left
// corner as the position helpers count), drawn over the fight.

#include "engine/core/core.h"

namespace fight {
class ActorHandleUISet;
}

namespace content {

inline constexpr const char* kHandleCanvasName = "HandleCanvas";
inline constexpr float kHandleSize = 64;  // canvas units
inline constexpr engine::Color kHandleColor{0.98f, 0.62f, 0.12f, 0.9f};
inline constexpr engine::Color kBodyHandleColor{0.2f, 0.55f, 0.95f, 0.9f};

class HandleSetBuilder {
public:
    // A screen-space canvas for handle sets, under `parent` (a root when null).
    static engine::GameObject* BuildCanvas(engine::Transform* parent = nullptr,
                                           int sortingOrder = 10);
    // A handle set of nine handles under `canvas`, awake and not yet set up for a fighter.
    static fight::ActorHandleUISet* Build(engine::Transform* canvas,
                                          const char* name = "HandleSet");
};

}  // namespace content
