// The provider over the Huawei ads plugin stand-in: its start-up calls, loading with doubling
// real-time delays, the synchronous fail of a show with nothing loaded, callbacks through the
// named proxy, and the mended paths (no plugin, a failed show, a late banner after hide).
#include "sdk/ads/huawei_ads_provider.h"

#include "platform/android/android_contract.h"
#include "platform/android/huawei_ads_stand_in.h"
#include "sdk/ads/huawei_ads_component.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

namespace contract = platform::android::contract;

// Here the provider is a plain member, not a component on a game object. What the plugin sends
// back comes through a separate proxy object that Initialize creates.
class HuaweiProviderTest : public SdkServicesTest {
protected:
    void SetUp() override {
        SdkServicesTest::SetUp();
        auto config = ShippedConfiguration();
        // The short ids are what later checks look for: hw-r is the unit that video failures and
        // displays report, and the text that must stay out of the log.
        config["HUAWEI_ADS_INTERSTITIAL_ID"] = "hw-i";
        config["HUAWEI_ADS_VIDEO_ID"] = "hw-r";
        config["HUAWEI_ADS_BANNER_ID"] = "hw-b";
        config["HUAWEI_ADS_TEST_MODE"] = "TRUE";
        SetConfiguration(config);
        QXSDK::StartQXSDK();
        provider.VideoFailEvent.Add([this](std::string unit) { fails.push_back(unit); });
        provider.VideoSuccessEvent.Add([this] { ++successes; });
    }
    platform::android::HuaweiAdsStandIn& plugin() { return standIns().huaweiAds(); }
    // Lists the recorded calls on the plugin class in the order they were made. Reading a static
    // field is recorded as well, as its name after a dot.
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : bridge->CallsOf(contract::kHuaweiAdsClass))
            out.push_back(c.method);
        return out;
    }
    float Now() const { return engine::Time::realtimeSinceStartup(); }

    HuaweiAdsProvider provider;
    std::vector<std::string> fails;
    int successes = 0;
};

TEST_F(HuaweiProviderTest, InitializeCallsThePluginInOrderAndLoadsTheVideoHalfASecondLater) {
    provider.SetConsent(true);
    provider.Initialize(false);
    EXPECT_EQ(Methods(), (std::vector<std::string>{
                             "getInstance", "." + std::string(contract::kHuaweiProxyField),
                             "initialize", "setTestMode", "setConsent", "isRewardedVideoLoaded"}));
    EXPECT_TRUE(plugin().idsMatch("hw-i", "hw-r", "hw-b"));
    EXPECT_TRUE(plugin().testMode);
    EXPECT_TRUE(plugin().consent);
    ASSERT_NE(provider.proxy(), nullptr);
    // The two waits bracket the half second: no load at 0.45 s, one load at 0.55 s.
    Seconds(0.45f);
    EXPECT_EQ(plugin().loadRewardedCalls, 0);
    Seconds(0.1f);
    EXPECT_EQ(plugin().loadRewardedCalls, 1);
    EXPECT_EQ(plugin().loadInterstitialCalls, 0);  // no automatic caching
}

TEST_F(HuaweiProviderTest, FailedVideoLoadsRetryAfterDoublingDelays) {
    plugin().rewardedFills = {false, false, false, true};
    plugin().loadDelay = 0.2f;
    provider.Initialize(false);
    std::vector<float> loads;
    int seen = 0;
    // Load times are sampled once a frame by watching the plugin's call counter, so they can lag
    // the real call a little; the 0.11 s tolerance below absorbs that. The frame limit ends the
    // loop if the retries stop.
    for (int i = 0; i < 300 && loads.size() < 4; ++i) {
        Frame();
        if (plugin().loadRewardedCalls > seen) {
            seen = plugin().loadRewardedCalls;
            loads.push_back(Now());
        }
    }
    ASSERT_EQ(loads.size(), 4u);
    // Each failure answers 0.2 s after its load; the next load waits 1, 2, then 4 s.
    EXPECT_NEAR(loads[1] - loads[0], 0.2f + 1.0f, 0.11f);
    EXPECT_NEAR(loads[2] - loads[1], 0.2f + 2.0f, 0.11f);
    EXPECT_NEAR(loads[3] - loads[2], 0.2f + 4.0f, 0.11f);
    Seconds(0.5f);
    // The delay starts at 0.5 s and doubles before each retry, which gives 1, 2 and 4 s. The
    // fourth load fills and puts 0.5 s back.
    EXPECT_FLOAT_EQ(provider.rewardedDelay(), 0.5f);
}

TEST_F(HuaweiProviderTest, ShowVideoWithNothingLoadedFailsDuringTheCallAndAFailedShowLoadsAgain) {
    provider.Initialize(false);
    provider.ShowVideo("reward_x3");
    // The failure names the configured ad unit, not the placement given to ShowVideo, and it is
    // raised before the call returns.
    EXPECT_EQ(fails, std::vector<std::string>{"hw-r"});
    Seconds(2);
    ASSERT_TRUE(plugin().rewardedLoaded);
    // A show that the plugin accepts and then fails must report the failure and start one new
    // load. Without that load the last ShowVideo would have nothing to show and successes would
    // stay at 0.
    plugin().failNextShow = true;
    const int loads = plugin().loadRewardedCalls;
    provider.ShowVideo("reward_x3");
    Seconds(1);
    EXPECT_EQ(fails.size(), 2u);
    Seconds(1);
    EXPECT_EQ(plugin().loadRewardedCalls, loads + 1);
    Seconds(1.5f);
    provider.ShowVideo("reward_x3");
    Seconds(3);
    EXPECT_EQ(successes, 1);
}

// Asking for an interstitial that is not loaded starts its load instead of reporting a failure.
TEST_F(HuaweiProviderTest, InterstitialShowLoadsUnlessLoadingAndNothingIsRaised) {
    provider.Initialize(false);
    int displays = 0;
    provider.InterstitialDisplayEvent.Add([&](std::string) { ++displays; });
    provider.ShowAdWithLocation("title");
    EXPECT_EQ(plugin().loadInterstitialCalls, 1);
    provider.ShowAdWithLocation("title");  // still loading
    EXPECT_EQ(plugin().loadInterstitialCalls, 1);
    Seconds(1.1f);
    provider.ShowAdWithLocation("title");
    // Three requests give one show: the two early ones are not kept and replayed when the load
    // completes. The plugin is called at once, but the display event waits for the next frame.
    EXPECT_EQ(plugin().showInterstitialCalls, 1);
    EXPECT_EQ(displays, 0);
    Frame();
    EXPECT_EQ(displays, 1);
}

// HideBanner comes while the load that ShowBanner started is still running, so the provider has to
// remember the hide and apply it when the banner arrives. The second ShowBanner finds the banner
// loaded and shows it within a frame.
TEST_F(HuaweiProviderTest, ALateBannerAfterHideStaysHidden) {
    provider.Initialize(false);
    provider.ShowBanner();  // not loaded: loads
    provider.HideBanner();
    Seconds(1.5f);
    EXPECT_FALSE(plugin().bannerShown);
    provider.ShowBanner();
    Frame();
    EXPECT_TRUE(plugin().bannerShown);
}

TEST_F(HuaweiProviderTest, WithoutThePluginTheProviderIsNeverReadyAndNothingThrows) {
    bridge->RemoveClass(contract::kHuaweiAdsClass);
    engine::LogCapture log;
    provider.Initialize(true);
    EXPECT_FALSE(provider.IsVideoAvailable("x"));
    EXPECT_FALSE(provider.IsInterstitialReady("x"));
    provider.ShowVideo("x");
    EXPECT_EQ(fails.size(), 1u);
    // Long enough for the video load due half a second after Initialize to come up with the plugin
    // gone.
    Seconds(2);
    EXPECT_TRUE(log.Contains("Huawei ads plugin is not available"));
    EXPECT_FALSE(log.Contains("hw-r"));
}

TEST_F(HuaweiProviderTest, CallbacksReachTheProviderThroughTheProxyUntilItIsDestroyed) {
    provider.Initialize(false);
    int displays = 0;
    // The message below carries empty text, so the unit handed to this handler comes from the
    // provider's own configuration.
    provider.VideoDisplayEvent.Add([&](std::string unit) {
        ++displays;
        EXPECT_EQ(unit, "hw-r");
    });
    engine::LogCapture log;
    SendMessageNow(contract::kHuaweiProxyName, "OnVideoOpened", "");
    EXPECT_EQ(displays, 1);
    EXPECT_TRUE(log.Contains("HuaweiAdsComponent::OnVideoOpened"));
    // Destroyed immediately, not at the end of the frame, so the next message already finds no
    // receiver and displays stays at 1.
    engine::Object::DestroyImmediate(provider.proxy()->gameObject());
    SendMessageNow(contract::kHuaweiProxyName, "OnVideoOpened", "");
    EXPECT_EQ(displays, 1);
}

}  // namespace
}  // namespace qxsdk::testing
