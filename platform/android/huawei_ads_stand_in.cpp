/*
 * Plays the ads plugin as a small state machine per ad format: a load sets the loaded flag after
 * loadDelay, a show uses it, and the steps are reported to the proxy object through Send.
 * Interstitial and rewarded ads must be loaded again after each show, while a banner stays loaded.
 * Delayed steps run on the current CallbackScheduler and change this object's flags, so it must
 * still exist when they run. Scripted outcomes come from the fill queues, failNextShow and
 * watchToEnd.
 */
#include "platform/android/huawei_ads_stand_in.h"

#include "platform/android/android_bridge.h"
#include "platform/android/android_contract.h"
#include "platform/android/java_args.h"
#include "platform/outside/callback_scheduler.h"

namespace platform::android {

HuaweiAdsStandIn::HuaweiAdsStandIn(AndroidBridge& bridge) : bridge_(bridge) {
    JavaClassDef def;
    def.staticFields[contract::kHuaweiProxyField] = std::string(contract::kHuaweiProxyName);
    def.statics["getInstance"] = [](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(MakeObject(contract::kHuaweiAdsClass));
    };
    auto& m = def.methods;
    m["initialize"] = [this](const JavaRef&, const JavaArgs& args) {
        const std::string *i = TextArg(args, 0), *r = TextArg(args, 1), *b = TextArg(args, 2);
        // All three ids are checked before one is stored, so a rejected call leaves the earlier
        // ids untouched.
        if (!i || !r || !b) return JavaResult::Threw("initialize(String, String, String)");
        interstitialId_ = *i;
        rewardedId_ = *r;
        bannerId_ = *b;
        return JavaResult::Ok();
    };
    m["setTestMode"] = [this](const JavaRef&, const JavaArgs& args) {
        testMode = BoolArg(args, 0).value_or(false);
        return JavaResult::Ok();
    };
    m["setConsent"] = [this](const JavaRef&, const JavaArgs& args) {
        consent = BoolArg(args, 0).value_or(false);
        return JavaResult::Ok();
    };
    m["isInterstitialLoaded"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(JavaValue(interstitialLoaded));
    };
    m["isInterstitialLoading"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(JavaValue(interstitialLoading));
    };
    m["isRewardedVideoLoaded"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(JavaValue(rewardedLoaded));
    };
    m["isRewardedVideoShown"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(JavaValue(rewardedShown));
    };
    m["isBannerLoaded"] = [this](const JavaRef&, const JavaArgs&) {
        return JavaResult::Ok(JavaValue(bannerLoaded));
    };
    m["loadInterstitial"] = [this](const JavaRef&, const JavaArgs&) {
        ++loadInterstitialCalls;
        interstitialLoading = true;
        // The outcome is taken when the load is asked for, not when it arrives, so overlapping
        // loads use the queue in call order.
        const bool fill = TakeFill(interstitialFills);
        if (CallbackScheduler* s = CallbackScheduler::Current()) {
            s->After(loadDelay, [this, fill] {
                // The flags change before the message goes out, so a receiver that asks
                // isInterstitialLoaded while handling it gets the new state. A failed load also
                // clears an ad that was loaded earlier.
                interstitialLoading = false;
                interstitialLoaded = fill;
                Send(0, fill ? "OnInterstitialLoadSucceeded" : "OnInterstitialLoadFailed",
                     interstitialId_);
            });
        }
        return JavaResult::Ok();
    };
    m["loadRewardedVideo"] = [this](const JavaRef&, const JavaArgs&) {
        ++loadRewardedCalls;
        const bool fill = TakeFill(rewardedFills);
        if (CallbackScheduler* s = CallbackScheduler::Current()) {
            s->After(loadDelay, [this, fill] {
                rewardedLoaded = fill;
                Send(0, fill ? "OnVideoLoadSucceeded" : "OnVideoLoadFailed", rewardedId_);
            });
        }
        return JavaResult::Ok();
    };
    m["loadBanner"] = [this](const JavaRef&, const JavaArgs&) {
        if (CallbackScheduler* s = CallbackScheduler::Current()) {
            s->After(loadDelay, [this] {
                bannerLoaded = true;
                Send(0, "OnBannerLoadSucceeded", bannerId_);
            });
        }
        return JavaResult::Ok();
    };
    m["showInterstitial"] = [this](const JavaRef&, const JavaArgs&) {
        ++showInterstitialCalls;
        // Showing without a loaded ad is counted but sends no message and leaves failNextShow set
        // for a later show.
        if (!interstitialLoaded) return JavaResult::Ok();
        interstitialLoaded = false;
        // The flag is shared with rewarded shows: whichever loaded ad is shown next uses it up.
        // The ad is spent as well, since loaded was cleared above.
        if (failNextShow) {
            failNextShow = false;
            Send(0, "OnInterstitialFailed", interstitialId_);
            return JavaResult::Ok();
        }
        // With adLength 2, opened is sent at once and closed 2 later.
        Send(0, "OnInterstitialOpened", interstitialId_);
        Send(adLength, "OnInterstitialClosed", interstitialId_);
        return JavaResult::Ok();
    };
    m["showRewardedVideo"] = [this](const JavaRef&, const JavaArgs&) {
        ++showRewardedCalls;
        if (!rewardedLoaded) return JavaResult::Ok();
        rewardedLoaded = false;
        if (failNextShow) {
            failNextShow = false;
            Send(0, "OnVideoFailed", rewardedId_);
            return JavaResult::Ok();
        }
        rewardedShown = true;
        Send(0, "OnVideoOpened", rewardedId_);
        // Read at the start of the show, so changing watchToEnd while the ad runs affects the next
        // one.
        const bool watched = watchToEnd;
        if (CallbackScheduler* s = CallbackScheduler::Current()) {
            // One task holds the whole ending, which fixes the order: rewarded, finished, closed
            // when watched, or cancelled, closed when not. The shown flag drops first, so
            // isRewardedVideoShown is already false for the receivers.
            s->After(adLength, [this, watched] {
                rewardedShown = false;
                Send(0, watched ? "OnVideoRewarded" : "OnVideoCancelled", rewardedId_);
                if (watched) Send(0, "OnVideoFinished", rewardedId_);
                Send(0, "OnVideoClosed", rewardedId_);
            });
        }
        return JavaResult::Ok();
    };
    m["showBanner"] = [this](const JavaRef&, const JavaArgs&) {
        // Showing a banner that is already visible sends nothing. Hiding keeps it loaded, so the
        // next show opens it again without another load.
        if (bannerLoaded && !bannerShown) {
            bannerShown = true;
            Send(0, "OnBannerOpened", bannerId_);
        }
        return JavaResult::Ok();
    };
    m["hideBanner"] = [this](const JavaRef&, const JavaArgs&) {
        bannerShown = false;
        return JavaResult::Ok();
    };
    bridge.RegisterClass(contract::kHuaweiAdsClass, std::move(def));
}

// With {false, true} queued, the first load fails, the second fills, and the third fills because
// the queue is empty.
bool HuaweiAdsStandIn::TakeFill(std::deque<bool>& queue) {
    if (queue.empty()) return true;
    const bool fill = queue.front();
    queue.pop_front();
    return fill;
}

// The task copies the method and unit texts and holds the engine's address, so it does not touch
// this object later. A delay of 0 or less is sent directly; a longer one needs a current scheduler
// and is dropped without one.
void HuaweiAdsStandIn::Send(float delay, const std::string& method, const std::string& unit) {
    engine::Engine* engine = &bridge_.engine();
    auto send = [engine, method, unit] {
        engine->SendMessage(contract::kHuaweiProxyName, method, unit);
    };
    if (delay <= 0) {
        send();
    } else if (CallbackScheduler* s = CallbackScheduler::Current()) {
        s->After(delay, std::move(send));
    }
}

}  // namespace platform::android
