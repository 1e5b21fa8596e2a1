#pragma once
// Moves, scales and resizes its element once, at creation, by the preset of the screen's shape
// class. Works on a plain transform too (position and scale only). A later change of the
// screen's shape is not followed.

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "library/ui/resolution_info.h"

namespace tarnwick {

class ResolutionResolver : public engine::Behaviour {
public:
    ResolutionInfo standard;
    ResolutionInfo galaxy;
    ResolutionInfo galaxyTab;
    ResolutionInfo ipad;

    void Awake() override;

    // Applies the preset of the screen's class; only the first call does anything.
    void Init();
    void ChangePositionAndScale(const ResolutionInfo& info);

    // The values last applied.
    const ResolutionInfo& CurResolutionInfo() const { return curResolutionInfo_; }
    bool initialized() const { return initialized_; }

private:
    engine::Ref<engine::Transform> trans_;
    engine::Ref<engine::RectTransform> rectTrans_;  // empty on a plain transform
    bool initialized_ = false;
    ResolutionInfo curResolutionInfo_;
};

}  // namespace tarnwick
