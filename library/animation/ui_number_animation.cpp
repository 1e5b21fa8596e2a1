/*
 * Holds a whole number and shows it between an optional prefix and postfix. Counting writes each
 * intermediate value into number_, so a count that replaces another carries on from the value on
 * screen. Init, the count and the inactive case all reach the text element through UpdateText.
 */
#include "library/animation/ui_number_animation.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "library/shell/mono_behaviour_extensions.h"

namespace tarnwick {

void UINumberAnimation::Awake() {
    text = GetComponent<engine::Text>();
}

void UINumberAnimation::Init(int number, std::optional<std::string> newPrefix,
                             std::optional<std::string> newPostfix) {
    // A count left running would overwrite the new number in its next frame.
    StopAllCoroutines();
    number_ = number;
    prefix = std::move(newPrefix);
    postfix = std::move(newPostfix);
    UpdateText();
}

void UINumberAnimation::UpdateText() {
    stringBuilder_.clear();
    if (prefix) stringBuilder_ += *prefix;
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven, so the
    // conversion does not run out of room.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), number_);
    stringBuilder_.append(digits, result.ptr);
    if (postfix) stringBuilder_ += *postfix;
    if (text) text->SetText(stringBuilder_);
}

void UINumberAnimation::SetBestFit(bool value) {
    if (text) text->SetResizeTextForBestFit(value);
}

void UINumberAnimation::StartAnimation(int toNumber) {
    if (!gameObject()->activeInHierarchy()) {
        MonoBehaviourExtensions::SafeStopCoroutine(this, animateRoutine);
        number_ = toNumber;
        UpdateText();
        return;
    }
    MonoBehaviourExtensions::SafeStartCoroutine(this, animateRoutine, CountRoutine(toNumber));
}

engine::Routine UINumberAnimation::CountRoutine(int toNumber) {
    const int fromNumber = number_;
    if (delayTime != 0) co_await engine::WaitForSeconds(delayTime);
    for (float elapsed = 0; elapsed < animTime;
         elapsed += useRealTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime()) {
        // In double, so that a whole count stays exact and stops short of its end until the end.
        const double w = std::clamp(static_cast<double>(elapsed) / animTime, 0.0, 1.0);
        // The cast drops the fraction: from 10 to 20 at w 0.55 gives 15.5, shown as 15.
        // Subtracting in double also keeps a span wider than an int, such as -2000000000 to
        // 2000000000, from overflowing.
        number_ = static_cast<int>(fromNumber + (static_cast<double>(toNumber) - fromNumber) * w);
        UpdateText();
        co_await engine::NextFrame();
    }
    // An `animTime` of 0 comes straight here after the delay.
    number_ = toNumber;
    UpdateText();
}

}  // namespace tarnwick
