/*
 * Runs a list of camera steps from a coroutine, starting each blend and waiting out its time
 * before the next, then reports the end through a callback.
 */
#include "fight/level/chasing_camera_unit_sequence.h"

#include "engine/core/log.h"
#include "library/shell/time_extensions.h"

namespace fight {

void ChasingCameraUnitSequence::PlaySequence(tarnwick::ChasingCameraUnit* cameraUnit,
                                             std::function<void()> onEnd) {
    // With no steps, onEnd runs before PlaySequence returns, so a caller waiting for it is not
    // left hanging.
    if (sequenceInfos.empty()) {
        engine::Debug::Log("Sequence is empty");
        if (onEnd) onEnd();
        return;
    }
    StartCoroutine(Play(cameraUnit, std::move(onEnd)));
}

float ChasingCameraUnitSequence::GetTotalTime() const {
    float total = 0;
    for (const auto& step : sequenceInfos)
        total += step.Time;
    return total;
}

engine::Routine ChasingCameraUnitSequence::Play(engine::Ref<tarnwick::ChasingCameraUnit> cameraUnit,
                                                std::function<void()> onEnd) {
    // A copy: the steps may be reconfigured while the move plays.
    const std::vector<ChasingCameraUnitSequenceInfo> steps = sequenceInfos;
    for (const auto& step : steps) {
        // Without a rig the waits still take their full time and onEnd still comes.
        if (cameraUnit) cameraUnit->ChangeValueWithAnim(step.ValueInfo, step.Time, step.Curve);
        co_await tarnwick::TimeExtensions::WaitForSeconds(step.Time);
    }
    if (onEnd) onEnd();
}

}  // namespace fight
