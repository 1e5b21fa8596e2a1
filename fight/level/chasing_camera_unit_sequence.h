#pragma once
// A scripted camera move: views blended into one after the other on the camera rig, each over
// its own time and easing. The routine runs on the sequence's own object, so stopping the level
// controller's routines does not cut it; boss stages keep their after-hit moves short for that.

#include <functional>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "library/scene/chasing_camera_unit.h"

namespace fight {

struct ChasingCameraUnitSequenceInfo {
    float Time = 0;  // seconds of game time: the blend's duration and the step's
    engine::AnimationCurve Curve;
    tarnwick::ChasingCameraUnitValueInfo ValueInfo;
};

class ChasingCameraUnitSequence : public engine::Behaviour {
public:
    std::vector<ChasingCameraUnitSequenceInfo> sequenceInfos;

    // Plays every step on `cameraUnit`; `onEnd` (may be empty) runs after the last one.
    void PlaySequence(tarnwick::ChasingCameraUnit* cameraUnit, std::function<void()> onEnd = {});
    float GetTotalTime() const;

private:
    engine::Routine Play(engine::Ref<tarnwick::ChasingCameraUnit> cameraUnit,
                         std::function<void()> onEnd);
};

}  // namespace fight
