#pragma once
// The result screen of a won stage: the reward with an offer to triple it through a rewarded
// ad, the skin gauge toward the next skin, the tower and its chest on tower stages, and, when
// the player moves on, the chain of offers (bonus stage, VIP stage, new theme, new weapon, won
// skin) that ends in the controller's next stage. Which features show depends on the stage's
// place in the cycle of 11.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "game/popups/skin_result_popup.h"
#include "library/screens/base_screen.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class RewardPopup;
class SkinResultPopup;
class TowerContent;
class TowerProgressBar;

class WinScreen : public tarnwick::BaseScreen {
public:
    using Action = std::function<void()>;
    static constexpr const char* kRewardFormat = "+{0}";
    static constexpr const char* kPlacement = "reward_x3";
    static constexpr int kTowerReward = 500;
    static constexpr int kGaugeStep = 16;

    engine::Ref<engine::GameObject> blind;
    engine::Ref<engine::GameObject> finishText;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::RectTransform> nextButtonGoldImage;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Button> rewardOfflineButton;
    engine::Ref<engine::Text> nextNumText;
    engine::Ref<engine::Text> rewardNumText;
    engine::Ref<engine::GameObject> skinContent;
    engine::Ref<engine::Image> skinBack;
    engine::Ref<engine::Image> skinMid;
    engine::Ref<engine::Image> skinFore;
    engine::Ref<engine::Image> skinGauge;
    engine::Ref<engine::Text> skinValueText;
    engine::Ref<engine::GameObject> goldContent;
    engine::Ref<SkinResultPopup> skinResultPopup;
    engine::Ref<RewardPopup> bonusLevelPopup;
    engine::Ref<RewardPopup> vipLevelPopup;
    engine::Ref<RewardPopup> newStagePopup;
    engine::Ref<RewardPopup> weaponPopup;
    std::vector<std::shared_ptr<engine::Sprite>> newStageImages;
    engine::Ref<engine::GameObject> unlockWeaponPopup;
    engine::Ref<engine::Image> unlockWeaponImage;
    engine::Ref<engine::Button> unlockWeaponPopupButton;
    engine::Ref<TowerProgressBar> towerProgressBar;
    engine::Ref<TowerContent> towerContent;
    float towerProgressBarChestAnimTime = 0.5f;
    engine::AnimationCurve towerProgressBarChestAnimCurve;

    engine::Event<engine::RectTransform*> onNext;
    // (from, to, onMoveStart, onEnd, moveDelay, spreadLength, maxScale)
    engine::Event<engine::RectTransform*, engine::RectTransform*, Action, Action, float, float,
                  float>
        onGoldEffect;

    void Awake() override;
    void Init() override;
    void Show() override {}
    void OnClickBackButton() override {}

    void ShowWinScreen(int stageNumber, int& reward, bool perfect);
    void ShowAdditonalRewardPopups(Action finalAction);
    void ShowWeaponPopup(Action closeAction);
    void OnNextPressed();
    void OnRewardPressed();
    void OnRewardOfflinePressed();

    SkinResultPopup* GetSkinResultPopup() const { return skinResultPopup.get(); }
    engine::RectTransform* nextButtonRect() const { return nextRect_.get(); }
    bool adWatched() const { return adWatched_; }
    int resultSkin() const { return resultSkin_; }
    bool buttonsLocked() const { return locked_; }
    int reward() const { return reward_; }

    // The pair of gauge ends the cycle position expects; (0, 0) where there is no gauge.
    static std::pair<int, int> ReferenceEnds(int cyclePosition);

private:
    enum Offer { kBonus, kVip, kTheme, kWeapon, kSkin, kTower, kOfferCount };

    void ShowResultButtons();
    void ShowGauge(int cyclePosition);
    void AdvanceTower(int& reward, bool perfect);
    void ContinueChain();
    engine::Routine GaugeRoutine(int from, int to);
    engine::Routine ResultButtonsRoutine();
    engine::Routine RewardWatch();
    engine::Routine ChestRoutine();
    engine::Routine TickRoutine(float time);
    engine::Routine CountRoutine(engine::Ref<engine::Text> text, int from, int to);
    engine::Routine WeaponClaimRoutine();

    engine::Ref<engine::RectTransform> nextRect_;
    engine::Ref<engine::RectTransform> rewardRect_;
    int stageNumber_ = 0;
    int reward_ = 0;
    int resultSkin_ = -1;
    int weaponReward_ = -1;
    bool pending_[kOfferCount] = {};
    bool skinGaugeShown_ = false;
    bool adWatched_ = false;
    bool rewardTaken_ = false;
    bool locked_ = false;
    bool themeClaimed_ = false;
    Action final_;
    Action weaponClose_;
    engine::Coroutine tickRoutine_;
};

}  // namespace game
