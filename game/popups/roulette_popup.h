#pragma once
// A spin-the-wheel popup: a press spins the wheel about three turns, the needle at the top kicks
// back as the wheel passes under it, and the section where the wheel stops is written to the log.
// It grants nothing.

#include <optional>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"

namespace game {

class RoulettePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> wheel;
    engine::Ref<engine::Transform> needle;
    // Where sections 1 to 4 start, in degrees; element 0 is not read.
    std::vector<float> sectionStartAngles;
    std::optional<engine::AnimationCurve> wheelRotateCurve;
    float wheelRotateTime = 2;
    std::optional<engine::AnimationCurve> needleRotateCurve;
    float needleRotateTime = 2;
    engine::Ref<engine::Button> spinButton;
    engine::Ref<engine::Button> closeButton;

    void Awake() override;

    void Spin();
    void Close();

    // The section 0..4 of a wheel angle in [0, 360). A missing start counts as never reached.
    static int SectionOf(float angle, const std::vector<float>& starts);

    // The last spin: the target before the modulo, and the section it stopped on (-1: none).
    float lastTarget() const { return lastTarget_; }
    int lastSection() const { return lastSection_; }
    bool spinning() const { return spinRoutine_.running(); }

private:
    engine::Routine SpinRoutine();
    engine::Routine NeedleRoutine(float power);
    void SetZ(engine::Transform* t, float z);

    bool needleBusy_ = false;
    float lastTarget_ = 0;
    int lastSection_ = -1;
    engine::Coroutine spinRoutine_;
    engine::Coroutine needleRoutine_;
};

}  // namespace game
