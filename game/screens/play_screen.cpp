/*
 * Drives a stage's screen from the title menu to the fight, with stamina as the limit on posing.
 * Awake and Start wire the buttons, popups and handles; Init resets the widgets and fills the
 * stamina; SetupPlayScreen stores the stage's facts, which ShowTitleMenu and ShowStartButton then
 * act on. A drag reported by the first handle set goes through ConsumeStamina to RefreshGauge, and
 * a finished ad or an upgrade fills the stamina again. Timed changes such as the tutorial, the
 * refill and the boss bar run as coroutines that share these fields.
 */
#include "game/screens/play_screen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/saturating.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/fighter/actor.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/actor_handle_ui_set.h"
#include "game/flow/main_scene.h"
#include "game/popups/offline_popup.h"
#include "game/popups/skin_popup.h"
#include "game/progress/new_progress_bar.h"
#include "game/progress/stage_progress_bar.h"
#include "game/screens/fire_guage.h"
#include "game/screens/gradient.h"
#include "game/screens/profile_ui.h"
#include "game/screens/title_contents.h"
#include "game/shop/ad_button.h"
#include "game/shop/upgrade_button.h"
#include "game/shop/wallet.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "library/animation/ui_move_animation.h"
#include "library/animation/ui_scale_animation.h"
#include "library/shell/game_manager.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"
#include "sdk/facade/qxsdk_manager.h"

namespace game {

using engine::Ref;
using tarnwick::MonoBehaviourExtensions;
using tarnwick::SoundManager;

namespace {

// Skips an empty reference, so callers need no check. A GameObject is switched itself; for a
// component it is the object that carries it.
template <class T>
void SetShown(const Ref<T>& ref, bool on) {
    if (!ref) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        ref->SetActive(on);
    else
        ref->gameObject()->SetActive(on);
}

constexpr float kPanelMinWidth = 550;
constexpr float kPanelMaxWidth = 800;
constexpr float kPreviewShrink = 0.8f;
constexpr float kPreviewShrinkDelay = 0.01f;

}  // namespace

std::string PlayScreen::StageLabel(int stageNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, stageNumber < 100 ? "%02d" : "%03d", stageNumber);
    return std::string("STAGE ") + digits;
}

// Finds the child widgets, inactive ones included, and hooks up their listeners. It must run
// before Start, which uses handleSets_ and titleContents_.
void PlayScreen::Awake() {
    for (auto* set : GetComponentsInChildren<fight::ActorHandleUISet>(true))
        handleSets_.push_back(set);
    titleContents_ = GetComponentInChildren<TitleContents>(true);
    if (engine::GameObject* w = engine::GameObject::Find(Wallet::kObjectName))
        wallet_ = w->GetComponent<Wallet>();
    if (stamina) {
        staminaRect_ = dynamic_cast<engine::RectTransform*>(stamina->transform());
        staminaScale_ = stamina->GetComponent<tarnwick::UIScaleAnimation>();
    }
    if (startButton) startButton->onClick.Add([this] { OnStartPressed(); });
    if (titleContents_) {
        // The offline earnings count as one of the menu's popups: one at a time.
        titleContents_->screenPopupOpen = [this] {
            return offlinePopup && offlinePopup->gameObject()->activeSelf();
        };
        titleContents_->onMenuHidden.Add([this] {
            if (enemyPreviewParentAnim) {
                Ref<engine::GameObject> parent = enemyPreviewParentAnim->gameObject();
                // The exit animation starts only while the parent is active in the hierarchy;
                // otherwise the parent is switched off at once, so it ends up hidden either way.
                if (parent->activeInHierarchy()) {
                    enemyPreviewParentAnim->StartAnimation(true, false, [parent] {
                        if (parent) parent->SetActive(false);
                    });
                } else {
                    parent->SetActive(false);
                }
            }
            if (IsNormal()) SetShown(newProgressBar, false);
            // The skin view brings the camera close to the fighter: the player's tag would
            // float up over the stage's label, and a name means nothing while trying skins.
            if (SkinPopup* skins = titleContents_->skinPopup.get();
                skins && skins->gameObject()->activeSelf())
                SetShown(localProfile, false);
        });
        titleContents_->onMenuShown.Add([this] {
            if (enemyPreviewParentAnim) SetShown(enemyPreviewParentAnim, true);
            if (IsNormal()) SetShown(newProgressBar, true);
            SetShown(localProfile, true);
        });
        if (WeaponSelect* select = titleContents_->weaponSelect.get()) {
            for (auto& tile : select->weaponPanels)
                if (tile) tile->onWeaponPicked.Add([this](int) { ShowStartButton(); });
            for (auto& tile : select->specialPanels)
                if (tile) tile->onWeaponPicked.Add([this](int) { ShowStartButton(); });
        }
    }
    if (staminaRefillButton) {
        refillAd_ = staminaRefillButton->GetComponent<AdButton>();
        if (refillAd_) {
            refillAd_->placement = kRefillPlacement;
            refillAd_->onFinishAd.Add([this] { RefillStamina(); });
        } else {
            engine::Debug::LogWarning("PlayScreen: the refill button carries no ad button");
        }
    }
    if (staminaButton) staminaButton->placement = kUpgradePlacement;
    if (offlinePopup) {
        offlinePopup->onClosed.Add([this] {
            // Only a name entry that ShowTitleMenu put off is opened here. The flag is cleared
            // first, so each wait opens it at most once, and if the menu has gone by then the
            // request is dropped.
            if (!nameEntryWaiting_) return;
            nameEntryWaiting_ = false;
            if (titleContents_ && titleContents_->gameObject()->activeInHierarchy())
                titleContents_->OpenNameEntry();
        });
    }
}

// Ties stamina to the first handle set only: its drag lengths are charged to ConsumeStamina, and
// its handles ask canDrag, which reads the current stamina_ at each call.
void PlayScreen::Start() {
    if (!handleSets_.empty() && handleSets_[0]) {
        fight::ActorHandleUISet* set = handleSets_[0].get();
        set->SetDragLengthListener([this](float length) { ConsumeStamina(length); });
        for (auto& h : set->handles)
            if (h) h->canDrag = [this] { return stamina_ > 0; };
    }
    if (titleContents_) {
        titleContents_->onNameSaved.Add([this](std::string name) {
            PlayerPrefsManager::SetUserName(name);
            if (localProfile) localProfile->SetUserNameText(name);
        });
    }
    if (localProfile) {
        localProfile->onClick.Add([this] {
            if (titleContents_) titleContents_->OpenNameEntry();
        });
    }
    if (staminaButton) staminaButton->onUpgrade.Add([this] { OnStaminaUpgraded(); });
}

// Resets the screen for a new stage. ComputeMaxStamina has to come before stamina_ is filled from
// maxStamina_, and RefreshGauge after both, or the gauge would show old values.
void PlayScreen::Init() {
    SetShown(startButton, false);
    ComputeMaxStamina();
    stamina_ = maxStamina_;
    RefreshGauge();
    SetShown(stamina, false);
    if (titleContents_) SetShown(titleContents_, false);
    SetShown(localProfile, false);
    SetShown(remoteProfile, false);
    SetShown(offlinePopup, false);
    nameEntryWaiting_ = false;
    SetShown(staminaButton, false);
    const int level = PlayerPrefsManager::GetStaminaLevel();
    // The price grows by 100 a level: level 7 costs 700.
    upgradeCost_ = engine::SaturatingMul(level, 100);
    if (staminaButton) staminaButton->Setup(level, upgradeCost_);
    SetShown(outOfSpText, false);
    SetShown(staminaRefillButton, false);
    if (enemyPreviewParentAnim) SetShown(enemyPreviewParentAnim, false);
    SetShown(tutorialText, false);
    SetShown(bossIntro, false);
    SetShown(bossHp, false);
    if (fireGauge) {
        // A perfect shot of an earlier try must not reach a later result.
        fireGauge->ClearPerfect();
        SetShown(fireGauge, false);
    }
}

// Reads the stage type through IsNormal, so SetupPlayScreen has to run first. The handle sets are
// refreshed here but stay hidden until ShowStartButton.
void PlayScreen::Show() {
    gameObject()->SetActive(true);
    SetShown(vs, false);
    for (auto& set : handleSets_) {
        if (!set) continue;
        set->Refresh();
        set->gameObject()->SetActive(false);
    }
    if (IsNormal()) SetShown(remoteProfile, true);
}

// Stores what the later steps need and hides the second preview, so a call to ShowEnemyPreview
// belongs after this and, to get the smaller scale, before ShowTitleMenu.
void PlayScreen::SetupPlayScreen(int stageNumber, fight::StageType type, int failCount,
                                 bool offlineRewardPending, fight::Actor*) {
    stageNumber_ = stageNumber;
    stageType_ = type;
    offlineRewardPending_ = offlineRewardPending;
    if (stageText) stageText->SetText(StageLabel(stageNumber));
    // Upgrades open from stage 3; the name is asked for on stage 2 while failCount is 0.
    showUpgrades_ = stageNumber > 2;
    askName_ = failCount == 0 && stageNumber == 2;
    if (titleContents_) titleContents_->SetupTitleContents(type);
    // ShowTitleMenu multiplies this scale by 0.8 when the second preview shows; without the reset,
    // a second such stage would end at 0.64.
    if (enemyPreviewParentAnim) enemyPreviewParentAnim->transform()->SetLocalScale({1, 1, 1});
    if (enemyPreviews.size() > 1) SetShown(enemyPreviews[1], false);
    SetShown(newProgressBar, false);
    if (IsNormal() && newProgressBar)
        newProgressBar->SetupProgressBar(PlayerPrefsManager::GetNormalStageOrder());
}

bool PlayScreen::SecondPreviewShown() const {
    return enemyPreviews.size() > 1 && enemyPreviews[1] && enemyPreviews[1]->activeSelf();
}

void PlayScreen::ShowTitleMenu() {
    if (titleContents_) SetShown(titleContents_, true);
    if (enemyPreviewParentAnim) {
        SetShown(enemyPreviewParentAnim, true);
        if (SecondPreviewShown()) {
            Ref<engine::Transform> parent = enemyPreviewParentAnim->transform();
            // On the shell: it outlives the screen's own routines.
            tarnwick::GameManager::StartStaticCoroutine(
                MonoBehaviourExtensions::DelayExecuteRoutine(kPreviewShrinkDelay, [parent] {
                    if (parent) parent->SetLocalScale(parent->localScale() * kPreviewShrink);
                }));
        }
    }
    if (titleContents_) {
        if (titleContents_->weaponSelect) titleContents_->weaponSelect->Show(true);
        SetShown(titleContents_->settingsButton, true);
        if (showUpgrades_) {
            SetShown(titleContents_->skinButton, true);
            SetShown(titleContents_->weaponButton, true);
        }
    }
    // The popup opens before the name entry is tried. A false return from OpenNameEntry sets
    // nameEntryWaiting_, which the popup's onClosed listener in Awake picks up.
    if (offlineRewardPending_ && offlinePopup) offlinePopup->ShowOfflinePopup();
    // The offline earnings show with the menu; the name entry waits until they are collected.
    if (askName_ && titleContents_) nameEntryWaiting_ = !titleContents_->OpenNameEntry();
    SetShown(localProfile, true);
    if (IsNormal() && newProgressBar) newProgressBar->ShowProgressBar();
    if (stageType_ == fight::StageType::Boss) {
        SetShown(bossHp, true);
        SetBossHp(1, false);
    }
}

// Moves from the menu to posing once a weapon is picked. On stage 1 the start button shown here is
// hidden again by the tutorial until its wait is over.
void PlayScreen::ShowStartButton() {
    SetShown(startButton, true);
    if (titleContents_) SetShown(titleContents_, false);
    if (MainScene::UseStamina()) {
        SetShown(stamina, true);
        if (showUpgrades_ && staminaButton) staminaButton->Show();
    }
    for (auto& set : handleSets_)
        if (set) set->Show();
    if (stageNumber_ == 1) {
        onTutorial.Invoke();
        StartCoroutine(TutorialRoutine());
    }
    SetShown(newProgressBar, false);
}

// Holds back the start button while the player tries posing. Without stamina it waits
// kTutorialWait seconds; with stamina it waits until the gauge is down to 0.8. At level 1 the
// maximum is 2.2, so 0.44 has to be spent, a drag of 0.66. A missing gauge ends the wait at once.
engine::Routine PlayScreen::TutorialRoutine() {
    SetShown(tutorialText, true);
    SetShown(startButton, false);
    if (!MainScene::UseStamina()) {
        co_await engine::WaitForSeconds(kTutorialWait);
    } else {
        while (staminaGauge && staminaGauge->fillAmount() > 0.8f)
            co_await engine::NextFrame();
    }
    SetShown(startButton, true);
    SetShown(tutorialText, false);
}

void PlayScreen::OnStartPressed() {
    SetShown(stamina, false);
    onStart.Invoke();
    SetShown(startButton, false);
    if (enemyPreviewParentAnim) SetShown(enemyPreviewParentAnim, false);
    SoundManager::PlayOneShot("gofight_no_slowmo", 0.5f);
}

// Charges a drag to the stamina: at 1.5 of length a point, a length of 3 takes 2 points. It does
// nothing when stamina is not in use or is already used up.
void PlayScreen::ConsumeStamina(float length) {
    if (!MainScene::UseStamina() || stamina_ <= 0) return;
    SetShown(staminaButton, false);
    stamina_ -= length / kDragPerStamina;
    // Landing exactly on empty counts as running out: the refill is offered.
    if (stamina_ <= 0) {
        // stamina_ is already 0 or less while handles are released, so a drag length reported from
        // Release would return at the top and not be charged.
        if (!handleSets_.empty() && handleSets_[0]) {
            for (auto& h : handleSets_[0]->handles)
                if (h && h->IsDragging()) h->Release();
        }
        stamina_ = 0;
        SetShown(staminaRefillButton, true);
        if (refillAd_) refillAd_->Show();
        SetShown(outOfSpText, true);
    }
    RefreshGauge();
}

void PlayScreen::RefillStamina() {
    stamina_ = maxStamina_;
    RefreshGauge();
    SetShown(staminaRefillButton, false);
    SetShown(outOfSpText, false);
}

// Each level adds 0.2 to a base of 2 without limit, while the panel stops widening at level 100.
// Level 50 gives a maximum of 12 and a width of 675; level 200 gives 42 and 800. stamina_ is left
// alone, so callers decide whether to refill.
void PlayScreen::ComputeMaxStamina() {
    const int level = PlayerPrefsManager::GetStaminaLevel();
    maxStamina_ = 2 + 0.2f * static_cast<float>(level);
    if (staminaRect_) {
        const float u = std::min(static_cast<float>(level) / 100.f, 1.f);
        const engine::Vector2 size = staminaRect_->sizeDelta();
        staminaRect_->SetSizeDelta(
            {kPanelMinWidth + (kPanelMaxWidth - kPanelMinWidth) * u, size.y});
    }
}

// Shows stamina_ as a share of maxStamina_ and picks the colours by that share. With 1.5 of 3 left
// the fill is 0.5, which is above 0.3 but not above 0.8, so colors2 shows.
void PlayScreen::RefreshGauge() {
    const float fill = maxStamina_ > 0 ? stamina_ / maxStamina_ : 0;
    if (staminaGauge) staminaGauge->SetFillAmount(fill);
    const fight::GradientColors* set = fill > 0.8f ? &colors1 : fill > 0.3f ? &colors2 : &colors3;
    // This runs on every frame of a refill, so the mesh is rebuilt only when the colour set
    // changes.
    if (set == colorsShown_) return;
    colorsShown_ = set;
    if (staminaGaugeGradient) {
        staminaGaugeGradient->Color1 = set->Color1;
        staminaGaugeGradient->Color2 = set->Color2;
        // Off and on again, so the graphic rebuilds its mesh with the new colours.
        engine::GameObject* g = staminaGaugeGradient->gameObject();
        const bool active = g->activeSelf();
        g->SetActive(false);
        g->SetActive(active);
    }
}

// Applies an upgrade the button has reported; no coins are taken here. The new level is saved
// first because ComputeMaxStamina reads it back. The raised maximum makes the gauge dip: from
// level 5 to 6 a full 3 becomes 3 of 3.2, and RefillRoutine then fills the rest.
void PlayScreen::OnStaminaUpgraded() {
    // The way this upgrade was paid, before the button's next Show decides the next one.
    const bool payByAd = staminaButton && staminaButton->payByAd;
    PlayerPrefsManager::SetStaminaLevel(
        engine::SaturatingAdd(PlayerPrefsManager::GetStaminaLevel(), 1));
    ComputeMaxStamina();
    RefreshGauge();
    if (staminaScale_) staminaScale_->StartAnimation();
    MonoBehaviourExtensions::SafeStartCoroutine(this, refillRoutine_, RefillRoutine());
    onStaminaUpgraded.Invoke();
    const int level = PlayerPrefsManager::GetStaminaLevel();
    upgradeCost_ = engine::SaturatingMul(level, 100);
    if (staminaButton) {
        staminaButton->Setup(level, upgradeCost_);
        staminaButton->Show();
    }
    qxsdk::QXSDKManager::SendEvent("upgrade",
                                   {{"max_level_id", std::string("20")},
                                    {"upgrade_name", std::string("stamina")},
                                    {"upgrade_currency", std::string(payByAd ? "ad" : "coins")},
                                    {"upgrade_cost", upgradeCost_}});
}

// Waits a second, then raises the stamina to the maximum over half a second. The start value is
// read after the wait, so drags made during it count.
engine::Routine PlayScreen::RefillRoutine() {
    co_await engine::WaitForSeconds(1);
    const float from = stamina_;
    float elapsed = 0;
    while (elapsed < 0.5f) {
        stamina_ = from + (maxStamina_ - from) * (elapsed / 0.5f);
        RefreshGauge();
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    stamina_ = maxStamina_;
    RefreshGauge();
}

void PlayScreen::ShowBossIntro(float seconds) {
    SetShown(bossIntro, true);
    Ref<engine::GameObject> intro = bossIntro;
    MonoBehaviourExtensions::SafeDelayExecute(this, bossIntroRoutine_, seconds, [intro] {
        if (intro) intro->SetActive(false);
    });
}

// An immediate change stops the running slide first, or the slide would overwrite the new fill on
// the next frame.
void PlayScreen::SetBossHp(float fraction, bool animate) {
    if (!bossHpGauge) return;
    if (!animate) {
        MonoBehaviourExtensions::SafeStopCoroutine(this, bossHpRoutine_);
        bossHpGauge->SetFillAmount(fraction);
        return;
    }
    // The slide begins at the fill on show, not at the last target: a hit that lands while the bar
    // passes 0.65 moves it on from 0.65 without a jump.
    MonoBehaviourExtensions::SafeStartCoroutine(this, bossHpRoutine_,
                                                BossHpRoutine(bossHpGauge->fillAmount(), fraction));
}

// Takes one second of unscaled time, so slow motion does not slow the bar. The last step can stop
// short of the end, so the exact target is set after the loop.
engine::Routine PlayScreen::BossHpRoutine(float from, float to) {
    float elapsed = 0;
    while (elapsed < 1) {
        if (bossHpGauge) bossHpGauge->SetFillAmount(from + (to - from) * elapsed);
        co_await engine::NextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
    }
    if (bossHpGauge) bossHpGauge->SetFillAmount(to);
}

// Activates the gauge and starts a fresh swing; InitFireGauge also clears the marks and the stop
// left by an earlier shot.
void PlayScreen::ShowFireGauge() {
    if (!fireGauge) return;
    SetShown(fireGauge, true);
    fireGauge->InitFireGauge();
}

// Does nothing when the list has no second preview. asLast chooses its place among its siblings,
// last or first.
void PlayScreen::ShowEnemyPreview(bool asLast) {
    if (enemyPreviews.size() < 2 || !enemyPreviews[1]) return;
    enemyPreviews[1]->SetActive(true);
    if (asLast)
        enemyPreviews[1]->transform()->SetAsLastSibling();
    else
        enemyPreviews[1]->transform()->SetAsFirstSibling();
}

void PlayScreen::SetHandlesVisible(bool on) {
    for (auto& set : handleSets_)
        if (set) set->SetVisible(on);
}

// Switches the objects off, whereas SetHandlesVisible goes through each set's SetVisible.
void PlayScreen::HideHandleSets() {
    for (auto& set : handleSets_)
        if (set) set->gameObject()->SetActive(false);
}

void PlayScreen::HideProfiles() {
    SetShown(localProfile, false);
    SetShown(remoteProfile, false);
}

}  // namespace game
