/*
 * Runs the loop of play from launch to result and back to the next stage. Start wires the events
 * through Subscribe, and a frame later StartUp works out the offline gold and calls SetupStage,
 * which loads the saved stage and clears the state of the last run. The outcome events meet in
 * EndStage, which waits, shows the result and on a win has OnWin save the gold and the next stage
 * number; NextStage then closes the loop. SetupStage stops every coroutine of this object, so a
 * routine meant for the new stage has to be started after it.
 */
#include "game/flow/main_scene.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/math.h"
#include "engine/core/saturating.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"
#include "fight/effects/gold_get_effect.h"
#include "fight/fighter/actor.h"
#include "fight/fighter/ragdoll.h"
#include "fight/fighter/rotate_speed_setting.h"
#include "fight/level/stage.h"
#include "fight/level/vip_stage_info.h"
#include "fight/level/world.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/actor_handle_ui_set.h"
#include "fight/weapons/weapon.h"
#include "game/popups/offline_popup.h"
#include "game/popups/skin_result_popup.h"
#include "game/screens/fire_guage.h"
#include "game/screens/lose_screen.h"
#include "game/screens/main_ui.h"
#include "game/screens/play_screen.h"
#include "game/screens/profile_ui.h"
#include "game/screens/title_contents.h"
#include "game/screens/win_screen.h"
#include "game/shop/wallet.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "library/data/access_manager.h"
#include "library/data/io_game_manager.h"
#include "library/shell/device_manager.h"
#include "library/sound/sound_manager.h"
#include "library/ui/common_ui.h"
#include "platform/outside/store_review.h"
#include "sdk/facade/qxsdk_manager.h"

namespace game {

using engine::Ref;
using tarnwick::SoundManager;
using PP = PlayerPrefsManager;

namespace {

constexpr float kFirstRunLoopVolume = 0.2f;
// The wallet spread is for coins that fly to the wallet, the button spread for flights whose
// caller names the target.
constexpr float kWalletSpread = 200;
constexpr float kButtonSpread = 100;
constexpr float kDefaultMoveDelay = 0.2f;
// Length of the wallet's count, in seconds. With the 1.4 s delay before it, the count is due to
// end about 2.4 s after the coins were asked for.
constexpr float kWalletCountTime = 1;

void SendLevelEvent(const char* name,
                    std::initializer_list<std::pair<const char*, std::string>> values) {
    qxsdk::EventParams params;
    for (const auto& [key, value] : values)
        params.emplace_back(key, value);
    qxsdk::QXSDKManager::SendEvent(name, params);
}

}  // namespace

// Without a controller in the scene this and ActorRotateSpeed answer the same values as the field
// defaults, true and 360, so callers need no check of their own.
bool MainScene::UseStamina() {
    MainScene* self = Instance();
    return self ? self->useStamina : true;
}

float MainScene::ActorRotateSpeed() {
    MainScene* self = Instance();
    return self ? self->actorRotateSpeed : 360.f;
}

void MainScene::Awake() {
    // An object that fails to register keeps `live_` false, which turns its Start and OnDestroy
    // into no-ops. It therefore neither wires events nor clears the speed source and the instance
    // that belong to another controller.
    if (!RegisterInstance(this)) return;
    live_ = true;
    world_ = GetComponentInChildren<fight::World>(true);
    mainUI_ = GetComponentInChildren<MainUI>(true);
    wallet_ = GetComponentInChildren<Wallet>(true);
    goldGetEffect_ = GetComponentInChildren<fight::GoldGetEffect>(true);
    // A missing child is only logged. The rest of the class tests these references before use, so
    // the scene goes on with less.
    if (!world_ || !mainUI_ || !wallet_ || !goldGetEffect_)
        engine::Debug::LogError(
            "MainScene: the level controller, the screens, the wallet or the "
            "coin effect is missing among the children");
    fight::RotateSpeedSetting::SetSource([] { return MainScene::ActorRotateSpeed(); });
    // Weapon 0 doubles as the mark of a first run: it is unlocked inside this branch, so later
    // launches with the saved state pass it by.
    if (PP::GetWeaponState(0) != LockState::Unlock) {
        // The first run of the game.
        SoundManager::VolumeLoop(kFirstRunLoopVolume);
        PP::SetWeaponState(0, LockState::Unlock);
        PP::SetWeaponState(1, LockState::Unlock);
    }
}

void MainScene::OnDestroy() {
    if (!live_) return;
    fight::RotateSpeedSetting::SetSource(nullptr);
    ClearInstance(this);
}

void MainScene::Start() {
    if (!live_) return;
    if (mainUI_) {
        playScreen_ = mainUI_->GetScreen<PlayScreen>();
        winScreen_ = mainUI_->GetScreen<WinScreen>();
        loseScreen_ = mainUI_->GetScreen<LoseScreen>();
    }
    // Wired before StartUp is started, so the handlers are in place when the first stage loads and
    // its events fire.
    Subscribe();
    if (wallet_) wallet_->transform()->SetAsLastSibling();
    StartCoroutine(StartUp());
    // Moved last after the wallet was, so if both share a parent the coin effect ends up behind
    // the wallet in the sibling order.
    if (goldGetEffect_) goldGetEffect_->transform()->SetAsLastSibling();
    if (skinViewActor) {
        if (world_) skinViewActor->SetBodyMaterial(world_->localMaterial);
        if (skinViewActor->ragdoll) skinViewActor->ragdoll->gameObject()->SetActive(false);
    }
}

// Connects the level controller and the play screen in both directions. If either is missing
// nothing at all is wired, not even the win and lose screens.
void MainScene::Subscribe() {
    fight::World* w = world_.get();
    PlayScreen* play = playScreen_.get();
    if (!w || !play) return;
    fight::Actor* player = w->localActor.get();
    if (player) player->onWeaponsChanged.Add([this](fight::Actor* f) { OnWeaponsChanged(f); });
    play->onStaminaUpgraded.Add([w] { w->ShowLevelUpEffect(); });
    play->onTutorial.Add([w] { w->ShowTutorial(); });
    if (TitleContents* strip = play->titleContents(); strip && strip->weaponSelect) {
        Ref<fight::World> world = w;
        // A tile reports an index into the preset list, checked here against the list's size.
        // Ordinary and special tiles index two different lists, so index 0 means another weapon in
        // each loop.
        for (auto& tile : strip->weaponSelect->weaponPanels) {
            if (!tile) continue;
            tile->onWeaponPicked.Add([world](int i) {
                const auto& presets = ResourceManager::GetWeaponPresets();
                if (world && world->localActor && i >= 0 && i < static_cast<int>(presets.size()))
                    world->localActor->SetWeapon(presets[i]);
            });
        }
        for (auto& tile : strip->weaponSelect->specialPanels) {
            if (!tile) continue;
            tile->onWeaponPicked.Add([world](int i) {
                const auto& presets = ResourceManager::GetSpecialPresets();
                if (world && world->localActor && i >= 0 && i < static_cast<int>(presets.size()))
                    world->localActor->SetWeapon(presets[i]);
            });
        }
    }
    w->onBossIntro.Add([play](float s) { play->ShowBossIntro(s); });
    w->onBossRoundWon.Add([this] { OnBossRoundWon(); });
    w->onBossHealthChanged.Add([play](float f, bool animate) { play->SetBossHp(f, animate); });
    w->onStageReady.Add([play] { play->ShowTitleMenu(); });
    play->onStart.Add([this] { OnStartPressed(); });
    w->onFightStart.Add([play] { play->SetHandlesVisible(false); });
    if (OfflinePopup* popup = play->GetOfflinePopup()) {
        popup->onCollect.Add([this](engine::RectTransform* from, std::function<void()> onMoveStart,
                                    std::function<void()> onEnd) {
            ShowGoldGetEffect(from, std::move(onMoveStart), std::move(onEnd));
        });
    }
    w->onFightStalled.Add([this] { OnFightStalled(); });
    w->onEnemyKilled.Assign([this] { OnOutcome(true); });
    w->onPlayerKilled.Assign([this] { OnOutcome(false); });
    w->onTowerStageStart.Assign([play] {
        play->HideHandleSets();
        play->HideProfiles();
    });
    w->onCatapultReady.Assign([play] { play->ShowFireGauge(); });
    if (FireGuage* gauge = play->GetFireGauge()) {
        Ref<fight::World> world = w;
        gauge->onFire.Assign([world](bool perfect) {
            if (world) world->Fire(perfect);
        });
    }
    // The end of the tower shot is reported as a win whatever it hit; the gauge's `perfect` flag
    // is read separately in OnWin.
    w->onTowerShotDone.Assign([this] { OnOutcome(true); });
    if (winScreen_) {
        winScreen_->onNext.Add([this](engine::RectTransform* from) { CollectReward(from); });
        winScreen_->onGoldEffect.Add([this](engine::RectTransform* from, engine::RectTransform* to,
                                            Action onMoveStart, Action onEnd, float delay,
                                            float spread, float scale) {
            ShowGoldGetEffect(from, to, std::move(onMoveStart), std::move(onEnd), delay, spread,
                              scale);
        });
        if (SkinResultPopup* popup = winScreen_->GetSkinResultPopup()) {
            // The costume is put on before the celebration starts, on the actor kept for showing
            // skins and not on the fighter.
            popup->onShown.Add([this](int skin) {
                if (!skinViewActor) return;
                skinViewActor->SetCostume(skin);
                skinViewActor->Celebrate(false);
            });
        }
    }
    if (loseScreen_) loseScreen_->onNext.Add([this] { NextStage(); });
}

engine::Routine MainScene::StartUp() {
    co_await engine::NextFrame();
    if (tarnwick::AccessManager::FirstAccess()) {
        tarnwick::AccessManager::FirstAccess(false);
    } else {
        // Has to be read before SetupStage, which stamps the last access anew. The hours are
        // capped at 5: 36000 s away count as 5 hours, not 10.
        const auto offline = tarnwick::AccessManager::OfflineTime();
        engine::Debug::Log("OfflineTime:" + std::to_string(offline.count()) + "s");
        // A clock set back gives a negative time: no earnings.
        const float hours =
            std::clamp(static_cast<float>(offline.count()) / 3600.f, 0.f, kMaxOfflineHours);
        // Floored and saturated: a huge saved level earns at most the int range, and a negative
        // one stays below the minimum either way.
        const int amount =
            engine::Mathf::FloorToInt(static_cast<float>(PP::GetOfflineGoldPerHour()) * hours);
        // Amounts under 11 are dropped without a popup. At 4 gold an hour, 9000 s make 2.5 hours
        // and 10 gold, so nothing is paid; 3 hours make 12, which is.
        if (amount >= kOfflineMinimum) {
            offlineReward_ = amount;
            offlineRewardPending_ = true;
            if (playScreen_ && playScreen_->GetOfflinePopup())
                playScreen_->GetOfflinePopup()->SetupOfflinePopup(amount, wallet_.get());
            if (wallet_) wallet_->Refresh(false);
        }
    }
    // This stops all coroutines, the present one included, so ShowProfiles is started only after
    // it.
    SetupStage();
    StartCoroutine(ShowProfiles());
}

// Builds the stage from the saved number and resets the state of one attempt. The order matters:
// the play screen must see the pending offline reward before it is credited below, and the play
// timer must start after the old coroutines are stopped.
void MainScene::SetupStage() {
    tarnwick::AccessManager::UpdateLastAccess();
    if (winScreen_) adWatched_ = winScreen_->adWatched();
    // The timer and a pending end routine among them.
    StopAllCoroutines();
    if (mainUI_) mainUI_->Init();
    if (wallet_) wallet_->Refresh(false, 0.2f);
    stageNumber_ = PP::GetStageNum();
    if (world_) {
        world_->LoadStage(stageNumber_, isRetry_);
        stageType_ = world_->GetCurrentStageType();
    }
    if (playScreen_) {
        playScreen_->SetupPlayScreen(stageNumber_, stageType_, failCount_, offlineRewardPending_,
                                     world_ ? world_->localActor.get() : nullptr);
    }
    // Points the extra camera at what is special about a normal stage. A VIP enemy takes
    // precedence over an obstacle, and a stage with neither leaves the camera as it was.
    if (stageType_ == fight::StageType::Normal && world_ && playScreen_) {
        fight::Stage* stage = world_->GetCurrentStage();
        engine::Camera* camera = world_->additionalEnemyCamera.get();
        if (stage && camera) {
            if (stage->GetComponentInChildren<fight::VipStageInfo>(true) && world_->vipInfo) {
                camera->transform()->SetLocalPosition({6, 1, -5});
                camera->SetCullingMask(engine::LayerMask::GetMask({"Actor", "Weapon"}));
                playScreen_->ShowEnemyPreview(true);
            } else if (engine::Transform* obstacle = stage->GetObstacle()) {
                // Follows the obstacle along x only: one at x = 8 puts the camera at (8, 1, -5).
                // The culling mask then keeps all other layers out of the picture.
                camera->transform()->SetPosition({obstacle->position().x, 1, -5});
                camera->SetCullingMask(engine::LayerMask::GetMask({"Obstacle"}));
                playScreen_->ShowEnemyPreview(false);
            }
        }
    }
    // Counts setups since the last win. EndStage sets it to 0 on a win, so the next stage starts
    // as attempt 1, while a retry after a loss goes from 1 to 2.
    ++attempt_;
    // After a watched ad the interstitial is skipped and both counters keep their values, so they
    // go on growing towards a later setup.
    if (!adWatched_ && qxsdk::QXSDKManager::CanShowInterstitial(secondsSinceInterstitial_,
                                                                stagesSinceInterstitial_)) {
        secondsSinceInterstitial_ = 0;
        stagesSinceInterstitial_ = 0;
        qxsdk::QXSDKManager::ShowInterstitial(kInterstitialPlacement);
    }
    // The gold is saved here and not when the popup is collected; collecting only plays the coins
    // and the wallet count. Clearing the flag keeps later setups from paying it again.
    if (offlineRewardPending_) {
        PP::SetGold(engine::SaturatingAdd(PP::GetGold(), offlineReward_));
        offlineRewardPending_ = false;
    }
    if (wallet_) wallet_->gameObject()->SetActive(false);
    collecting_ = false;
    playTimer_ = StartCoroutine(PlayTimer());
    // Opens both outcome guards for the new fight. Until this point a late stall or kill from the
    // old fight is turned away.
    endRoutine_.Reset();
    routed_ = false;
    if (stageNumber_ == 2 && !PP::GetShowRateMe()) {
        // Marked before the request, so the player is asked once even if the review flow fails.
        PP::SetShowRateMe(1);
        engine::Debug::Log("ShowStoreReview");
        RequestStoreReview();
    }
}

// Measures real time since the setup, unaffected by the game's time scale, and includes the time
// on the title menu. It has no end of its own: EndStage stops it, or the next SetupStage does.
engine::Routine MainScene::PlayTimer() {
    playTime_ = 0;
    for (;;) {
        co_await engine::NextFrame();
        playTime_ += engine::Time::unscaledDeltaTime();
    }
}

// Two steps, each answering through a callback: ask for the review info, then launch the dialog
// with it. An error at either step is logged and play goes on.
void MainScene::RequestStoreReview() {
    platform::StoreReview::RequestReviewFlow(
        [](const std::string& error, platform::StoreReview::ReviewInfo info) {
            if (!error.empty()) {
                engine::Debug::Log(error);
                return;
            }
            platform::StoreReview::LaunchReviewFlow(info, [](const std::string& launchError) {
                if (!launchError.empty()) engine::Debug::Log(launchError);
            });
        });
}

engine::Routine MainScene::ShowProfiles() {
    co_await engine::NextFrame();
    ShowProfilesNow();
}

void MainScene::ShowProfilesNow() {
    if (!playScreen_) return;
    playScreen_->Show();
    fight::Actor* player = world_ ? world_->localActor.get() : nullptr;
    fight::Actor* enemy = world_ ? world_->remoteActor.get() : nullptr;
    if (ProfileUI* tag = playScreen_->GetLocalProfile())
        tag->SetupProfile(player, PP::GetUserName(), tarnwick::DeviceManager::CountryName());
    if (ProfileUI* tag = playScreen_->GetRemoteProfile()) {
        // A retry passes no name or country, so no new random identity is drawn for an enemy the
        // player has already met.
        if (isRetry_) {
            tag->SetupProfile(enemy, std::nullopt, std::nullopt);
        } else {
            tag->SetupProfile(enemy, tarnwick::IoGameManager::GetRandomName(),
                              tarnwick::IoGameManager::GetRandomCountryName());
        }
    }
}

void MainScene::OnStartPressed() {
    if (world_) world_->BeginFight();
    SendLevelEvent("level_start", {{"level_id", std::to_string(stageNumber_)},
                                   {"attempt", std::to_string(attempt_)}});
}

// A stall is reported as not won; whether it is a loss or a draw is decided in EndStage by whether
// the player still lives.
void MainScene::OnFightStalled() {
    // Only while no end routine has started since the setup: a stall after a decided fight
    // (a weapon breaking after the kill) must not end the stage again.
    if (endRoutine_) return;
    StartEndStage(false);
}

void MainScene::OnOutcome(bool win) {
    // A kill may still overturn a pending result; once the result is shown it stands.
    if (routed_) return;
    StartEndStage(win);
}

// The newest outcome replaces one that is still waiting. If a stall with a living player starts
// the 0.1 s draw wait and a kill arrives within it, the draw is dropped and the win is shown.
void MainScene::StartEndStage(bool win) {
    if (endRoutine_) StopCoroutine(endRoutine_);
    endRoutine_ = StartCoroutine(EndStage(win));
}

// Decides the result, stops the fight, waits, then shows the result and books it. Being replaced
// during the wait leaves no trace in the saved data, since all saving comes after it.
engine::Routine MainScene::EndStage(bool win) {
    fight::World* w = world_.get();
    const bool bonus = stageType_ == fight::StageType::Bonus;
    if (win && playScreen_ && playScreen_->GetRemoteProfile())
        playScreen_->GetRemoteProfile()->gameObject()->SetActive(false);
    // A bonus stage cannot be lost: it counts as won even when the outcome came in as false.
    bool won = win || bonus;
    bool lose = false;
    float wait = kWinWait;
    fight::Actor* player = w ? w->localActor.get() : nullptr;
    if (!won) {
        // Read before the wait, so it reflects the moment of the outcome. A missing player counts
        // as a loss; a living one makes it a draw, with the shorter wait.
        lose = !(player && player->isAlive());
        wait = lose ? kWinWait : kDrawWait;
    }
    if (w) w->StopFight(bonus);
    if (won && bonus && player) {
        player->Stop(false);
        player->Celebrate(true);
    }
    co_await engine::WaitForSeconds(wait);

    // From here on the result stands: OnOutcome turns away later kills until the next setup.
    routed_ = true;
    if (won) {
        OnWin();
    } else {
        if (playScreen_) playScreen_->Hide();
        if (loseScreen_) loseScreen_->ShowLoseScreen(!lose);
    }
    if (won) {
        isRetry_ = false;
        failCount_ = 0;
    } else {
        // A draw is booked like a loss: the stage is retried, the fail count goes up and the event
        // says "lost". Only the lose screen is told the difference.
        isRetry_ = true;
        ++failCount_;
    }
    ++stagesSinceInterstitial_;
    // The timer is stopped before its total is added, so these seconds include the wait above but
    // not the time spent on the result screen.
    if (playTimer_) StopCoroutine(playTimer_);
    secondsSinceInterstitial_ += playTime_;
    SendLevelEvent("level_end", {{"result", won ? "win" : "lost"},
                                 {"attempt", std::to_string(attempt_)},
                                 {"level_id", std::to_string(stageNumber_)}});
    // Reset only after "level_end" has been sent, so the event still carries the number of the
    // winning attempt.
    if (won) attempt_ = 0;
}

void MainScene::OnWin() {
    SoundManager::PlayOneShot("victory", 0.5f);
    fight::World* w = world_.get();
    if (w) w->ShowVictoryEffect();
    switch (stageType_) {
        case fight::StageType::Bonus: {
            fight::Stage* stage = w ? w->GetCurrentStage() : nullptr;
            // 100 plus 30 for each bonus item hit: 4 items give 220, none or a missing stage gives
            // 100.
            reward_ = 100 + 30 * (stage ? stage->CountHitBonusItems() : 0);
            break;
        }
        case fight::StageType::Vip:
            reward_ = 500;
            break;
        case fight::StageType::Boss:
            // The boss is beaten for good, so the round is reset now; NextStage later saves and
            // restores this reset round around the load.
            if (w) w->ResetBossRound();
            reward_ = 500;
            break;
        default:
            reward_ = 100;
            break;
    }
    if (playScreen_) playScreen_->Hide();
    const bool perfect =
        playScreen_ && playScreen_->GetFireGauge() && playScreen_->GetFireGauge()->IsPerfect();
    if (winScreen_) winScreen_->ShowWinScreen(stageNumber_, reward_, perfect);
    // Saved at once, so quitting on the win screen keeps the progress. `stageNumber_` itself stays
    // on the finished stage until SetupStage, and "level_end" relies on that.
    PP::SetStageNum(engine::SaturatingAdd(stageNumber_, 1));
    if (wallet_) {
        wallet_->gameObject()->SetActive(true);
        // Refreshed without a count and before the reward is added, so the later count in
        // ShowGoldGetEffect has the gain still to show.
        wallet_->Refresh(false);
    }
    PP::SetGold(engine::SaturatingAdd(PP::GetGold(), reward_));
}

// Runs on this object, so a SetupStage during the wait stops it and the action is never called.
engine::Routine MainScene::DelayedCall(float seconds, Action action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

void MainScene::ShowGoldGetEffect(engine::RectTransform* from, engine::RectTransform* to,
                                  Action onMoveStart, Action onEnd, float moveDelay,
                                  float spreadLength, float maxScale) {
    fight::GoldGetEffect* effect = goldGetEffect_.get();
    // Without an effect both callbacks run at once, in their usual order, so flows that wait for
    // the coins still move on.
    if (!effect) {
        if (onMoveStart) onMoveStart();
        if (onEnd) onEnd();
        return;
    }
    if (from) effect->SetStartPosition(tarnwick::CommonUI::GetStandardCanvasPos(from));
    if (to) effect->SetTargetPosition(tarnwick::CommonUI::GetStandardCanvasPos(to));
    effect->SetMoveDelay(moveDelay);
    effect->SetSpreadLength(spreadLength);
    effect->SetMaxScale(maxScale);
    // The callback may come after the scene is gone, so it holds a checked reference instead of a
    // bare `this`. `onEnd` runs 1.5 s after the effect reports its end.
    Ref<MainScene> self = this;
    effect->PlayGoldEffect(kCoinCount, std::move(onMoveStart), [self, onEnd = std::move(onEnd)] {
        // The wait runs on the controller, which stays active.
        if (self) self->StartCoroutine(self->DelayedCall(kCoinEndDelay, onEnd));
    });
}

void MainScene::ShowGoldGetEffect(engine::RectTransform* from, Action onMoveStart, Action onEnd) {
    engine::RectTransform* to = wallet_ ? wallet_->GetGoldImage() : nullptr;
    ShowGoldGetEffect(from, to, std::move(onMoveStart), std::move(onEnd), kDefaultMoveDelay,
                      kWalletSpread, 1);
    // Measured from this call, not from the moment the coins begin to fly.
    Ref<Wallet> wallet = wallet_;
    StartCoroutine(DelayedCall(kWalletCountDelay, [wallet] {
        if (wallet) wallet->Refresh(true, kWalletCountTime);
    }));
}

void MainScene::ShowGoldGetEffect(engine::RectTransform* from, engine::RectTransform* to,
                                  Action onMoveStart, Action onEnd) {
    ShowGoldGetEffect(from, to, std::move(onMoveStart), std::move(onEnd), kDefaultMoveDelay,
                      kButtonSpread, 1);
}

// Rebuilds the first handle set for the new weapons, then hooks up the right hand's handle. The
// cast gives null when there is no handle or one of another kind, and then there is nothing to
// hook up.
void MainScene::OnWeaponsChanged(fight::Actor* fighter) {
    if (!fighter || !playScreen_) return;
    const auto& sets = playScreen_->handleSets();
    if (!sets.empty() && sets[0]) sets[0]->Setup(fighter);
    auto* handle = dynamic_cast<fight::ActorHandleUI*>(fighter->handEndRightControl.HandleUI());
    if (!handle) return;
    Ref<fight::Actor> f = fighter;
    // Assigned and not added, so each weapon change replaces the last handler. The weapon is
    // checked on each turn because it may be lost after this set-up; an angle of 20 gives a
    // rotation of -180 about x.
    handle->onAngle = [f](float angle) {
        // A gun without a right weapon has nothing to turn.
        if (!f || !f->hasGun || !f->rightWeapon || !f->rightWeapon->fixRotation) return;
        if (engine::Transform* hand = f->handRightControl.Handle.get())
            hand->SetLocalEulerAngles({-160 - angle, 0, 0});
    };
}

void MainScene::NextStage() {
    // Copied because SetupStage overwrites `stageType_` with the type of the new stage. The boss
    // round is saved before the load and put back after it, so loading does not lose it.
    const fight::StageType ended = stageType_;
    if (ended == fight::StageType::Boss && world_) world_->SaveBossRound();
    SetupStage();
    StartCoroutine(ShowProfiles());
    if (ended == fight::StageType::Boss && world_) world_->RestoreBossRound();
}

void MainScene::OnBossRoundWon() {
    isRetry_ = false;
    NextStage();
    // Advances only after NextStage has restored the round; done earlier, the step would be taken
    // before the reload.
    if (world_) world_->NextBossRound();
}

void MainScene::CollectReward(engine::RectTransform* from) {
    // A second press while the coins fly would start the popups and the next stage twice.
    // SetupStage clears the flag.
    if (collecting_) return;
    collecting_ = true;
    Ref<MainScene> self = this;
    // Only the show: OnWin has already saved the reward. The chain runs from the coins to the
    // extra reward popups to the next stage.
    ShowGoldGetEffect(from, nullptr, [self] {
        if (!self || !self->winScreen_) return;
        self->winScreen_->ShowAdditonalRewardPopups([self] {
            if (self) self->NextStage();
        });
    });
}

}  // namespace game
