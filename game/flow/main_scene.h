#pragma once
// The game controller: one scene object that owns the road of a level. It wires the level
// controller, the screens, the weapon tiles and the popups together, credits offline earnings,
// builds the stage from the saved stage number and puts the name tags on the fighters; it turns
// the start press into the fight and "level_start", the outcome into the win, lose or draw
// screen and "level_end", credits the reward, and after the result sets up the next stage,
// where an interstitial may be shown. It also flies the reward coins to the wallet.

#include <functional>

#include "engine/core/core.h"
#include "fight/level/stage_type.h"
#include "fight/level/world.h"
#include "game/screens/lose_screen.h"
#include "game/screens/main_ui.h"
#include "game/screens/play_screen.h"
#include "game/screens/win_screen.h"
#include "game/shop/wallet.h"
#include "library/shell/singleton.h"

namespace engine {
class RectTransform;
}
namespace fight {
class Actor;
class GoldGetEffect;
class World;
}  // namespace fight

namespace game {

class LoseScreen;
class MainUI;
class PlayScreen;
class Wallet;
class WinScreen;

class MainScene : public engine::Behaviour, public tarnwick::Singleton<MainScene> {
public:
    using Action = std::function<void()>;
    static constexpr int kOfflineMinimum = 11;
    static constexpr float kMaxOfflineHours = 5;
    static constexpr int kCoinCount = 20;
    static constexpr float kWinWait = 1.5f;
    static constexpr float kDrawWait = 0.1f;
    static constexpr float kCoinEndDelay = 1.5f;
    static constexpr float kWalletCountDelay = 1.4f;
    static constexpr const char* kInterstitialPlacement = "title";

    engine::Ref<fight::Actor> skinViewActor;
    bool useStamina = true;
    float actorRotateSpeed = 360;

    static bool UseStamina();
    static float ActorRotateSpeed();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowGoldGetEffect(engine::RectTransform* from, engine::RectTransform* to,
                           Action onMoveStart, Action onEnd, float moveDelay, float spreadLength,
                           float maxScale);
    // To the wallet's gold icon; the wallet counts up 1.4 s after the call.
    void ShowGoldGetEffect(engine::RectTransform* from, Action onMoveStart, Action onEnd);
    void ShowGoldGetEffect(engine::RectTransform* from, engine::RectTransform* to,
                           Action onMoveStart, Action onEnd);

    void SetupStage();
    void NextStage();
    void OnWin();
    void ShowProfilesNow();
    void OnStartPressed();
    void OnWeaponsChanged(fight::Actor* fighter);
    void OnBossRoundWon();
    void CollectReward(engine::RectTransform* from);
    // The outcome events, guarded so that a decided fight stays decided.
    void OnFightStalled();
    void OnOutcome(bool win);

    // Run state, read by tests.
    int attempt() const { return attempt_; }
    bool isRetry() const { return isRetry_; }
    int failCount() const { return failCount_; }
    int reward() const { return reward_; }
    int offlineReward() const { return offlineReward_; }
    bool offlineRewardPending() const { return offlineRewardPending_; }
    int stagesSinceInterstitial() const { return stagesSinceInterstitial_; }
    float secondsSinceInterstitial() const { return secondsSinceInterstitial_; }
    float playTime() const { return playTime_; }
    bool collecting() const { return collecting_; }
    bool routed() const { return routed_; }
    int stageNumber() const { return stageNumber_; }
    fight::World* world() const { return world_.get(); }
    MainUI* mainUI() const { return mainUI_.get(); }
    Wallet* wallet() const { return wallet_.get(); }
    PlayScreen* playScreen() const { return playScreen_.get(); }
    WinScreen* winScreen() const { return winScreen_.get(); }
    LoseScreen* loseScreen() const { return loseScreen_.get(); }

private:
    void Subscribe();
    void StartEndStage(bool win);
    engine::Routine StartUp();
    engine::Routine ShowProfiles();
    engine::Routine EndStage(bool win);
    engine::Routine PlayTimer();
    engine::Routine DelayedCall(float seconds, Action action);
    void RequestStoreReview();

    engine::Ref<fight::World> world_;
    engine::Ref<MainUI> mainUI_;
    engine::Ref<Wallet> wallet_;
    engine::Ref<fight::GoldGetEffect> goldGetEffect_;
    engine::Ref<PlayScreen> playScreen_;
    engine::Ref<WinScreen> winScreen_;
    engine::Ref<LoseScreen> loseScreen_;

    int stageNumber_ = 0;
    fight::StageType stageType_ = fight::StageType::None;
    int attempt_ = 0;
    bool isRetry_ = false;
    int failCount_ = 0;
    int reward_ = 0;
    int offlineReward_ = 0;
    bool offlineRewardPending_ = false;
    int stagesSinceInterstitial_ = 0;
    float secondsSinceInterstitial_ = 0;
    bool adWatched_ = false;
    float playTime_ = 0;
    engine::Coroutine endRoutine_;
    engine::Coroutine playTimer_;
    // The end routine has shown its result: later outcome events wait for the next setup.
    bool routed_ = false;
    bool collecting_ = false;
    bool live_ = false;
};

}  // namespace game
