/*
 * Plays coin flights from a pool made once in Awake. PlayGoldEffect starts a routine that shows
 * the coins one by one, lets them spread, sends them to the target and polls until they have
 * landed, then hides them again for the next play. Each coin moves itself; this class only times
 * the phases and calls the owner back.
 */
#include "fight/effects/gold_get_effect.h"

#include <algorithm>

namespace fight {

using engine::GameObject;

void GoldGetEffect::Awake() {
    coins_.clear();
    if (!particlePrefab.valid()) {
        engine::Debug::LogWarning("GoldGetEffect: no coin template");
        return;
    }
    for (int i = 0; i < kCoinCount; ++i) {
        GameObject* coin = particlePrefab.Instantiate(transform());
        // A failed copy leaves a smaller pool; PlayGoldEffect limits its count to the pool's real
        // size.
        if (!coin) break;
        auto* particle = coin->GetOrAddComponent<GoldGetEffectParticle>();
        coin->SetActive(false);
        coins_.emplace_back(particle);
    }
}

void GoldGetEffect::PlayGoldEffect(int count, std::function<void()> onMoveStart,
                                   std::function<void()> onEnd) {
    // More coins than the pool holds fly as the whole pool, and the owner still hears the end.
    const int n = std::clamp(count, 0, static_cast<int>(coins_.size()));
    StartCoroutine(CoinRoutine(n, std::move(onMoveStart), std::move(onEnd)));
}

// A destroyed coin counts as arrived, or the routine would wait for it forever.
bool GoldGetEffect::AllArrived(int count) const {
    for (int i = 0; i < count; ++i) {
        const auto& coin = coins_[static_cast<size_t>(i)];
        if (coin && !coin->arrived()) return false;
    }
    return true;
}

// The callbacks are taken by value because the routine outlives the call that started it. With a
// count of 0 it still waits moveDelay and makes both calls.
engine::Routine GoldGetEffect::CoinRoutine(int count, std::function<void()> onMoveStart,
                                           std::function<void()> onEnd) {
    for (int i = 0; i < count; ++i) {
        GoldGetEffectParticle* coin = coins_[static_cast<size_t>(i)].get();
        if (coin) {
            coin->gameObject()->SetActive(true);
            coin->Spread(start_, spreadTime, spreadLength, maxScale, 1.f);
        }
        co_await engine::WaitForSeconds(kAppearInterval);
    }
    co_await engine::WaitForSeconds(moveDelay);
    // The target is read here, after the pause, so a change made while the coins spread still
    // counts.
    for (int i = 0; i < count; ++i) {
        GoldGetEffectParticle* coin = coins_[static_cast<size_t>(i)].get();
        if (coin) coin->MoveTo(target_, moveTime, moveCurve, coin->spreadScale(), coin->endScale());
    }
    if (onMoveStart) onMoveStart();
    // With the default moveTime of 0.2 s, the check at once fails and the next, about 0.3 s after
    // take-off, succeeds.
    while (!AllArrived(count))
        co_await engine::WaitForSeconds(kArrivalCheckInterval);
    for (int i = 0; i < count; ++i) {
        const auto& coin = coins_[static_cast<size_t>(i)];
        if (coin) coin->gameObject()->SetActive(false);
    }
    if (onEnd) onEnd();
}

}  // namespace fight
