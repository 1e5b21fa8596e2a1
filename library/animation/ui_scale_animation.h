#pragma once
// Grows or shrinks an element by `deltaScale`: from its initial scale, or towards it when
// `scaleToInitScale`. Played in reverse, the curve runs backwards, so an ease-in eases out.

#include <optional>

#include "library/animation/ui_animation.h"

namespace tarnwick {

// The settings of a scale animation, to copy from one element to another.
struct UIScaleAnimationInfo {
    bool useRealTime = true;
    float delayTime = 0;
    float animTime = 0;
    bool scaleToInitScale = false;
    engine::Vector3 deltaScale{0, 0, 0};
    std::optional<engine::AnimationCurve> animCurve;
};

class UIScaleAnimation : public UIAnimation {
public:
    bool scaleToInitScale = false;
    engine::Vector3 deltaScale{0, 0, 0};
    std::optional<engine::AnimationCurve> animCurve;  // none: linear
    engine::Ref<engine::Transform> rectTrans;

    void Awake() override;

    engine::Vector3 initScale() const { return initScale_; }
    UIScaleAnimationInfo GetInfo() const;
    void SetInfo(const UIScaleAnimationInfo& info);

    engine::Routine AnimateRoutine(bool reverse = false, bool fromCurState = false,
                                   Action endAction = {}) override;
    bool CheckInitState() override;

private:
    engine::Vector3 initScale_{1, 1, 1};
};

}  // namespace tarnwick
