/*
 * Connects the game to the QXSDK facade through static calls and one registered instance. Awake
 * waits for the Vantrel core, or goes straight on if it is ready, and
 * OnCoreInitializationSucceeded then starts the facade and hooks its ad events. Those events drive
 * the static state: the pending flag, the stored rewarded callbacks and the muted sound. The
 * remote configuration fetch fills the pacing fields that CanShowInterstitial reads, and sets
 * review mode, which blocks paced interstitials and banners. OnDestroy takes the handlers off
 * again, because the events outlive the object.
 */
#include "sdk/facade/qxsdk_manager.h"

#include <cstdint>
#include <exception>

#include "engine/app/application.h"
#include "engine/core/parse_number.h"
#include "library/shell/device_manager.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"
#include "library/ui/common_ui.h"
#include "platform/vantrel/core.h"
#include "sdk/facade/qxsdk.h"
#include "sdk/facade/sdk_log.h"
#include "sdk/services/sdk_services.h"

namespace qxsdk {

using tarnwick::SoundManager;

void QXSDKManager::Awake() {
    // An object that is refused registration subscribes to nothing, which is why OnDestroy can
    // return early for an object that is not the instance.
    if (!RegisterInstance(this)) return;
    fetchToken_ = SdkServices::RemoteConfig().FirebaseRemoteConfigFetchedSuccessfulEvent.Add(
        [this] { OnRemoteConfigFetched(); });
    // The core may have finished before this object awakes, so its state is tested first and the
    // event is used only while the start is still to come.
    if (Vantrel::Core::IsInitialized()) {
        OnCoreInitializationSucceeded();
    } else {
        coreToken_ = Vantrel::Core::InitializationSucceeded().Add(
            [this] { OnCoreInitializationSucceeded(); });
    }
}

void QXSDKManager::OnDestroy() {
    if (Instance() != this) return;
    SdkServices::RemoteConfig().FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(fetchToken_);
    Vantrel::Core::InitializationSucceeded().Remove(coreToken_);
    QXSDK::InitializationStartEvent.Remove(startBannerToken_);
    if (auto* push = Vantrel::Core::GetService<IPushMessaging>())
        push->MessageReceived.Remove(pushToken_);
    for (auto& [event, token] : facadeTokens_)
        event->Remove(token);
    facadeTokens_.clear();
    ClearInstance(this);
}

void QXSDKManager::OnCoreInitializationSucceeded() {
    SdkLog::Info("Core initialization succedded. Started QXSDK.");
    // The start must run once per object, so the handler takes itself off before doing any work.
    Vantrel::Core::InitializationSucceeded().Remove(coreToken_);
    coreToken_ = 0;
    QXSDK::StartQXSDK();
    if (auto* push = Vantrel::Core::GetService<IPushMessaging>()) {
        pushToken_ = push->MessageReceived.Add([this] { OnPushMessageReceived(); });
    } else {
        SdkLog::Warning("No push messaging service; push messages are not logged");
    }
    // Keeps each event beside its token, so that OnDestroy can undo all these subscriptions in one
    // loop.
    auto on = [this](engine::Event<>& event, std::function<void()> handler) {
        facadeTokens_.emplace_back(&event, event.Add(std::move(handler)));
    };
    on(QXSDK::InterstitialDisplayEvent, [] { Silence(); });
    on(QXSDK::InterstitialCloseEvent, [] { RestoreSound(); });
    on(QXSDK::InterstitialFailEvent, [] { RestoreSound(); });
    // The flag records that a rewarded ad muted the game. VideoFailEvent needs it to tell a
    // failure after display from an ad that never reached the screen; RestoreSound clears it.
    on(QXSDK::VideoDisplayEvent, [] {
        silencedByRewarded_ = true;
        Silence();
    });
    on(QXSDK::VideoSuccessEvent, [] { OnRewardedOutcome(true); });
    on(QXSDK::VideoCancelEvent, [] { OnRewardedOutcome(false); });
    on(QXSDK::VideoFailEvent, [] {
        rewardedPending_ = false;
        // A rewarded ad that failed after it was displayed gives the sound back.
        if (silencedByRewarded_) RestoreSound();
    });
    // StartQXSDK has already run above, so initialization may be complete by now. In that case the
    // banner is requested after 0.1 seconds instead of waiting for the start event.
    if (!QXSDK::InitializationComplete()) {
        if (!startBannerToken_) {
            startBannerToken_ = QXSDK::InitializationStartEvent.Add([] { ShowBanner(); });
        }
    } else {
        tarnwick::MonoBehaviourExtensions::DelayExecute(this, 0.1f,
                                                        [this] { ShowBannerAfterStart(); });
    }
}

void QXSDKManager::ShowBannerAfterStart() {
    SdkLog::Info("showbanner");
    ShowBanner();
}

void QXSDKManager::OnPushMessageReceived() {
    SdkLog::Info("message received");
    if (auto* push = Vantrel::Core::GetService<IPushMessaging>()) {
        for (const auto& [key, value] : push->GetData()) {
            SdkLog::Info("key:" + key + "/value:" + value);
        }
    }
}

void QXSDKManager::OnRemoteConfigFetched() {
    SdkServices::RemoteConfig().FirebaseRemoteConfigFetchedSuccessfulEvent.Remove(fetchToken_);
    fetchToken_ = 0;
    // The second argument applies when the fetched text does not parse as an int. The fields keep
    // their 0 only until this handler runs.
    interstitialTime = GetRemoteInt("interstitial_ad_time_interval", 40);
    interstitialFrequency = GetRemoteInt("interstitial_ad_frequency_interval", 2);
    // Only the exact text "and" makes both time and stage count necessary; any other value lets
    // either one suffice.
    useTimeWithFrequency = GetRemoteString("interstitial_ad_interval_dependency") == "and";
    interstitialFirstShow = GetRemoteInt("interstitial_first_show_at_placement", 3);
    const std::string reviewVersion = GetRemoteString("review_mode");
    const std::string& version = engine::Application::version();
    // Review mode needs an exact text match: "1.4.0" matches version "1.4.0", but "1.4" does not.
    // The test for empty keeps an unset value from matching an empty version.
    reviewMode = !reviewVersion.empty() && reviewVersion == version;
    SdkLog::Info("interstitialTime:{0}", {interstitialTime});
    SdkLog::Info("interstitialFrequency:{0}", {interstitialFrequency});
    SdkLog::Info("useTimeWithFrequency:{0}", {useTimeWithFrequency});
    SdkLog::Info("interstitialFirstShow:{0}", {interstitialFirstShow});
    SdkLog::Info("reviewModeVersion:" + reviewVersion + "/Application.version:" + version);
    // A banner may already be up, and ShowBanner only refuses new requests, so it is taken down
    // here.
    if (reviewMode) HideBanner();
}

// Decides from seconds and stages without changing any state. With time 40, frequency 2, first
// show 3 and no dependency, stage 2 is refused and stage 3 allowed at any time. Stage 4 after 10
// seconds is refused (4 - 3 < 2), after 50 seconds allowed, and stage 5 is allowed at once. With
// the dependency, stage 5 also needs the 40 seconds.
bool QXSDKManager::CanShowInterstitial(float seconds, int stages) {
    // The reward of a rewarded ad still on its way must not meet an interstitial.
    if (rewardedPending_) return false;
    if (reviewMode) return false;
    QXSDKManager* self = Instance();
    const int time = self ? self->interstitialTime : 0;
    const int frequency = self ? self->interstitialFrequency : 0;
    const int firstShow = self ? self->interstitialFirstShow : 0;
    const bool dependency = self && self->useTimeWithFrequency;
    // A stage count of -1 means that time alone decides, so the first-show rule is skipped too.
    if (stages == -1) return seconds >= static_cast<float>(time);
    if (stages < firstShow) return false;
    if (stages == firstShow) return true;
    if (dependency) {
        if (seconds < static_cast<float>(time)) return false;
    } else if (seconds >= static_cast<float>(time)) {
        return true;
    }
    // In 64 bits: the remote first show may be any int, and the difference must not wrap.
    return static_cast<int64_t>(stages) - firstShow >= frequency;
}

void QXSDKManager::ShowInterstitial(const std::string& placement) {
    // VideoFailEvent clears the pending flag but leaves the callbacks stored. They are dropped
    // here, unless a rewarded ad is still waiting for its outcome and needs them.
    if (!rewardedPending_) {
        onRewardedSuccess = nullptr;
        onRewardedCancel = nullptr;
    }
    try {
        QXSDK::ShowInterstitial(placement);
    } catch (const std::exception& e) {
        SdkLog::Error(e.what());
    } catch (...) {
        SdkLog::Error("Interstitial request failed");
    }
}

// When there is no connection or no ad ready, a caution screen is shown and neither callback is
// stored or run.
void QXSDKManager::ShowRewarded(const std::string& placement, Callback onSuccess,
                                Callback onCancel) {
    if (!tarnwick::DeviceManager::InternetEnabled()) {
        tarnwick::CommonUI::ShowInternetCautionScreen();
        return;
    }
    if (!IsRewardedReady(placement)) {
        tarnwick::CommonUI::ShowCautionScreen("Ads are not available", "");
        return;
    }
    onRewardedSuccess = std::move(onSuccess);
    onRewardedCancel = std::move(onCancel);
    // The flag and callbacks are set before the request, so an outcome raised inside the call
    // already finds them.
    rewardedPending_ = true;
    QXSDK::ShowRewarded(placement);
}

void QXSDKManager::OnRewardedOutcome(bool success) {
    rewardedPending_ = false;
    // Both callbacks are taken at once: a second outcome, or one the bridge did not ask for,
    // finds nothing to run.
    Callback successAction = std::move(onRewardedSuccess);
    Callback cancelAction = std::move(onRewardedCancel);
    // A moved-from std::function has an unspecified value, so both are emptied explicitly. This
    // happens before either callback runs, so one that calls ShowRewarded keeps its newly stored
    // pair.
    onRewardedSuccess = nullptr;
    onRewardedCancel = nullptr;
    if (success && successAction) successAction();
    if (!success && cancelAction) cancelAction();
    RestoreSound();
}

bool QXSDKManager::IsRewardedReady(const std::string& placement) {
    return QXSDK::IsRewardedReady(placement);
}

void QXSDKManager::SendEvent(const std::string& eventName, const EventParams& parameters) {
    QXSDK::SendEvent(eventName, parameters);
}

void QXSDKManager::ShowBanner() {
    if (!reviewMode) QXSDK::ShowBanner();
}

void QXSDKManager::HideBanner() {
    QXSDK::HideBanner();
}

std::string QXSDKManager::GetRemoteString(const std::string& key) {
    return SdkServices::RemoteConfig().GetValueForKey(key);
}

int QXSDKManager::GetRemoteInt(const std::string& key, int defaultValue) {
    return engine::ParseNumber<int>(GetRemoteString(key)).value_or(defaultValue);
}

// Ignores ASCII case, so "TRUE" gives true. Other spellings such as "1" or "yes" give the default.
bool QXSDKManager::GetRemoteBool(const std::string& key, bool defaultValue) {
    std::string text = GetRemoteString(key);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

void QXSDKManager::Silence() {
    SoundManager::SetVolumeLoop(0);
    SoundManager::SetVolumeOneShot(0);
}

// Silence saves no earlier volume in this class; the levels to apply are read from SoundManager at
// this moment.
void QXSDKManager::RestoreSound() {
    silencedByRewarded_ = false;
    SoundManager::SetVolumeLoop(SoundManager::VolumeLoop());
    SoundManager::SetVolumeOneShot(SoundManager::VolumeOneShot());
}

void QXSDKManager::ResetForTests() {
    reviewMode = false;
    onRewardedSuccess = nullptr;
    onRewardedCancel = nullptr;
    rewardedPending_ = false;
    silencedByRewarded_ = false;
}

}  // namespace qxsdk
