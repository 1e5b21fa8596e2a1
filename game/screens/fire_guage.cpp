/*
 * Runs a timing needle that sweeps between two angles until a press freezes and grades it.
 * InitFireGauge starts a swing, Update moves the needle along the curve and turns it round, and
 * Fire reads the angle and reports the result after a delay. stopped_ starts true, so nothing
 * moves and presses are ignored until InitFireGauge has run.
 */
#include "game/screens/fire_guage.h"

#include <cmath>

#include "engine/ui/button.h"
#include "library/shell/mono_behaviour_extensions.h"

namespace game {

using engine::Vector3;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void FireGuage::Awake() {
    if (fireButton) {
        engine::Ref<FireGuage> self(this);
        fireButton->onClick += [self] {
            if (self) self->Fire();
        };
    }
}

void FireGuage::InitFireGauge() {
    forth_ = true;
    startAngles_ = {0, 0, minRotZ};
    targetAngles_ = {0, 0, maxRotZ};
    SetNeedle(startAngles_);
    elapsed_ = 0;
    stopped_ = false;
    perfect_ = false;
    for (auto* mark : {&perfect, &cool, &notbad, &mistake, &perfectEffect})
        SetShown(*mark, false);
}

void FireGuage::Update() {
    if (stopped_) return;
    const float v = time > 0 ? rotateCurve.Evaluate(elapsed_ / time) : 1.f;
    SetNeedle(engine::Lerp(startAngles_, targetAngles_, v));
    // Reverse once the swing's time is up (the curve has reached its end); comparing angles
    // would miss an angle that reads back normalised, and a time of 0 reverses at once.
    if (elapsed_ >= time) {
        forth_ = !forth_;
        // Each end is taken from the limits, so a minRotZ or maxRotZ changed mid-swing takes
        // effect at the next turn.
        startAngles_ = {0, 0, forth_ ? minRotZ : maxRotZ};
        targetAngles_ = {0, 0, forth_ ? maxRotZ : minRotZ};
        SetNeedle(startAngles_);
        elapsed_ = 0;
    }
    elapsed_ += engine::Time::deltaTime();
}

void FireGuage::Fire() {
    if (stopped_) return;
    stopped_ = true;
    float z = rotatePart ? rotatePart->localEulerAngles().z : 0.f;
    // Angles read back as 0 to 360, so 350 becomes -10 and its absolute value of 10 earns cool.
    if (z > 180) z -= 360;
    const float a = std::abs(z);
    if (a < kPerfectAngle) {
        perfect_ = true;
        SetShown(perfect, true);
        SetShown(perfectEffect, true);
    } else if (a < kCoolAngle) {
        SetShown(cool, true);
    } else if (a < kNotBadAngle) {
        SetShown(notbad, true);
    } else {
        SetShown(mistake, true);
    }
    engine::Ref<FireGuage> self(this);
    tarnwick::MonoBehaviourExtensions::DelayExecute(this, kFireDelay, [self] {
        if (!self) return;
        // A listener may destroy the gauge, so self is tested again before it is hidden.
        if (self->onFire) self->onFire.Invoke(self->perfect_);
        if (self) self->gameObject()->SetActive(false);
    });
}

void FireGuage::SetNeedle(Vector3 euler) {
    if (rotatePart) rotatePart->SetLocalEulerAngles(euler);
}

}  // namespace game
