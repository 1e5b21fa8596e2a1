#pragma once
// Scales an object's local scale by DeltaScale over AnimTime (along AnimCurve; reversed, the
// curve is played backwards).

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"
#include "library/animation/simple_animation.h"

namespace tarnwick {

class SimpleScaleAnimation : public SimpleAnimation {
public:
    // The object grows into the scale it has (starting DeltaScale below it).
    bool ScaleToInitScale = false;
    engine::Vector3 DeltaScale{0, 0, 0};
    engine::AnimationCurve AnimCurve;

    engine::Routine AnimateRoutine(bool reverse = false, Action endAction = {}) override;
};

}  // namespace tarnwick
