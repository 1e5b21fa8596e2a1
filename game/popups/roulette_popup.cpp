/*
 * Animates the wheel and its needle with two coroutines. Spin resets the needle and starts the
 * wheel routine, which picks a random target, turns the wheel along its curve and starts needle
 * kicks on the way. needleBusy_ is shared between the two so that kicks do not overlap. The
 * section is worked out once, after the wheel has stopped.
 */
#include "game/popups/roulette_popup.h"

#include <cmath>
#include <limits>

#include "library/shell/mono_behaviour_extensions.h"

namespace game {

namespace {
// Without a curve the motion is linear: progress is returned unchanged.
float Eval(const std::optional<engine::AnimationCurve>& curve, float u) {
    return curve ? curve->Evaluate(u) : u;
}
}  // namespace

void RoulettePopup::Awake() {
    if (spinButton) spinButton->onClick.Add([this] { Spin(); });
    if (closeButton) closeButton->onClick.Add([this] { Close(); });
}

// Returns the section before the first start above the angle, so the starts must ascend. With
// starts 0, 72, 144, 216, 288, angle 150 first falls below 216 (i = 3) and gives section 2.
int RoulettePopup::SectionOf(float angle, const std::vector<float>& starts) {
    for (size_t i = 1; i <= 4; ++i) {
        const float start = i < starts.size() ? starts[i] : std::numeric_limits<float>::infinity();
        if (angle < start) return static_cast<int>(i) - 1;
    }
    return 4;
}

void RoulettePopup::Spin() {
    // A needle routine stopped halfway never reaches the line that clears the flag; left set, it
    // would block every kick of the new spin.
    needleBusy_ = false;
    StopCoroutine(needleRoutine_);
    SetZ(needle.get(), 180);
    tarnwick::MonoBehaviourExtensions::SafeStartCoroutine(this, spinRoutine_, SpinRoutine());
}

void RoulettePopup::Close() {
    gameObject()->SetActive(false);
}

void RoulettePopup::SetZ(engine::Transform* t, float z) {
    if (t) t->SetLocalEulerAngles({0, 0, z});
}

engine::Routine RoulettePopup::SpinRoutine() {
    SetZ(wheel.get(), 0);
    // Between 900 and 1260 degrees, or two and a half to three and a half turns.
    float target = engine::Random::Range(-180.f, 180.f) + 1080.f;
    lastTarget_ = target;
    float elapsed = 0;
    float previous = 0;
    while (elapsed < wheelRotateTime) {
        const float angle = target * Eval(wheelRotateCurve, elapsed / wheelRotateTime);
        SetZ(wheel.get(), angle);
        // The kick's strength is the number of degrees turned since the previous frame.
        if (!needleBusy_ && gameObject()->activeInHierarchy())
            needleRoutine_ = StartCoroutine(NeedleRoutine(angle - previous));
        previous = angle;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The target is positive, so the remainder lies in the range SectionOf expects: 1000 becomes
    // 280. Setting it also puts the wheel exactly on the target, which the last frame of the loop
    // may have missed.
    target = std::fmod(target, 360.f);
    SetZ(wheel.get(), target);
    lastSection_ = SectionOf(target, sectionStartAngles);
    engine::Debug::Log(std::to_string(lastSection_));
}

engine::Routine RoulettePopup::NeedleRoutine(float power) {
    needleBusy_ = true;
    float elapsed = 0;
    while (elapsed < needleRotateTime) {
        const float u = Eval(needleRotateCurve, elapsed / needleRotateTime);
        // The added 10 keeps a slow wheel's kick visible: power 20 swings the needle up to 30
        // degrees from 180 where the curve reaches 1.
        SetZ(needle.get(), 180 - (power + 10) * u);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    SetZ(needle.get(), 180);
    needleBusy_ = false;
}

}  // namespace game
