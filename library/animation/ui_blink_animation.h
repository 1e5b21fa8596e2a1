#pragma once
// Switches an element's canvas group between transparent and opaque every `intervalTime`
// seconds, for ever. Direction, hiding and end actions do not apply.

#include "engine/ui/canvas_group.h"
#include "library/animation/ui_animation.h"

namespace tarnwick {

class UIBlinkAnimation : public UIAnimation {
public:
    float intervalTime = 0;
    bool startFromTransparent = true;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Finds (or adds) the element's canvas group and makes it opaque.
    void Awake() override;

    engine::Routine AnimateRoutine(bool reverse = false, bool fromCurState = false,
                                   Action endAction = {}) override;
    bool CheckInitState() override { return false; }
};

}  // namespace tarnwick
