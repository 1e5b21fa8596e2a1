#pragma once
// Moves, scales, resizes and insets its rect transform once, at creation, by the settings of
// the screen's shape class. A value of 0 (per component) leaves that part of the element alone.
// A later change of the screen's shape is not followed.

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace tarnwick {

class RectTransformByResolution : public engine::Behaviour {
public:
    struct Resolution {
        int width = 0;
        int height = 0;
        int refreshRate = 0;  // 0: the platform reports none
    };

    engine::Ref<engine::RectTransform> rectTrans;

    engine::Vector2 posStandard{0, 0};
    float scaleStandard = 0;
    engine::Vector2 sizeStandard{0, 0};
    engine::Vector2 offsetHorizontalStandard{0, 0};  // x: left inset, y: right inset
    engine::Vector2 offsetVerticalStandard{0, 0};    // x: top inset, y: bottom inset

    engine::Vector2 posGalaxy{0, 0};
    float scaleGalaxy = 0;
    engine::Vector2 sizeGalaxy{0, 0};
    engine::Vector2 offsetHorizontalGalaxy{0, 0};
    engine::Vector2 offsetVerticalGalaxy{0, 0};

    engine::Vector2 posGalaxyTab{0, 0};
    float scaleGalaxyTab = 0;
    engine::Vector2 sizeGalaxyTab{0, 0};
    engine::Vector2 offsetHorizontalGalaxyTab{0, 0};
    engine::Vector2 offsetVerticalGalaxyTab{0, 0};

    engine::Vector2 posIpad{0, 0};
    float scaleIpad = 0;
    engine::Vector2 sizeIpad{0, 0};
    engine::Vector2 offsetHorizontalIpad{0, 0};
    engine::Vector2 offsetVerticalIpad{0, 0};

    // True when the last applied values left the position (or the scale) alone.
    bool ignorePos = false;
    bool ignoreScale = false;

    void Awake() override;

    // Applies the settings of the screen's class; only the first call does anything.
    void Init();
    void ChangePositionAndScale(engine::Vector2 pos, float scale, engine::Vector2 size,
                                engine::Vector2 offsetHorizontal, engine::Vector2 offsetVertical);

    bool initialized() const { return initialized_; }
    // The screen as it was at creation.
    const Resolution& resolution() const { return resolution_; }

private:
    bool initialized_ = false;
    Resolution resolution_;
};

}  // namespace tarnwick
