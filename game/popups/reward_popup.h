#pragma once
// The popup of one offer on the win screen: a picture, a claim button that plays a rewarded ad
// and a button that declines; a variant offers the reward free through its own button. The owner
// learns the outcome through onClaim (the reward is granted) and onClose (the popup closed).

#include <functional>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/shop/ad_button.h"
#include "library/animation/ui_scale_animation.h"

namespace game {

class RewardPopup : public engine::Behaviour {
public:
    engine::Ref<AdButton> claimButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Button> freeButton;  // may be absent
    // The claim button's attention animation; may be absent.
    engine::Ref<tarnwick::UIScaleAnimation> claimAnimation;

    std::function<void()> onClaim;
    std::function<void()> onClose;

    void Awake() override;

    void ShowRewardPopup(std::shared_ptr<engine::Sprite> picture = nullptr);
    void ShowFreeRewardPopup(std::shared_ptr<engine::Sprite> picture = nullptr);
    bool IsFree() const;
    void SetAdPlacement(const std::string& placement);
    // Hides the popup and calls onClose; nothing while it is not open.
    void ClosePopup();

    bool isOpen() const { return gameObject()->activeSelf(); }

private:
    void OpenWith(const std::shared_ptr<engine::Sprite>& picture);
    void Claim();
};

}  // namespace game
