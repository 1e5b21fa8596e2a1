#pragma once
// Slides an element by `deltaPos`: from its initial anchored position, or towards it when
// `moveToInitPos`. The curve shapes the blend and may overshoot (the position is not clamped).

#include <optional>

#include "library/animation/ui_animation.h"

namespace tarnwick {

class UIMoveAnimation : public UIAnimation {
public:
    bool moveToInitPos = false;
    engine::Vector2 deltaPos{0, 0};
    std::optional<engine::AnimationCurve> animCurve;  // none: linear
    engine::Ref<engine::RectTransform> rectTrans;

    void Awake() override;

    engine::Vector2 InitPos() const { return initPos_; }
    void SetInitPos(engine::Vector2 value) { initPos_ = value; }
    engine::Vector3 InitScale() const { return initScale_; }
    void SetInitScale(engine::Vector3 value) { initScale_ = value; }

    // Back to the initial position and scale.
    void Init();
    // A move whose second axis follows `axisCurve` (x when `xAxis`, else y) while the other
    // follows `animCurve`; never reversed, never from the current state.
    void StartAnimationWithAdditionalCurve(bool xAxis,
                                           std::optional<engine::AnimationCurve> axisCurve,
                                           Action endAction = {});
    // Points the x of `deltaPos` right or left.
    void SetMoveDirection(bool moveToRight);

    engine::Routine AnimateRoutine(bool reverse = false, bool fromCurState = false,
                                   Action endAction = {}) override;
    bool CheckInitState() override;

private:
    engine::Routine AdditionalCurveRoutine(bool xAxis,
                                           std::optional<engine::AnimationCurve> axisCurve,
                                           Action endAction);
    engine::Vector2 StartPos() const { return moveToInitPos ? initPos_ - deltaPos : initPos_; }

    engine::Vector2 initPos_{0, 0};
    engine::Vector3 initScale_{1, 1, 1};
};

}  // namespace tarnwick
