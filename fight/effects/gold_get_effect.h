#pragma once
// The reward drawn as coins on the interface: coins pop out one after another around a start
// point, spread, pause, then fly to a target (the wallet's gold icon or a button's), and the
// owner hears when they start to fly and when all have arrived. Positions are in the effect's
// canvas coordinates; everything runs on game time.

#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "fight/effects/gold_get_effect_particle.h"

namespace fight {

class GoldGetEffect : public engine::Behaviour {
public:
    static constexpr int kCoinCount = 20;
    static constexpr float kAppearInterval = 0.01f;
    static constexpr float kArrivalCheckInterval = 0.3f;

    engine::Prefab particlePrefab;
    float spreadTime = 0.1f;
    float spreadLength = 100.f;
    float moveDelay = 0.5f;
    float moveTime = 0.2f;
    engine::AnimationCurve moveCurve;
    float maxScale = 1.f;
    float destScale = 1.f;  // kept from the configuration; the flight always ends at scale 1

    // Makes the 20 hidden coins.
    void Awake() override;

    // Plays `count` coins (at most the 20 there are).
    void PlayGoldEffect(int count, std::function<void()> onMoveStart, std::function<void()> onEnd);

    void SetStartPosition(engine::Vector2 p) { start_ = p; }
    void SetTargetPosition(engine::Vector2 p) { target_ = p; }
    engine::Vector2 startPosition() const { return start_; }
    engine::Vector2 targetPosition() const { return target_; }
    float GetMoveDelay() const { return moveDelay; }
    void SetMoveDelay(float d) { moveDelay = d; }
    float GetMaxScale() const { return maxScale; }
    void SetMaxScale(float s) { maxScale = s; }
    void SetSpreadLength(float l) { spreadLength = l; }

    const std::vector<engine::Ref<GoldGetEffectParticle>>& coins() const { return coins_; }

private:
    engine::Routine CoinRoutine(int count, std::function<void()> onMoveStart,
                                std::function<void()> onEnd);
    bool AllArrived(int count) const;

    engine::Vector2 start_{0, 0};
    engine::Vector2 target_{0, 0};
    std::vector<engine::Ref<GoldGetEffectParticle>> coins_;
};

}  // namespace fight
