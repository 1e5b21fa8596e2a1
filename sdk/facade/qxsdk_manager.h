#pragma once
// The game's only door to the publisher SDK. Every ad, readiness test, analytics event and
// banner request of the game goes through these static operations. On top of the facade the
// bridge paces interstitials, silences the game's sound while a full-screen ad is up, and
// routes a rewarded ad's outcome to the caller's callbacks: at most one of them runs, once.
// It starts the facade when the publisher framework reports its initialisation.

#include <functional>
#include <string>

#include "engine/core/core.h"
#include "library/shell/singleton.h"
#include "sdk/analytics/event_params.h"

namespace qxsdk {

class QXSDKManager : public engine::Behaviour, public tarnwick::Singleton<QXSDKManager> {
public:
    using Callback = std::function<void()>;

    static inline bool reviewMode = false;
    static inline Callback onRewardedSuccess;
    static inline Callback onRewardedCancel;

    // Pacing values; 0 (and false) until remote configuration has been fetched.
    int interstitialTime = 0;
    int interstitialFrequency = 0;
    bool useTimeWithFrequency = false;
    int interstitialFirstShow = 0;

    void Awake() override;
    void OnDestroy() override;

    static bool CanShowInterstitial(float seconds, int stages);
    static void ShowInterstitial(const std::string& placement);
    static void ShowRewarded(const std::string& placement, Callback onSuccess, Callback onCancel);
    static bool IsRewardedReady(const std::string& placement);
    static void SendEvent(const std::string& eventName, const EventParams& parameters);
    static void ShowBanner();
    static void HideBanner();
    static std::string GetRemoteString(const std::string& key);
    static int GetRemoteInt(const std::string& key, int defaultValue);
    static bool GetRemoteBool(const std::string& key, bool defaultValue);

    // A rewarded ad was asked for and its outcome has not arrived yet.
    static bool rewardedPending() { return rewardedPending_; }
    static void RestoreSound();

    // Forgets the static state (tests build a fresh bridge).
    static void ResetForTests();

private:
    void OnCoreInitializationSucceeded();
    void OnRemoteConfigFetched();
    void OnPushMessageReceived();
    static void Silence();
    static void OnRewardedOutcome(bool success);
    void ShowBannerAfterStart();

    static inline bool rewardedPending_ = false;
    static inline bool silencedByRewarded_ = false;

    engine::EventToken fetchToken_ = 0;
    engine::EventToken coreToken_ = 0;
    engine::EventToken startBannerToken_ = 0;
    engine::EventToken pushToken_ = 0;
    std::vector<std::pair<engine::Event<>*, engine::EventToken>> facadeTokens_;
};

}  // namespace qxsdk
