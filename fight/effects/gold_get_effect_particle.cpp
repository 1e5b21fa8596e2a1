/*
 * Moves and scales one coin by a routine that interpolates from its current place to a target.
 * Spread and the later flight both go through MoveTo, and arrived() tells the owner when the
 * latest move is over. Positions go to the anchored position on a RectTransform and to the local x
 * and y on a plain transform.
 */
#include "fight/effects/gold_get_effect_particle.h"

#include "library/shell/mono_behaviour_extensions.h"

namespace fight {

using engine::Vector2;

Vector2 GoldGetEffectParticle::position() const {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        return rect->anchoredPosition();
    const engine::Vector3 p = transform()->localPosition();
    return {p.x, p.y};
}

void GoldGetEffectParticle::SetPosition(Vector2 p) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetAnchoredPosition(p);
        return;
    }
    // Keeps the depth, as only x and y are animated.
    const engine::Vector3 now = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, now.z});
}

void GoldGetEffectParticle::SetScale(float s) {
    transform()->SetLocalScale({s, s, s});
}

// Stores both scales so that the owner can read them back as the start and end of the flight that
// follows.
void GoldGetEffectParticle::Spread(Vector2 startPoint, float time, float length, float scale,
                                   float endScale) {
    spreadScale_ = scale;
    endScale_ = endScale;
    SetPosition(startPoint);
    SetScale(1.f);
    // With length 100 the point lies at most 100 units from the start, in a random direction.
    const Vector2 target = startPoint + engine::Random::insideUnitCircle() * length;
    MoveTo(target, time, std::nullopt, 1.f, scale);
}

void GoldGetEffectParticle::MoveTo(Vector2 target, float time,
                                   std::optional<engine::AnimationCurve> curve, float startScale,
                                   float endScale) {
    if (!gameObject()->activeInHierarchy()) {
        // A hidden coin cannot fly (another flight over the same coins hid it): it lands at
        // once, so that every flight waiting for it still ends.
        SetPosition(target);
        SetScale(endScale);
        arrived_ = true;
        return;
    }
    // Cleared before the routine starts, so a check made in the same frame does not see the end of
    // the previous move.
    arrived_ = false;
    tarnwick::MonoBehaviourExtensions::SafeStartCoroutine(
        this, move_, MoveRoutine(target, time, std::move(curve), startScale, endScale));
}

engine::Routine GoldGetEffectParticle::MoveRoutine(Vector2 target, float time,
                                                   std::optional<engine::AnimationCurve> curve,
                                                   float startScale, float endScale) {
    arrived_ = false;
    const Vector2 from = position();
    float elapsed = 0;
    // A time of 0 or less skips the loop, and with it the division. With time 0.2 and frames of
    // 0.06 s, f runs 0, 0.3, 0.6, 0.9 and then the coin lands.
    while (elapsed < time) {
        float f = elapsed / time;
        if (curve) f = curve->Evaluate(f);
        SetPosition(from + (target - from) * f);
        SetScale(startScale + (endScale - startScale) * f);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The last step falls short of the target, so the exact position is set here.
    SetPosition(target);
    arrived_ = true;
}

}  // namespace fight
