#pragma once
// The Huawei ads plugin "com.velcaro.plugins.huawei.ads.HuaweiAds": one interstitial, one
// rewarded and one banner unit. Loads answer after a delay (fill or failure from scripted
// queues, fill when empty); shows run opened, (rewarded), closed on later frames. Every
// callback is a message to the proxy object the plugin names, carrying the unit id. The unit
// ids are held, never logged.

#include <deque>
#include <string>

#include "platform/android/java_value.h"

namespace platform::android {

class AndroidBridge;

class HuaweiAdsStandIn {
public:
    explicit HuaweiAdsStandIn(AndroidBridge& bridge);

    float loadDelay = 1.0f;
    float adLength = 2.0f;
    bool watchToEnd = true;                             // rewarded: rewarded, else cancelled
    bool failNextShow = false;                          // the next show fails
    std::deque<bool> interstitialFills, rewardedFills;  // front: the next load's outcome

    bool interstitialLoaded = false, interstitialLoading = false;
    bool rewardedLoaded = false, rewardedShown = false;
    bool bannerLoaded = false, bannerShown = false;
    bool testMode = false;
    bool consent = false;
    int loadInterstitialCalls = 0, loadRewardedCalls = 0;
    int showInterstitialCalls = 0, showRewardedCalls = 0;
    bool idsMatch(const std::string& i, const std::string& r, const std::string& b) const {
        return i == interstitialId_ && r == rewardedId_ && b == bannerId_;
    }

private:
    void Send(float delay, const std::string& method, const std::string& unit);
    static bool TakeFill(std::deque<bool>& queue);

    AndroidBridge& bridge_;
    std::string interstitialId_, rewardedId_, bannerId_;
};

}  // namespace platform::android
