/*
 * Runs one offer from opening to outcome. Both show methods go through OpenWith and then choose
 * which buttons are visible; a paid-out ad or the free button leads to Claim, and the decline
 * button goes straight to ClosePopup. The popup's own active flag is the only record that an offer
 * is open, and both exits test it.
 */
#include "game/popups/reward_popup.h"

namespace game {

void RewardPopup::Awake() {
    // An animation assigned beforehand is kept; the lookup on the claim button only fills a gap.
    if (!claimAnimation && claimButton)
        claimAnimation = claimButton->GetComponent<tarnwick::UIScaleAnimation>();
    if (claimButton) {
        claimButton->onAdReady.Add([this] {
            if (claimAnimation) claimAnimation->StartAnimation();
        });
        claimButton->onFinishAd.Add([this] { Claim(); });
    }
    if (noThanksButton) noThanksButton->onClick.Add([this] { ClosePopup(); });
    if (freeButton) freeButton->onClick.Add([this] { Claim(); });
}

void RewardPopup::OpenWith(const std::shared_ptr<engine::Sprite>& picture) {
    gameObject()->SetActive(true);
    // Without a picture the image keeps the one it had.
    if (picture && rewardImage) rewardImage->SetSprite(picture);
}

void RewardPopup::ShowRewardPopup(std::shared_ptr<engine::Sprite> picture) {
    OpenWith(picture);
    // A pulse begun by onAdReady in an earlier showing is stopped before the button is shown
    // again.
    if (claimAnimation) claimAnimation->StopCoroutine(claimAnimation->animateRoutine);
    if (claimButton) claimButton->Show();
    if (noThanksButton) noThanksButton->gameObject()->SetActive(true);
    if (freeButton) freeButton->gameObject()->SetActive(false);
}

void RewardPopup::ShowFreeRewardPopup(std::shared_ptr<engine::Sprite> picture) {
    OpenWith(picture);
    if (claimButton) claimButton->Hide();
    if (noThanksButton) noThanksButton->gameObject()->SetActive(false);
    if (freeButton) {
        freeButton->gameObject()->SetActive(true);
    } else {
        // Without a free button the offer is the ad offer.
        if (claimButton) claimButton->Show();
        if (noThanksButton) noThanksButton->gameObject()->SetActive(true);
    }
}

// Closing hides only the popup's object, so the answer still describes the last offer after it has
// closed.
bool RewardPopup::IsFree() const {
    return freeButton && freeButton->gameObject()->activeSelf();
}

void RewardPopup::SetAdPlacement(const std::string& placement) {
    if (claimButton) claimButton->placement = placement;
}

void RewardPopup::Claim() {
    // An ad that pays out after the offer was declined (the window's test ad is not modal)
    // grants nothing: the chain has already moved on.
    if (!isOpen()) return;
    // The reward comes before onClose. If onClaim closes the popup itself, the check in ClosePopup
    // keeps onClose from running twice.
    if (onClaim) onClaim();
    ClosePopup();
}

void RewardPopup::ClosePopup() {
    if (!isOpen()) return;
    // Hidden before the callback, so an onClose that opens the popup again is not undone.
    gameObject()->SetActive(false);
    if (onClose) onClose();
}

}  // namespace game
