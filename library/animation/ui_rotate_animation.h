#pragma once
// Spins an element about z at `rotateSpeed` degrees per second of real time, for `animTime`
// seconds, or for ever when `animTime` is 0. The direction of play is ignored.

#include "library/animation/ui_animation.h"

namespace tarnwick {

class UIRotateAnimation : public UIAnimation {
public:
    float rotateSpeed = 0;  // degrees per second
    engine::Ref<engine::Transform> rectTrans;

    void Awake() override;

    float initAngleZ() const { return initAngleZ_; }

    engine::Routine AnimateRoutine(bool reverse = false, bool fromCurState = false,
                                   Action endAction = {}) override;
    bool CheckInitState() override;

private:
    float initAngleZ_ = 0;
};

}  // namespace tarnwick
