#pragma once
// Moves an object's local position by DeltaPos over AnimTime (along AnimCurve), and glides any
// transform to a local position (StartMove).

#include <optional>

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"
#include "library/animation/simple_animation.h"

namespace tarnwick {

class SimpleMoveAnimation : public SimpleAnimation {
public:
    // The object moves into the place where it stands (starting DeltaPos before it).
    bool MoveToInitPos = false;
    engine::Vector3 DeltaPos{0, 0, 0};
    engine::AnimationCurve AnimCurve;

    // The running move's end points and step.
    engine::Vector3 fromPos{0, 0, 0};
    engine::Vector3 toPos{0, 0, 0};
    engine::Vector3 curDeltaPos{0, 0, 0};

    engine::Routine AnimateRoutine(bool reverse = false, Action endAction = {}) override;

    // Glides `target`'s local position to destPos over maxTime seconds of game time, in
    // `subRoutine` on `executor` (a routine already there is replaced). A target destroyed on
    // the way ends the glide without the end action.
    static void StartMove(engine::Behaviour* executor, engine::Transform* target,
                          engine::Coroutine& subRoutine, engine::Vector3 destPos, float maxTime,
                          std::optional<engine::AnimationCurve> curve = std::nullopt,
                          Action endAction = {});
    static engine::Routine MoveRoutine(engine::Ref<engine::Transform> target,
                                       engine::Vector3 destPos, float maxTime,
                                       std::optional<engine::AnimationCurve> curve,
                                       Action endAction);
};

}  // namespace tarnwick
