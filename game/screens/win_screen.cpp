/*
 * Shows the result of a won stage and then leads through its offers. Init picks the skin the gauge
 * works toward and clears the per-win flags; ShowWinScreen reads the place in the cycle and marks
 * in pending_ what this win brings. The buttons appear through ShowResultButtons, at once or after
 * the gauge has filled, and a completed tower locks them until its chest has played. A tap raises
 * onNext, and ShowAdditonalRewardPopups works off the pending offers one by one before it runs the
 * caller's final action.
 */
#include "game/screens/win_screen.h"

#include <string>

#include "engine/app/screen.h"
#include "engine/core/random.h"
#include "engine/core/saturating.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"
#include "game/popups/reward_popup.h"
#include "game/popups/skin_result_popup.h"
#include "game/progress/tower_content.h"
#include "game/progress/tower_progress.h"
#include "game/progress/tower_progress_bar.h"
#include "library/animation/ui_animation_reverser.h"
#include "library/shell/device_manager.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"
#include "library/ui/common_ui.h"
#include "sdk/facade/qxsdk_manager.h"

namespace game {

using engine::Ref;
using tarnwick::MonoBehaviourExtensions;
using tarnwick::SoundManager;
using PP = PlayerPrefsManager;

namespace {

// A GameObject is switched itself, any other component through its object. The choice is made at
// compile time, so the branch that doesn't fit T is not instantiated.
template <class T>
void SetShown(const Ref<T>& ref, bool on) {
    if (!ref) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        ref->SetActive(on);
    else
        ref->gameObject()->SetActive(on);
}

std::string Plus(int value) {
    return "+" + std::to_string(value);
}

// Lays the parent out at once, so the row fits the new width of the number in the same frame.
void RebuildParent(const Ref<engine::Text>& text) {
    if (!text) return;
    if (auto* parent = dynamic_cast<engine::RectTransform*>(text->transform()->parent()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
}

int SkinCount() {
    return static_cast<int>(ResourceManager::GetCharacterImages().size());
}

// What each place of the cycle of 11 shows on this screen.
struct Features {
    bool gauge;
    // Holds an Offer value. The tower has a flag of its own because place 4 brings a theme and the
    // tower together.
    int offer;  // -1: none
    bool tower;
};

}  // namespace

// With 16 a step the gauge ends at 32, 48 and 64 on places 0, 1 and 2, at 80 and 100 on places 5
// and 6, and at 16 on place 7, which leads to 32 on place 0 again. Each pair joins the ends of two
// places five apart, and ShowGauge accepts either one.
std::pair<int, int> WinScreen::ReferenceEnds(int p) {
    switch (p) {
        case 0:
        case 5:
            return {32, 80};
        case 1:
        case 6:
            return {48, 100};
        case 2:
        case 7:
            return {64, 16};
        default:
            return {0, 0};
    }
}

void WinScreen::Awake() {
    if (nextButton) {
        nextRect_ = dynamic_cast<engine::RectTransform*>(nextButton->transform());
        nextButton->onClick.Add([this] { OnNextPressed(); });
    }
    if (rewardButton) {
        rewardRect_ = dynamic_cast<engine::RectTransform*>(rewardButton->transform());
        rewardButton->onClick.Add([this] { OnRewardPressed(); });
    }
    if (rewardOfflineButton) rewardOfflineButton->onClick.Add([this] { OnRewardOfflinePressed(); });
    // Woken here and hidden again by Init, which therefore has to run after Awake.
    const std::pair<Ref<RewardPopup>*, const char*> popups[] = {{&bonusLevelPopup, "bonus_level"},
                                                                {&vipLevelPopup, "vip_level"},
                                                                {&newStagePopup, "new_theme"},
                                                                {&weaponPopup, "new_weapon"}};
    for (auto& [popup, placement] : popups) {
        if (!*popup) continue;
        (*popup)->gameObject()->SetActive(true);
        (*popup)->SetAdPlacement(placement);
    }
    if (unlockWeaponPopupButton) {
        unlockWeaponPopupButton->onClick.Add([this] { SetShown(unlockWeaponPopup, false); });
    }
}

void WinScreen::Init() {
    if (skinResultPopup) SetShown(skinResultPopup, false);
    SetShown(skinBack, false);
    SetShown(skinMid, false);
    SetShown(skinFore, false);
    SetShown(skinValueText, false);
    SetShown(blind, true);
    SetShown(finishText, true);
    // A saved -1, meaning no locked skin was left, is below zero too and so is looked up again,
    // which finds skins added since. The range is tested first, so GetSkinState isn't asked about
    // an index outside the list.
    resultSkin_ = PP::GetResultSkin();
    const int n = SkinCount();
    // An index outside the skins (content that shrank) counts as owned and is drawn again.
    if (resultSkin_ < 0 || resultSkin_ >= n || PP::GetSkinState(resultSkin_) == LockState::Unlock) {
        resultSkin_ = PP::GetNextLockedSkin();
        PP::SetResultSkin(resultSkin_);
    }
    // With no skin left to win, the skin images and the value text stay hidden, and ShowWinScreen
    // takes the gold branch even on a gauge place.
    if (resultSkin_ != -1) {
        SetShown(skinBack, true);
        SetShown(skinMid, true);
        SetShown(skinFore, true);
        SetShown(skinValueText, true);
        const auto& sprite = ResourceManager::GetCharacterImages()[resultSkin_];
        for (auto* image : {skinBack.get(), skinMid.get(), skinFore.get()})
            if (image) image->SetSprite(sprite);
        if (skinResultPopup) skinResultPopup->Setup(resultSkin_, sprite);
    }
    SetShown(bonusLevelPopup, false);
    SetShown(vipLevelPopup, false);
    SetShown(newStagePopup, false);
    SetShown(weaponPopup, false);
    SetShown(unlockWeaponPopup, false);
    SetShown(towerProgressBar, false);
    // These flags are per win, and rewardTaken_ is cleared nowhere else: without an Init between
    // two wins, both buttons would ignore taps on the second one.
    adWatched_ = false;
    rewardTaken_ = false;
    locked_ = false;
}

// The reward is passed in and out: a completed tower raises it to kTowerReward, and the caller
// sees the new amount. The screen has to be active before the routines below start.
void WinScreen::ShowWinScreen(int stageNumber, int& reward, bool perfect) {
    stageNumber_ = stageNumber;
    reward_ = reward;
    if (nextNumText) nextNumText->SetText(Plus(reward));
    if (rewardNumText) rewardNumText->SetText(Plus(reward * 3));
    RebuildParent(nextNumText);
    RebuildParent(rewardNumText);
    // The skin may have been unlocked since Init, for instance through its popup. Init then picks
    // another one, and it runs before the parts below are arranged because it resets them as well.
    if (resultSkin_ != -1 && PP::GetSkinState(resultSkin_) == LockState::Unlock) Init();

    SetShown(nextButton, false);
    SetShown(rewardButton, false);
    SetShown(rewardOfflineButton, false);
    SetShown(skinContent, false);
    SetShown(goldContent, false);
    SetShown(towerContent, false);
    gameObject()->SetActive(true);
    // Offers left over from an earlier win must not enter this win's chain.
    for (bool& flag : pending_)
        flag = false;
    skinGaugeShown_ = false;

    const int p = PP::GetNormalizedStageIndex();
    static constexpr Features kTable[11] = {
        {true, -1, false},     {true, kWeapon, false}, {true, kBonus, false}, {false, -1, false},
        {false, kTheme, true}, {true, -1, false},      {true, -1, false},     {true, kVip, false},
        {false, -1, false},    {false, -1, true},      {false, kTheme, false}};
    // A place outside 0 to 10 gets no gauge, offer or tower, and so shows plain gold. Place 1, by
    // contrast, gives the gauge and a weapon offer.
    const Features f = p >= 0 && p < 11 ? kTable[p] : Features{false, -1, false};
    if (f.offer >= 0) pending_[f.offer] = true;
    pending_[kTower] = f.tower;
    skinGaugeShown_ = f.gauge;

    if (resultSkin_ != -1 && skinGaugeShown_) {
        ShowGauge(p);
    } else {
        if (!pending_[kTower]) SetShown(goldContent, true);
        // With a gauge the buttons wait for the end of GaugeRoutine; otherwise nothing has to play
        // first.
        ShowResultButtons();
    }
    // Has to come after ShowResultButtons, which stops every running routine. The tower places, 4
    // and 9, have no gauge, so no GaugeRoutine can end later and stop the chest midway. A place
    // with both would break this.
    if (pending_[kTower]) AdvanceTower(reward, perfect);
}

void WinScreen::ShowGauge(int p) {
    SetShown(skinContent, true);
    const int b = PP::GetResultSkinGauge();
    // Six steps of 16 make only 96, so the last one is stretched to the full 100: from 80 the end
    // is 100, from 64 it is 80.
    int end = b + kGaugeStep >= 96 ? 100 : b + kGaugeStep;
    engine::Debug::Log("startValue:" + std::to_string(b) + "/endvalue:" + std::to_string(end));
    const auto [r1, r2] = ReferenceEnds(p);
    engine::Debug::Log("refEndValue1:" + std::to_string(r1) +
                       "/refEndValue2:" + std::to_string(r2));
    int start = b;
    // On place 1 with 64 saved, the end would be 80, which is neither 48 nor 100, so the gauge
    // runs from 32 to 48 instead.
    if (end != r1 && end != r2) {
        // Out of step with the cycle: the gauge takes the cycle's first step.
        end = r1;
        start = r1 - kGaugeStep;
    }
    // Saved before the animation, so leaving the screen midway keeps the step. A full gauge is
    // stored as 0, and the next step then ends at 16, as place 7 expects.
    PP::SetResultSkinGauge(end >= 100 ? 0 : end);
    StartCoroutine(GaugeRoutine(start, end));
}

// Fills for one second. The value is cut to a whole number first, so the bar and the text show the
// same step.
engine::Routine WinScreen::GaugeRoutine(int from, int to) {
    if (skinValueText) skinValueText->SetText(std::to_string(from));
    float elapsed = 0;
    while (elapsed < 1) {
        const int v =
            static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * elapsed);
        if (skinGauge) skinGauge->SetFillAmount(static_cast<float>(v) / 100.f);
        if (skinValueText) skinValueText->SetText(std::to_string(v));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop stops short of the end, so the exact final value is set here.
    if (skinGauge) skinGauge->SetFillAmount(static_cast<float>(to) / 100.f);
    if (skinValueText) skinValueText->SetText(std::to_string(to));
    if (to >= 100) {
        // Only the saved target moves on. resultSkin_ keeps the skin just filled, which Init has
        // already given to the popup that offers it.
        PP::SetResultSkin(PP::GetNextLockedSkin());
        pending_[kSkin] = true;
    }
    // Has to stay last, because it stops all routines of the screen, this one among them.
    ShowResultButtons();
}

void WinScreen::AdvanceTower(int& reward, bool perfect) {
    SetShown(towerProgressBar, true);
    const TowerProgressStep step =
        TowerProgress::Advance(perfect, towerProgressBar.get(), towerContent.get());
    if (step.completed) {
        // Both copies change: the caller's amount, and reward_, from which the ad payout is worked
        // out. The button texts keep the old amount until ChestRoutine counts them up.
        reward = kTowerReward;
        reward_ = kTowerReward;
        // After the result buttons: they stop every routine of the screen when they start.
        StartCoroutine(ChestRoutine());
    }
}

void WinScreen::ShowResultButtons() {
    StopAllCoroutines();
    StartCoroutine(RewardWatch());
    StartCoroutine(ResultButtonsRoutine());
}

// ChestRoutine waits for this button to appear, so the chest starts about a second after the
// result.
engine::Routine WinScreen::ResultButtonsRoutine() {
    co_await engine::WaitForSeconds(1);
    SetShown(nextButton, true);
}

// Shows the offline button until an ad is loaded and the device is online, then swaps it for the
// real one. The routine ends with the swap and doesn't go back if the connection drops afterwards.
engine::Routine WinScreen::RewardWatch() {
    SetShown(rewardButton, false);
    SetShown(rewardOfflineButton, true);
    while (!(qxsdk::QXSDKManager::IsRewardedReady(kPlacement) &&
             tarnwick::DeviceManager::InternetEnabled()))
        co_await engine::NextFrame();
    SetShown(rewardButton, true);
    SetShown(rewardOfflineButton, false);
}

void WinScreen::OnNextPressed() {
    // Locked while the chest plays. rewardTaken_ is shared with the ad button, so after one way
    // onward has been taken, taps on either button are ignored.
    if (locked_ || rewardTaken_) return;
    rewardTaken_ = true;
    onNext.Invoke(nextRect_.get());
}

void WinScreen::OnRewardPressed() {
    if (locked_ || rewardTaken_) return;
    qxsdk::QXSDKManager::ShowRewarded(
        kPlacement,
        [self = Ref<WinScreen>(this)] {
            if (!self) return;
            self->adWatched_ = true;
            self->rewardTaken_ = true;
            // Adds only the two extra shares: for a reward of 100 the button promises 300 and 200
            // are added here. The single share isn't paid by this screen.
            PP::SetGold(engine::SaturatingAdd(PP::GetGold(), 2 * self->reward_));
            self->onNext.Invoke(self->rewardRect_.get());
        },
        nullptr);
}

void WinScreen::OnRewardOfflinePressed() {
    // Online, the trouble is a missing ad; offline, it is the connection, which has its own
    // notice.
    if (tarnwick::DeviceManager::InternetEnabled())
        tarnwick::CommonUI::ShowCautionScreen("Ads are not available", "");
    else
        tarnwick::CommonUI::ShowInternetCautionScreen();
}

// A time of 1 gives about ten ticks, one every tenth of a second.
engine::Routine WinScreen::TickRoutine(float time) {
    for (float t = 0; t < time; t += 0.1f) {
        SoundManager::PlayOneShot("progress_sample", 0.5f);
        co_await engine::WaitForSeconds(0.1f);
    }
}

// Counts for one second whatever the distance: from 100 to 500 it shows +200 after a quarter of
// it. The text is taken by value, so the routine has its own Ref across the waits and can test it
// each frame.
engine::Routine WinScreen::CountRoutine(Ref<engine::Text> text, int from, int to) {
    float elapsed = 0;
    while (elapsed < 1) {
        const int v =
            static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * elapsed);
        if (text) text->SetText(Plus(v));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (text) text->SetText(Plus(to));
}

// Brings the chest to the middle of the screen, opens it and counts both rewards up. The buttons
// stay locked until the counting is done, so no tap can lead on in between. The chest is tested
// again after each wait within the animation, because it may be destroyed while the routine
// sleeps.
engine::Routine WinScreen::ChestRoutine() {
    locked_ = true;
    while (!(nextButton && nextButton->gameObject()->activeSelf()))
        co_await engine::NextFrame();
    Ref<engine::RectTransform> chest = towerProgressBar ? towerProgressBar->Chest() : nullptr;
    const engine::AnimationCurve& curve = towerProgressBarChestAnimCurve;
    if (chest) {
        const engine::Vector3 from = chest->position();
        // The depth of the chest is kept, so only its place on the screen changes.
        const engine::Vector3 centre{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f,
                                     from.z};
        for (float e = 0; e < 0.5f; e += engine::Time::deltaTime()) {
            if (!chest) co_return;
            const float u = curve.Evaluate(e / 0.5f);
            chest->SetPosition(from + (centre - from) * u);
            co_await engine::NextFrame();
        }
        if (!chest) co_return;
        chest->SetPosition(centre);
        // Growing takes the whole of this time and the shrinking at the end half of it. Zero skips
        // both loops, which also avoids dividing by zero.
        const float animTime = towerProgressBarChestAnimTime;
        if (animTime > 0) {
            for (float e = 0; e < animTime; e += engine::Time::deltaTime()) {
                if (!chest) co_return;
                chest->SetLocalScale(engine::Vector3{1, 1, 1} *
                                     (1 + 3 * curve.Evaluate(e / animTime)));
                co_await engine::NextFrame();
            }
        }
        if (!chest) co_return;
        chest->SetLocalScale({4, 4, 4});
        for (float e = 0; e < 0.6f; e += engine::Time::deltaTime()) {
            if (!chest) co_return;
            // The shake widens from 10 to 20. Each offset is taken from the centre and not from
            // the last position, so the chest doesn't wander off.
            const float radius = 10 + 10 * (e / 0.6f);
            chest->SetPosition(centre + engine::Random::insideUnitSphere() * radius);
            co_await engine::NextFrame();
        }
        if (!chest) co_return;
        chest->SetPosition(centre);
        towerProgressBar->OpenChest();
        for (float e = 0; e < 0.2f; e += engine::Time::deltaTime()) {
            if (!chest) co_return;
            chest->SetLocalScale(engine::Vector3{1, 1, 1} * (4 + 0.5f * curve.Evaluate(e / 0.2f)));
            co_await engine::NextFrame();
        }
        if (!chest) co_return;
        chest->SetLocalScale({4.5f, 4.5f, 4.5f});
        // The coins fly from the chest to the gold image on the next button, whose number is
        // counted up below.
        onGoldEffect.Invoke(chest.get(), nextButtonGoldImage.get(), nullptr, nullptr, 1.f, 500.f,
                            1.5f);
        co_await engine::WaitForSeconds(1);
        const float half = animTime / 2;
        if (half > 0) {
            for (float e = 0; e < half; e += engine::Time::deltaTime()) {
                if (!chest) co_return;
                chest->SetLocalScale(engine::Vector3{1, 1, 1} *
                                     (4.5f - 4.5f * curve.Evaluate(e / half)));
                co_await engine::NextFrame();
            }
        }
        if (chest) chest->SetLocalScale({0, 0, 0});
        co_await engine::WaitForSeconds(1);
    }
    // The ticks run beside the count and are not awaited; both last about a second. The next
    // button goes from 100 to 500 first, then the reward button from 300 to 1500.
    MonoBehaviourExtensions::SafeStartCoroutine(this, tickRoutine_, TickRoutine(1));
    co_await CountRoutine(nextNumText, 100, kTowerReward);
    MonoBehaviourExtensions::SafeStartCoroutine(this, tickRoutine_, TickRoutine(1));
    co_await CountRoutine(rewardNumText, 300, kTowerReward * 3);
    locked_ = false;
}

void WinScreen::ShowAdditonalRewardPopups(Action finalAction) {
    final_ = std::move(finalAction);
    ContinueChain();
}

// Each call shows the first pending offer and returns, and closing that popup calls it again. A
// flag is cleared before its popup opens, so an offer comes up once at most. An offer that can't
// be shown is passed over, and the final action runs when none is left.
void WinScreen::ContinueChain() {
    if (pending_[kBonus] || pending_[kVip]) {
        const bool bonus = pending_[kBonus];
        pending_[bonus ? kBonus : kVip] = false;
        RewardPopup* popup = bonus ? bonusLevelPopup.get() : vipLevelPopup.get();
        if (popup) {
            // A claim nets nothing (the offered stage is played); a decline passes over it.
            popup->onClaim = [this] {
                adWatched_ = true;
                // Makes up for the step onClose adds after a claim as well: stage 12 goes to 11
                // and back to 12, while a decline ends at 13.
                PP::SetStageNum(PP::GetStageNum() - 1);
            };
            popup->onClose = [this] {
                PP::SetStageNum(engine::SaturatingAdd(PP::GetStageNum(), 1));
                ContinueChain();
            };
            popup->ShowRewardPopup();
            return;
        }
    }
    if (pending_[kTheme]) {
        pending_[kTheme] = false;
        // Four orders share a picture: orders 1 to 4 give 1, and 5 to 8 give 2. An index past the
        // pictures drops the offer.
        const int i = (PP::GetNormalStageOrder() - 1) / 4 + 1;
        if (newStagePopup && i >= 0 && i < static_cast<int>(newStageImages.size())) {
            themeClaimed_ = false;
            newStagePopup->onClaim = [this] {
                adWatched_ = true;
                themeClaimed_ = true;
            };
            newStagePopup->onClose = [this, i] {
                // A decline jumps over the theme's stages, 6 for an odd index and 5 for an even
                // one. onClose follows a claim too, so themeClaimed_ tells the two apart.
                if (!themeClaimed_)
                    PP::SetStageNum(engine::SaturatingAdd(PP::GetStageNum(), 5 + i % 2));
                ContinueChain();
            };
            newStagePopup->ShowRewardPopup(newStageImages[i]);
            return;
        }
    }
    if (pending_[kWeapon]) {
        pending_[kWeapon] = false;
        ShowWeaponPopup([this] { ContinueChain(); });
        return;
    }
    if (pending_[kSkin] && skinResultPopup) {
        pending_[kSkin] = false;
        SkinResultPopup* popup = skinResultPopup.get();
        // One subscription per chain: the popup's events outlive this chain.
        popup->onFinishAd.Clear();
        popup->onClose.Clear();
        popup->onFinishAd.Add([this] { adWatched_ = true; });
        popup->onClose.Add([this] { ContinueChain(); });
        popup->Show();
        return;
    }
    // Cleared here too, for a won skin without a popup to show it.
    pending_[kSkin] = false;
    // Moved out and emptied before the call, so the action runs once and may itself start a new
    // chain. A moved-from std::function has no specified content, hence the explicit null.
    if (Action action = std::move(final_)) {
        final_ = nullptr;
        action();
    }
}

void WinScreen::ShowWeaponPopup(Action closeAction) {
    const auto& rewards = ResourceManager::GetStageWeaponRewards();
    auto it = rewards.find(stageNumber_);
    const auto& images = ResourceManager::GetWeaponImages();
    // Without a weapon for this stage, or without the popup, the close action runs at once, so the
    // caller always moves on.
    if (it == rewards.end() || !weaponPopup) {
        if (closeAction) closeAction();
        return;
    }
    weaponReward_ = it->second;
    std::shared_ptr<engine::Sprite> picture =
        weaponReward_ >= 0 && weaponReward_ < static_cast<int>(images.size())
            ? images[weaponReward_]
            : nullptr;
    // Kept a second time because a claim through an ad empties the popup's onClose and
    // WeaponClaimRoutine calls this copy.
    weaponClose_ = closeAction;
    weaponPopup->onClose = closeAction;
    weaponPopup->onClaim = [this, picture] {
        PP::SetWeaponState(weaponReward_, LockState::Unlock);
        PP::SetSelectedWeaponPreset(weaponReward_);
        // A free weapon needs no ad and no unlock display; its onClose is left in place and
        // continues the chain.
        if (weaponPopup->IsFree()) return;
        adWatched_ = true;
        SoundManager::PlayOneShot("victory", 0.5f);
        SetShown(unlockWeaponPopup, true);
        if (unlockWeaponImage && picture) unlockWeaponImage->SetSprite(picture);
        // The chain goes on from here, on this screen, which stays active meanwhile.
        weaponPopup->onClose = nullptr;
        StartCoroutine(WeaponClaimRoutine());
    };
    if (stageNumber_ == 2)
        weaponPopup->ShowFreeRewardPopup(picture);
    else
        weaponPopup->ShowRewardPopup(picture);
}

// Leaves the unlocked weapon up for 1.5 seconds, then plays it out for 0.35 while the result parts
// disappear behind it. Tapping its button hides it sooner, but the chain still waits for the full
// time.
engine::Routine WinScreen::WeaponClaimRoutine() {
    co_await engine::WaitForSeconds(1.5f);
    if (unlockWeaponPopup) {
        if (auto* reverser = unlockWeaponPopup->GetComponent<tarnwick::UIAnimationReverser>())
            reverser->StartAnimation();
    }
    SetShown(blind, false);
    SetShown(finishText, false);
    SetShown(skinContent, false);
    SetShown(nextButton, false);
    SetShown(rewardButton, false);
    co_await engine::WaitForSeconds(0.35f);
    // Played out by now; the chain's next popup must not open over it.
    SetShown(unlockWeaponPopup, false);
    // Emptied before the call, since the action may open further popups and must not run twice.
    if (Action action = std::move(weaponClose_)) {
        weaponClose_ = nullptr;
        action();
    }
}

}  // namespace game
