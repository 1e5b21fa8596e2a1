/*
 * Declares the stage screen, whose owner sets the public references, listens to the events and
 * calls the steps in order. Init and SetupPlayScreen come before Show, ShowTitleMenu and
 * ShowStartButton, which act on the stage data left in the private fields. stamina_, maxStamina_
 * and colorsShown_ together describe the gauge, and the coroutine handles stand for timed effects
 * that may still be running.
 */
#pragma once
// The screen of a stage before and during the fight: the stage label, the menu strip, the
// enemy preview, the theme progress bar, the name tags, the start button, the stamina gauge
// that limits how far the pose handles may be dragged (with its upgrade and refill buttons),
// the stage-1 tutorial, and the boss intro, boss health bar and fire gauge.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "fight/level/stage_records.h"
#include "fight/level/stage_type.h"
#include "fight/posing/actor_handle_ui_set.h"
#include "game/popups/offline_popup.h"
#include "game/screens/fire_guage.h"
#include "game/screens/profile_ui.h"
#include "game/screens/title_contents.h"
#include "library/screens/base_screen.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace fight {
class Actor;
class ActorHandleUISet;
}  // namespace fight
namespace tarnwick {
class UIMoveAnimation;
class UIScaleAnimation;
}  // namespace tarnwick

namespace game {

class AdButton;
class FireGuage;
class Gradient;
class NewProgressBar;
class OfflinePopup;
class ProfileUI;
class StageProgressBar;
class TitleContents;
class UpgradeButton;
class Wallet;

class PlayScreen : public tarnwick::BaseScreen {
public:
    // Awake hands these to the two buttons, so the refill and the upgrade stay distinct
    // placements.
    static constexpr const char* kRefillPlacement = "refill_stamina";
    static constexpr const char* kUpgradePlacement = "upgrade_stamina";
    // Length of drag that one point of stamina pays for.
    static constexpr float kDragPerStamina = 1.5f;
    // Seconds the stage-1 tutorial holds back the start button when stamina is not in use.
    static constexpr float kTutorialWait = 3;

    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::GameObject> tutorialText;
    engine::Ref<engine::GameObject> stamina;
    engine::Ref<engine::Image> staminaGauge;
    engine::Ref<Gradient> staminaGaugeGradient;
    // Gauge colours for a fill above 0.8, above 0.3 and the rest. colorsShown_ points at one of
    // these members.
    fight::GradientColors colors1, colors2, colors3;
    engine::Ref<engine::GameObject> vs;
    engine::Ref<ProfileUI> localProfile;
    engine::Ref<ProfileUI> remoteProfile;
    engine::Ref<tarnwick::UIMoveAnimation> enemyPreviewParentAnim;
    // Entry 1 is the preview that ShowEnemyPreview turns on; this class leaves the other entries
    // as they are.
    std::vector<engine::Ref<engine::GameObject>> enemyPreviews;
    engine::Ref<OfflinePopup> offlinePopup;
    engine::Ref<UpgradeButton> staminaButton;
    engine::Ref<engine::GameObject> outOfSpText;
    // Needs an AdButton on the same object for a finished ad to refill the stamina.
    engine::Ref<engine::Button> staminaRefillButton;
    engine::Ref<engine::GameObject> bossIntro;
    engine::Ref<engine::GameObject> bossHp;
    engine::Ref<engine::Image> bossHpGauge;
    engine::Ref<FireGuage> fireGauge;
    engine::Ref<StageProgressBar> stageProgressBar;
    engine::Ref<NewProgressBar> newProgressBar;

    engine::Event<> onStart;
    engine::Event<> onStaminaUpgraded;
    // Raised on stage 1 just before the tutorial starts.
    engine::Event<> onTutorial;

    void Awake() override;
    void Start() override;

    void Init() override;
    void Show() override;
    void OnClickBackButton() override {}

    void SetupPlayScreen(int stageNumber, fight::StageType type, int failCount,
                         bool offlineRewardPending, fight::Actor* player);
    void ShowTitleMenu();
    void ShowStartButton();
    void ConsumeStamina(float length);
    void OnStaminaUpgraded();
    void OnStartPressed();
    void ShowBossIntro(float seconds);
    // fraction runs from 0 for empty to 1 for full.
    void SetBossHp(float fraction, bool animate);
    void ShowFireGauge();
    void ShowEnemyPreview(bool asLast);
    void SetHandlesVisible(bool on);
    void HideHandleSets();
    void HideProfiles();
    void RefillStamina();

    // "STAGE 07", "STAGE 123".
    static std::string StageLabel(int stageNumber);

    TitleContents* titleContents() const { return titleContents_.get(); }
    FireGuage* GetFireGauge() const { return fireGauge.get(); }
    ProfileUI* GetLocalProfile() const { return localProfile.get(); }
    ProfileUI* GetRemoteProfile() const { return remoteProfile.get(); }
    OfflinePopup* GetOfflinePopup() const { return offlinePopup.get(); }
    const std::vector<engine::Ref<fight::ActorHandleUISet>>& handleSets() const {
        return handleSets_;
    }
    float currentStamina() const { return stamina_; }
    float maxStamina() const { return maxStamina_; }
    // Null until RefreshGauge first runs; after that, one of the three sets inside this object.
    const fight::GradientColors* colourSetShown() const { return colorsShown_; }

private:
    void ComputeMaxStamina();
    void RefreshGauge();
    engine::Routine TutorialRoutine();
    engine::Routine RefillRoutine();
    engine::Routine BossHpRoutine(float from, float to);
    bool IsNormal() const { return stageType_ == fight::StageType::Normal; }
    bool SecondPreviewShown() const;

    // Filled in Awake. Only entry 0 spends stamina; showing and hiding go to all of them.
    std::vector<engine::Ref<fight::ActorHandleUISet>> handleSets_;
    engine::Ref<TitleContents> titleContents_;
    engine::Ref<Wallet> wallet_;
    engine::Ref<engine::RectTransform> staminaRect_;
    engine::Ref<tarnwick::UIScaleAnimation> staminaScale_;
    engine::Ref<AdButton> refillAd_;

    // Starts each stage at maxStamina_; a drag that overshoots leaves it at 0.
    float stamina_ = 0;
    float maxStamina_ = 0;
    int stageNumber_ = 0;
    fight::StageType stageType_ = fight::StageType::None;
    bool showUpgrades_ = false;
    // True on stage 2 with a failCount of 0; read by ShowTitleMenu.
    bool askName_ = false;
    bool offlineRewardPending_ = false;
    bool nameEntryWaiting_ = false;  // the name entry opens once the offline popup has closed
    int upgradeCost_ = 0;
    // Lets RefreshGauge skip the mesh rebuild while the colour set stays the same; null makes the
    // first call apply one.
    const fight::GradientColors* colorsShown_ = nullptr;
    engine::Coroutine refillRoutine_;
    engine::Coroutine bossIntroRoutine_;
    // SetBossHp stops this one before an immediate change.
    engine::Coroutine bossHpRoutine_;
};

}  // namespace game
