/*
 * Plays an ad network by changing flags at once and sending the answers through Later, which hands
 * them to CallbackScheduler. A full-screen ad goes from Load to ready, then through Show and
 * Close, with its state per ad unit in units_. One screen slot serves both ad kinds, and
 * showGeneration_ tells a timer whether its ad is still the current one. InitializeSdk must have
 * finished before loads and shows take effect, while a banner created earlier is remembered. The
 * banner runs on its own flags, apart from the screen slot.
 */
#include "platform/mediation/ad_network.h"

#include "engine/core/log.h"
#include "platform/outside/callback_scheduler.h"

namespace platform::mediation {

AdNetwork::AdNetwork(engine::Engine& engine) : engine_(engine), random_(knobs.seed) {}

// Callbacks still waiting in the scheduler hold a raw this; the cleared flag turns them into
// no-ops.
AdNetwork::~AdNetwork() {
    *alive_ = false;
}

AdNetwork* AdNetwork::Current() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->GetOrAddService<AdNetwork>(*e) : nullptr;
}

// The weak pointer lets a waiting callback find out that the network is gone. Even with 0 seconds
// fn runs in a later tick, not inside this call.
void AdNetwork::Later(float seconds, std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    engine_.GetOrAddService<CallbackScheduler>(engine_).After(seconds, [alive, fn] {
        if (auto a = alive.lock(); a && *a) fn();
    });
}

void AdNetwork::InitializeSdk() {
    calls_.push_back("InitializeSdk");
    ++initializeCalls_;
    // Repeated calls are counted but start nothing, so OnSdkInitialized is raised once.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    // Seeds again because the knobs may have changed since construction.
    random_.seed(knobs.seed);
    Later(knobs.initDelay, [this] {
        initializing_ = false;
        // Set before the event, so a handler can load ads right away.
        initialized_ = true;
        OnSdkInitialized.Invoke();
        // A banner created before the SDK was ready loads now.
        if (bannerCreated_ && !bannerLoaded_) LoadBanner();
    });
}

// Scripted outcomes go first and use no random draw. The draw lies in [0, 1), so a fill rate of 1
// fills every time and 0 none; Error comes only from the queue.
LoadOutcome AdNetwork::NextOutcome(std::deque<LoadOutcome>& queue) {
    if (!queue.empty()) {
        const LoadOutcome o = queue.front();
        queue.pop_front();
        return o;
    }
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    return draw(random_) < knobs.fillRate ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

void AdNetwork::Load(const std::string& adUnitId, bool rewarded) {
    calls_.push_back(rewarded ? "LoadRewarded" : "LoadInterstitial");
    Unit& unit = UnitOf(adUnitId);
    ++unit.loads;
    // An ignored load is still counted, but raises no event and takes no scripted outcome.
    if (!initialized_ || unit.loading || unit.ready) return;
    unit.loading = true;
    // Chosen now, not when the delay ends, so the queue is used up in the order of the calls.
    const LoadOutcome outcome =
        NextOutcome(rewarded ? knobs.rewardedLoads : knobs.interstitialLoads);
    const float delay = rewarded ? knobs.rewardedLoadDelay : knobs.interstitialLoadDelay;
    Later(delay, [this, adUnitId, rewarded, outcome] {
        Unit& u = UnitOf(adUnitId);
        // Cleared before the events, so a failure handler can call Load again at once.
        u.loading = false;
        if (outcome == LoadOutcome::Fill) {
            u.ready = true;
            (rewarded ? OnRewardedLoaded : OnInterstitialLoaded).Invoke(adUnitId);
        } else {
            const int code = outcome == LoadOutcome::NoFill ? kNoFillCode : kErrorCode;
            (rewarded ? OnRewardedLoadFailed : OnInterstitialLoadFailed).Invoke(adUnitId, code);
        }
    });
}

void AdNetwork::LoadInterstitial(const std::string& adUnitId) {
    Load(adUnitId, false);
}
void AdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    Load(adUnitId, true);
}

bool AdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return initialized_ && it != units_.end() && it->second.ready;
}
// A unit has one ready flag whatever the kind of ad, so the same lookup serves both.
bool AdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsInterstitialReady(adUnitId);
}

void AdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, placement, false);
}
void AdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, placement, true);
}

void AdNetwork::Show(const std::string& adUnitId, const std::string& placement, bool rewarded) {
    calls_.push_back(rewarded ? "ShowRewarded" : "ShowInterstitial");
    Unit& unit = UnitOf(adUnitId);
    // One full-screen ad at a time; a refused show raises no event and keeps the loaded ad.
    if (!initialized_ || !unit.ready || screen_ != Screen::None) return;
    unit.ready = false;  // a shown ad is consumed
    ++unit.shows;
    placements_.push_back(placement);
    auto& fails = rewarded ? knobs.rewardedDisplayFails : knobs.interstitialDisplayFails;
    bool fail = false;
    if (!fails.empty()) {
        fail = fails.front();
        fails.pop_front();
    }
    // A failed display has used up the ad and counts as a show, but leaves the screen free.
    if (fail) {
        Later(0, [this, adUnitId, rewarded] {
            (rewarded ? OnRewardedDisplayFailed : OnInterstitialDisplayFailed)
                .Invoke(adUnitId, kDisplayFailedCode);
        });
        return;
    }
    // The screen is taken at once, so a second show before the display is refused. Until
    // displayed_ is set, UserClose does nothing.
    screen_ = rewarded ? Screen::Rewarded : Screen::Interstitial;
    shownUnit_ = adUnitId;
    displayed_ = false;
    const uint64_t generation = ++showGeneration_;
    Later(0, [this, adUnitId, placement, rewarded, generation] {
        if (generation != showGeneration_) return;
        displayed_ = true;
        displayedAt_ = engine_.time().unscaledTime;
        const float length = rewarded ? knobs.rewardedLength : knobs.interstitialLength;
        if (presenter) {
            presenter->ShowFullScreen({rewarded ? "TEST REWARDED" : "TEST INTERSTITIAL", placement,
                                       length, rewarded ? 0.f : length},
                                      [this] { UserClose(); });
        }
        (rewarded ? OnRewardedDisplayed : OnInterstitialDisplayed).Invoke(adUnitId);
        AdInfo info{adUnitId, knobs.networkName, placement, knobs.creativeId,
                    rewarded ? knobs.rewardedRevenue : knobs.interstitialRevenue};
        (rewarded ? OnRewardedRevenuePaid : OnInterstitialRevenuePaid).Invoke(adUnitId, info);
        if (knobs.clickAd) (rewarded ? OnRewardedClicked : OnInterstitialClicked).Invoke(adUnitId);
        // Here no timer is set, and the ad stays until UserClose is called.
        if (presenter || knobs.user == NetworkKnobs::User::WaitForClose) return;
        const float after = knobs.user == NetworkKnobs::User::CloseAt ? knobs.closeAt : length;
        Later(after, [this, generation] {
            // Without the generation test an old timer could close the next ad: show 1 closed
            // early makes the generation 2, the next show makes it 3, and the old timer still
            // holds 1.
            if (generation == showGeneration_ && screen_ != Screen::None) Close(false);
        });
    });
}

void AdNetwork::UserClose() {
    if (screen_ == Screen::None || !displayed_) return;
    Close(true);
}

void AdNetwork::Close(bool /*byUser*/) {
    const bool rewarded = screen_ == Screen::Rewarded;
    const float length = rewarded ? knobs.rewardedLength : knobs.interstitialLength;
    // The small margin absorbs rounding in the clock. A 5 second ad displayed at 10 counts as
    // watched when closed at 15, but not at 11.
    const bool watched = engine_.time().unscaledTime - displayedAt_ + 1e-6 >= length;
    // Copied because a new show may overwrite shownUnit_ before the callback runs.
    const std::string unit = shownUnit_;
    screen_ = Screen::None;
    ++showGeneration_;
    if (presenter) presenter->HideFullScreen();
    // The outcome reaches the SDK in a later frame, like every callback.
    Later(0, [this, unit, rewarded, watched] {
        // The reward comes before the hidden event; an ad closed too early gets only the latter.
        if (rewarded) {
            if (watched)
                OnRewardedReceivedReward.Invoke(unit, knobs.rewardLabel, knobs.rewardAmount);
            OnRewardedHidden.Invoke(unit);
        } else {
            OnInterstitialHidden.Invoke(unit);
        }
    });
}

void AdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    calls_.push_back("CreateBanner");
    bannerUnit_ = adUnitId;
    bannerPosition_ = position;
    bannerCreated_ = true;
    if (initialized_) LoadBanner();
}

void AdNetwork::LoadBanner() {
    Later(knobs.bannerLoadDelay, [this] {
        // A failed load sets no refresh timer, so it is not repeated from here.
        if (knobs.bannerLoadFails) {
            OnBannerLoadFailed.Invoke(bannerUnit_, kNoFillCode);
            return;
        }
        bannerLoaded_ = true;
        // A banner that loads while hidden reports no revenue yet; ShowBanner does that later.
        if (bannerShown_) {
            if (presenter)
                presenter->ShowBanner("TEST BANNER",
                                      [this] { OnBannerClicked.Invoke(bannerUnit_); });
            OnBannerRevenuePaid.Invoke(bannerUnit_, AdInfo{bannerUnit_, knobs.networkName, "",
                                                           knobs.creativeId, knobs.bannerRevenue});
        }
        // Each refresh loads anew, hidden or not. With a refresh of 30 and a load delay of 0.5,
        // loads finish about every 30.5 seconds.
        if (knobs.bannerRefresh > 0) {
            Later(knobs.bannerRefresh, [this] {
                bannerLoaded_ = false;
                LoadBanner();
            });
        }
    });
}

void AdNetwork::ShowBanner(const std::string& adUnitId) {
    calls_.push_back("ShowBanner");
    ++bannerShowCalls_;
    if (!bannerCreated_ || adUnitId != bannerUnit_) return;
    const bool was = bannerShown_;
    bannerShown_ = true;
    // Only the change from hidden to shown counts as an impression. If nothing is loaded yet, the
    // callback in LoadBanner reports it.
    if (!was && bannerLoaded_) {
        if (presenter)
            presenter->ShowBanner("TEST BANNER", [this] { OnBannerClicked.Invoke(bannerUnit_); });
        Later(0, [this] {
            OnBannerRevenuePaid.Invoke(bannerUnit_, AdInfo{bannerUnit_, knobs.networkName, "",
                                                           knobs.creativeId, knobs.bannerRevenue});
        });
    }
}

void AdNetwork::HideBanner(const std::string& adUnitId) {
    calls_.push_back("HideBanner");
    ++bannerHideCalls_;
    if (adUnitId != bannerUnit_) return;
    // The banner stays loaded, so the next ShowBanner can display it without a new load.
    bannerShown_ = false;
    if (presenter) presenter->HideBanner();
}

// Includes ignored loads; an unknown unit gives 0 and is not added to the map.
int AdNetwork::loadCount(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it == units_.end() ? 0 : it->second.loads;
}

// Counts accepted shows only, failed displays among them.
int AdNetwork::showCount(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it == units_.end() ? 0 : it->second.shows;
}

}  // namespace platform::mediation
