#pragma once
// The simulated ad mediation network behind the SDK's default ads provider: an SDK that is
// initialised with a key, loads interstitial and rewarded ads per ad unit after a delay (fill,
// no fill or an error), shows them (displayed, revenue paid, clicked, reward, hidden, or a
// display failure instead), and keeps a banner at the bottom centre. No callback fires inside
// the call that caused it; every answer arrives at the start of a later frame, timed by the
// engine's real clock. One network per engine.
//
// Everything is scriptable (the knobs below) and observable (the test view). The SDK key and
// the ad unit ids are held and compared, never logged or shown. In the window the full-screen
// ads appear in the test-ad overlay and wait for the user's close button; headless runs follow
// the user script.

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "platform/outside/test_ad_presenter.h"

namespace platform::mediation {

// What a paid impression reports.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  // US dollars
};

enum class BannerPosition { BottomCenter, TopCenter };
enum class LoadOutcome { Fill, NoFill, Error };

constexpr int kNoFillCode = 204;
constexpr int kErrorCode = -1;
constexpr int kDisplayFailedCode = -23;

struct NetworkKnobs {
    float initDelay = 0.3f;  // kept under a second
    float interstitialLoadDelay = 1.5f;
    float rewardedLoadDelay = 1.5f;
    float bannerLoadDelay = 0.5f;
    double fillRate = 1.0;                      // when no outcome is queued
    std::deque<LoadOutcome> interstitialLoads;  // one per load, before the fill rate
    std::deque<LoadOutcome> rewardedLoads;
    std::deque<bool> interstitialDisplayFails;  // one per show: true fails it
    std::deque<bool> rewardedDisplayFails;

    // How the (simulated) user treats a shown full-screen ad, headless.
    enum class User { WatchToEnd, CloseAt, WaitForClose };
    User user = User::WatchToEnd;
    float closeAt = 1;             // for CloseAt, real seconds after displayed
    bool clickAd = false;          // a click after the display
    float interstitialLength = 2;  // the close button's delay
    float rewardedLength = 5;      // the countdown to the reward

    std::string rewardLabel = "coins";
    int rewardAmount = 1;
    double interstitialRevenue = 0.012;
    double rewardedRevenue = 0.025;
    double bannerRevenue = 0.0008;
    std::string networkName = "SimNetwork";
    std::string creativeId = "sim-creative-1";
    bool bannerLoadFails = false;
    float bannerRefresh = 0;  // real seconds between banner refreshes; 0: none
    uint32_t seed = 7;
};

class AdNetwork : public engine::EngineService {
public:
    explicit AdNetwork(engine::Engine& engine);
    ~AdNetwork() override;

    // The current engine's network; null without an engine.
    static AdNetwork* Current();

    // The SDK.
    bool IsInitialized() const { return initialized_; }
    void SetUserId(const std::string& userId) { userId_ = userId; }
    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void InitializeSdk();
    void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    void ShowMediationDebugger() { ++debuggerShown_; }

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);

    // Callbacks, raised on the main thread in a later frame.
    engine::Event<> OnSdkInitialized;
    engine::Event<std::string> OnInterstitialLoaded;
    engine::Event<std::string, int> OnInterstitialLoadFailed;
    engine::Event<std::string, int> OnInterstitialDisplayFailed;
    engine::Event<std::string> OnInterstitialDisplayed;
    engine::Event<std::string> OnInterstitialHidden;
    engine::Event<std::string> OnInterstitialClicked;
    engine::Event<std::string> OnRewardedLoaded;
    engine::Event<std::string, int> OnRewardedLoadFailed;
    engine::Event<std::string, int> OnRewardedDisplayFailed;
    engine::Event<std::string> OnRewardedDisplayed;
    engine::Event<std::string> OnRewardedHidden;
    engine::Event<std::string> OnRewardedClicked;
    engine::Event<std::string, std::string, int> OnRewardedReceivedReward;
    engine::Event<std::string> OnBannerClicked;
    engine::Event<std::string, int> OnBannerLoadFailed;
    engine::Event<std::string, AdInfo> OnInterstitialRevenuePaid;
    engine::Event<std::string, AdInfo> OnRewardedRevenuePaid;
    engine::Event<std::string, AdInfo> OnBannerRevenuePaid;
    engine::Event<std::string, AdInfo> OnRewardedInterstitialRevenuePaid;

    NetworkKnobs knobs;
    // The window's overlay; none headless.
    ITestAdPresenter* presenter = nullptr;

    // The user closes the full-screen ad on screen now (the overlay's close button, a test).
    void UserClose();

    // Test view.
    enum class Screen { None, Interstitial, Rewarded };
    Screen fullScreen() const { return screen_; }
    bool bannerVisible() const { return bannerShown_ && bannerLoaded_; }
    bool bannerCreated() const { return bannerCreated_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    int loadCount(const std::string& adUnitId) const;
    int showCount(const std::string& adUnitId) const;
    int bannerShowCalls() const { return bannerShowCalls_; }
    int bannerHideCalls() const { return bannerHideCalls_; }
    const std::vector<std::string>& placements() const { return placements_; }
    bool hasUserConsent() const { return hasUserConsent_; }
    bool doNotSell() const { return doNotSell_; }
    const std::string& userId() const { return userId_; }
    bool SdkKeyIs(const std::string& key) const { return !sdkKey_.empty() && sdkKey_ == key; }
    bool sdkKeySet() const { return !sdkKey_.empty(); }
    int initializeCalls() const { return initializeCalls_; }
    int debuggerShown() const { return debuggerShown_; }
    // Every call in order, by name only (never a key or an id): "SetUserId", "LoadRewarded"...
    const std::vector<std::string>& calls() const { return calls_; }

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        int loads = 0;
        int shows = 0;
    };
    Unit& UnitOf(const std::string& adUnitId) { return units_[adUnitId]; }
    void Load(const std::string& adUnitId, bool rewarded);
    void Show(const std::string& adUnitId, const std::string& placement, bool rewarded);
    void Close(bool byUser);
    LoadOutcome NextOutcome(std::deque<LoadOutcome>& queue);
    void LoadBanner();
    void Later(float seconds, std::function<void()> fn);

    engine::Engine& engine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mt19937 random_;
    bool initialized_ = false;
    bool initializing_ = false;
    int initializeCalls_ = 0;
    std::string userId_;
    std::string sdkKey_;
    bool hasUserConsent_ = false;
    bool doNotSell_ = false;
    int debuggerShown_ = 0;
    std::map<std::string, Unit> units_;
    std::vector<std::string> placements_;
    std::vector<std::string> calls_;

    // The full-screen ad on screen.
    Screen screen_ = Screen::None;
    std::string shownUnit_;
    double displayedAt_ = 0;
    bool displayed_ = false;
    uint64_t showGeneration_ = 0;

    std::string bannerUnit_;
    bool bannerCreated_ = false;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    int bannerShowCalls_ = 0;
    int bannerHideCalls_ = 0;
};

}  // namespace platform::mediation
