#pragma once
// One coin of the reward coin effect: it spreads from the start point, then flies to the target,
// moving and scaling over game time. A new move replaces the one running.

#include <optional>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace fight {

class GoldGetEffectParticle : public engine::Behaviour {
public:
    float moveSpeed = 3.f;  // kept from the configuration; the moves are timed instead

    // From `startPoint` at scale 1 to a random point within `length` of it, reaching `scale`.
    void Spread(engine::Vector2 startPoint, float time, float length, float scale, float endScale);
    // From where the coin is to `target` in `time` (no time, or a hidden coin: there at once),
    // the progress passed through `curve` when given, the uniform scale going from `startScale`
    // to `endScale`.
    void MoveTo(engine::Vector2 target, float time, std::optional<engine::AnimationCurve> curve,
                float startScale, float endScale);

    bool arrived() const { return arrived_; }
    float spreadScale() const { return spreadScale_; }
    float endScale() const { return endScale_; }
    engine::Vector2 position() const;
    void SetPosition(engine::Vector2 p);

private:
    engine::Routine MoveRoutine(engine::Vector2 target, float time,
                                std::optional<engine::AnimationCurve> curve, float startScale,
                                float endScale);
    void SetScale(float s);

    bool arrived_ = false;
    float spreadScale_ = 1.f;
    float endScale_ = 1.f;
    engine::Coroutine move_;
};

}  // namespace fight
