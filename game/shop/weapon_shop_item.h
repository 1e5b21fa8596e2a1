#pragma once
// One tile of the weapon shop: the preset's picture, white when owned (with a use mark on the
// selected one), black with a lock, with the stage that gives it, or with an ad panel that
// unlocks it for a rewarded ad.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fight/data/lock_state.h"
#include "game/shop/ad_button.h"

namespace game {

class WeaponShopItem : public AdButton {
public:
    static constexpr const char* unlockStageFormat = "Unlock\nStage {0}";
    static constexpr const char* kPlacement = "unlock_weapon_select";

    engine::Event<int> onAdClicked;
    engine::Event<int> onSelected;
    engine::Event<int> onAdUnlocked;

    engine::Ref<engine::Image> weaponImage;
    engine::Ref<engine::GameObject> lockPanel;
    engine::Ref<engine::GameObject> adPanel;
    engine::Ref<engine::GameObject> stagePanel;
    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::GameObject> useMark;

    int index = 0;
    LockState state = LockState::Lock;

    void OnCreate() override;
    void SetPreset(int presetIndex);
    void Setup(LockState lockState);
    void OnClick() override;
    void OnFinishAd() override;

    // "Unlock\nStage 3-2" for the reward stage 13.
    static std::string StageLabel(int rewardStage);
};

}  // namespace game
