/*
 * Ties one button to a rewarded ad, from waiting until the ad can be shown to paying out. Show
 * starts WaitAdRoutine, which polls AdAvailable and raises onAdReady; a press goes through OnClick
 * and AskForAd, and the ad's success comes back through the virtual OnFinishAd. The three static
 * methods hold no state of the button, so other tiles can use them for their own placement.
 */
#include "game/shop/ad_button.h"

#include "library/shell/device_manager.h"
#include "library/ui/common_ui.h"
#include "sdk/facade/qxsdk_manager.h"

namespace game {

using qxsdk::QXSDKManager;

void AdButton::OnCreate() {
    // A second call would add another click handler, and one press would then ask for two ads.
    if (created_) return;
    created_ = true;
    if (!button) button = GetComponent<engine::Button>();
    if (!buttonAnimation) buttonAnimation = GetComponent<tarnwick::UIButtonAnimation>();
    if (button) {
        engine::Ref<AdButton> self(this);
        button->onClick.Add([self] {
            if (self) self->OnClick();
        });
    } else {
        engine::Debug::LogWarning("AdButton '" + name() + "' has no button; it cannot be pressed");
    }
}

void AdButton::Hide() {
    gameObject()->SetActive(false);
    if (adOfflinePanel) adOfflinePanel->SetActive(false);
}

void AdButton::Setup() {
    if (adOfflinePanel) adOfflinePanel->SetActive(false);
}

void AdButton::Show() {
    gameObject()->SetActive(true);
    // Without this, a second Show would leave two waits running and raise onAdReady twice.
    StopAllCoroutines();
    StartCoroutine(WaitAdRoutine());
}

// Tests before it waits: with an ad already there, the panel is put away in the same step and
// onAdReady follows at once.
engine::Routine AdButton::WaitAdRoutine() {
    // The panel is shown in the first step only: an owner that hides it meanwhile keeps it hidden.
    if (adOfflinePanel) adOfflinePanel->SetActive(true);
    while (!AdAvailable(placement))
        co_await engine::NextFrame();
    if (adOfflinePanel) adOfflinePanel->SetActive(false);
    onAdReady.Invoke();
}

void AdButton::OnClick() {
    // Tested again at the press, since the ad or the network may have gone after onAdReady.
    if (!tarnwick::DeviceManager::InternetEnabled() || !QXSDKManager::IsRewardedReady(placement)) {
        ShowAdCaution();
        return;
    }
    engine::Ref<AdButton> self(this);
    // `self` needs no test here: AskForAd runs the callback only while its guard on this same
    // object holds.
    AskForAd(this, placement, [self] { self->OnFinishAd(); });
}

void AdButton::OnFinishAd() {
    onFinishAd.Invoke();
}

void AdButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
    if (buttonAnimation) buttonAnimation->SetEnabled(value);
}

bool AdButton::AdAvailable(const std::string& placement) {
    return QXSDKManager::IsRewardedReady(placement) && tarnwick::DeviceManager::InternetEnabled();
}

void AdButton::ShowAdCaution() {
    if (!tarnwick::DeviceManager::InternetEnabled()) {
        tarnwick::CommonUI::ShowInternetCautionScreen();
    } else {
        tarnwick::CommonUI::ShowCautionScreen("Ads are not available", "");
    }
}

void AdButton::AskForAd(engine::Behaviour* owner, const std::string& placement,
                        std::function<void()> onSuccess) {
    // The ad's answer comes frames later; an owner destroyed meanwhile gets nothing.
    engine::Ref<engine::Behaviour> guard(owner);
    QXSDKManager::ShowRewarded(
        placement,
        [guard, onSuccess = std::move(onSuccess)] {
            if (guard && onSuccess) onSuccess();
        },
        nullptr);
}

}  // namespace game
