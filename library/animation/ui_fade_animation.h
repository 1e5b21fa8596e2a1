#pragma once
// Fades an element's canvas group back and forth between `fadeOutValue` and 0 (the other way
// round when `startFromTransparent`): for ever with `repeatNum` 0, otherwise until `repeatNum`
// legs towards the end alpha are complete, then the end action runs. A fade of length 0 jumps
// to its end alpha. It never clears `animating`.

#include "engine/ui/canvas_group.h"
#include "library/animation/ui_animation.h"

namespace tarnwick {

class UIFadeAnimation : public UIAnimation {
public:
    float fadeOutValue = 1;
    bool startFromTransparent = false;
    int repeatNum = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Finds (or adds) the element's canvas group and makes it opaque.
    void Awake() override;

    engine::Routine AnimateRoutine(bool reverse = false, bool fromCurState = false,
                                   Action endAction = {}) override;
    bool CheckInitState() override { return false; }
};

}  // namespace tarnwick
