/*
 * Drives a button's pressed look with two independent coroutines: a short blend for a pointer
 * press and an endless hold for StayClicked. Both work from the scales captured in Awake, so Awake
 * has to run before any of the other methods. Pointer down starts the blend; pointer up stops it
 * and writes the captured scale and shadow distances back. StayClicked and ReleaseClicked form a
 * separate pair that touches colour and scale but not the shadows.
 */
#include "library/animation/ui_button_animation.h"

#include "engine/ui/graphic.h"
#include "library/shell/device_manager.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"

namespace tarnwick {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPressTime = 0.1f;  // seconds of real time
}  // namespace

void UIButtonAnimation::Awake() {
    rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    button = GetComponent<engine::Button>();
    initScale_ = transform()->localScale();
    // At the default 0.05 a scale of 1 becomes 0.95 and a scale of 2 becomes 1.95, so larger
    // elements shrink by a smaller share.
    clickedScale_ = initScale_ - Vector3(decreaseScale, decreaseScale, decreaseScale);
    // The two lists are filled in step: index i in one belongs to index i in the other, and
    // RestoreShadows and PressRoutine rely on that.
    shadows_.clear();
    initShadowDistances_.clear();
    for (engine::Shadow* shadow : GetComponentsInChildren<engine::Shadow>()) {
        shadows_.emplace_back(shadow);
        initShadowDistances_.push_back(shadow->effectDistance());
    }
}

void UIButtonAnimation::PlayReaction() {
    if (playVibrate) DeviceManager::Vibrate(30);
    if (playSound) SoundManager::PlayButtonSound();
}

void UIButtonAnimation::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled()) return;
    if (playReactionOnDown) PlayReaction();
    MonoBehaviourExtensions::SafeStartCoroutine(this, scaleRoutine, PressRoutine());
}

void UIButtonAnimation::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled()) return;
    // Tests the flag the opposite way to OnPointerDown, so a full press plays the reaction once.
    if (!playReactionOnDown) PlayReaction();
    // Without the stop, a blend still under way would write its next shrunken scale over the
    // restored one a frame later.
    MonoBehaviourExtensions::SafeStopCoroutine(this, scaleRoutine);
    transform()->SetLocalScale(initScale_);
    RestoreShadows();
}

void UIButtonAnimation::RestoreShadows() {
    for (size_t i = 0; i < shadows_.size(); ++i) {
        if (shadows_[i]) shadows_[i]->SetEffectDistance(initShadowDistances_[i]);
    }
}

engine::Routine UIButtonAnimation::PressRoutine() {
    // No final step: the last shown scale lies just short of the pressed one.
    for (float elapsed = 0; elapsed < kPressTime; elapsed += engine::Time::unscaledDeltaTime()) {
        // After 0.05 s w is 0.5: a scale going from 1 to 0.95 shows 0.975, and a shadow at (4, -4)
        // drawing in to (0, 0) stands at (2, -2).
        const float w = elapsed / kPressTime;
        transform()->SetLocalScale(engine::LerpUnclamped(initScale_, clickedScale_, w));
        if (decreaseShadow) {
            for (size_t i = 0; i < shadows_.size(); ++i) {
                if (!shadows_[i]) continue;
                shadows_[i]->SetEffectDistance(initShadowDistances_[i] +
                                               (clickedShadowDist - initShadowDistances_[i]) * w);
            }
        }
        co_await engine::NextFrame();
    }
}

void UIButtonAnimation::StayClicked() {
    MonoBehaviourExtensions::SafeStartCoroutine(this, stayClickedRoutine, StayClickedRoutine());
}

engine::Routine UIButtonAnimation::StayClickedRoutine() {
    // Has no exit of its own. Writing every frame also overrides other code that changes the
    // colour or scale in between.
    for (;;) {
        if (button && button->targetGraphic())
            button->targetGraphic()->SetColor(button->colors().pressedColor);
        transform()->SetLocalScale(clickedScale_);
        co_await engine::NextFrame();
    }
}

void UIButtonAnimation::ReleaseClicked() {
    if (button && button->targetGraphic())
        button->targetGraphic()->SetColor(button->colors().normalColor);
    transform()->SetLocalScale(initScale_);
    MonoBehaviourExtensions::SafeStopCoroutine(this, stayClickedRoutine);
}

}  // namespace tarnwick
