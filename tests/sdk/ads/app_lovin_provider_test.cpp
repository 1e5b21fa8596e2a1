// The default ads provider over the simulated network: start-up order, readiness before the
// network is up, rewarded outcomes and their timing, load retries on the real clock, revenue.
#include "sdk/ads/app_lovin_provider.h"

#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using platform::mediation::LoadOutcome;

// Keeps what the three rewarded-video events bring: the placement for a failure, the clock time
// for a success, a count for a cancel. The handlers are added in SetUp, before a test calls
// Initialize, so early events are recorded too.
class ProviderTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        QXSDK::StartQXSDK();  // the local configuration, without the ads start
        provider = engine::GameObject::Create("AppLovinProvider")->AddComponent<AppLovinProvider>();
        provider->VideoFailEvent.Add([this](std::string p) { fails.push_back(p); });
        provider->VideoSuccessEvent.Add([this] { successAt.push_back(Now()); });
        provider->VideoCaneceledEvent.Add([this] { ++cancels; });
    }
    static float Now() { return engine::Time::realtimeSinceStartup(); }
    AppLovinProvider* provider = nullptr;
    std::vector<std::string> fails;
    std::vector<float> successAt;
    int cancels = 0;
};

// Two shows are refused but fails gets a single entry, because the refused interstitial raises no
// VideoFailEvent. The entry must be missing straight after the calls and present one frame later.
TEST_F(ProviderTest, NothingIsReadyBeforeTheNetworkIsUpAndAShowFailsAtTheFrameEnd) {
    auto& attribution = static_cast<RecordedAttribution&>(SdkServices::Attribution());
    // Set before Initialize, which passes the device id on to the network as its user id.
    attribution.deviceId = "install-1";
    provider->SetConsent(true);
    provider->Initialize(true);
    EXPECT_EQ(network->userId(), "install-1");
    EXPECT_TRUE(network->SdkKeyIs("sim-sdk-key"));
    EXPECT_FALSE(provider->IsInterstitialReady("title"));
    EXPECT_FALSE(provider->IsVideoAvailable("reward_x3"));
    provider->ShowAdWithLocation("title");
    provider->ShowVideo("reward_x3");
    EXPECT_TRUE(fails.empty());  // never inside the call
    Frame();
    EXPECT_EQ(fails, std::vector<std::string>{"reward_x3"});
    EXPECT_FALSE(provider->IsVideoShowed());
    EXPECT_EQ(network->showCount("sim-interstitial-1"), 0);
}

TEST_F(ProviderTest, ARewardPaysHalfASecondAfterTheAdClosesAndTheNextLoadStartsAtOnce) {
    provider->Initialize(true);
    Seconds(2.5f);
    ASSERT_TRUE(provider->IsVideoAvailable("reward_x3"));
    // Taken before the show, so loads + 1 below stands for the one load started between this show
    // and the payout.
    const int loads = network->loadCount("sim-rewarded-1");
    provider->ShowVideo("reward_x3");
    EXPECT_TRUE(provider->IsVideoShowed());
    float hiddenAt = -1;
    network->OnRewardedHidden.Add([&](std::string) { hiddenAt = Now(); });
    // The 20 s bound ends the loop if no reward comes. hiddenAt starts at -1, so the assertion
    // after the loop also catches an ad that never closed.
    while (successAt.empty() && Now() < 20)
        Frame();
    ASSERT_GT(hiddenAt, 0);
    EXPECT_EQ(network->loadCount("sim-rewarded-1"), loads + 1);
    ASSERT_EQ(successAt.size(), 1u);
    // An ad hidden at 6.0 s pays at about 6.5 s. Handlers run inside frames, so the moment may be
    // off by a step.
    EXPECT_NEAR(successAt[0] - hiddenAt, 0.5f, kStep + 1e-3f);

    // From here the simulated user closes the ad early, which raises a cancel and leaves successAt
    // with its single entry. The 2 s wait gives the reload time to fill before the second show.
    network->knobs.user = platform::mediation::NetworkKnobs::User::CloseAt;
    Seconds(2);
    provider->ShowVideo("reward_x3");
    Seconds(3);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(successAt.size(), 1u);
}

TEST_F(ProviderTest, FailedLoadsRetryAfterGrowingRealTimeDelays) {
    engine::Time::SetTimeScale(0);  // the retries run on the real clock
    network->knobs.interstitialLoads = {LoadOutcome::NoFill, LoadOutcome::Error,
                                        LoadOutcome::NoFill, LoadOutcome::Fill};
    std::vector<float> failedAt, requestedAt;
    provider->InterstitialCachedFailEvent.Add([&] { failedAt.push_back(Now()); });
    provider->GetInterstitialRequestEvent.Add([&] { requestedAt.push_back(Now()); });
    provider->Initialize(true);
    Seconds(20);
    ASSERT_EQ(failedAt.size(), 3u);
    ASSERT_EQ(requestedAt.size(), 4u);
    // These are 2 to the power 0.5, 1 and 1.5, so a wait is about 1.414 times the one before it.
    // Together they take 6.24 s of the 20 s. requestedAt[i + 1] is the retry that follows
    // failedAt[i], hence one more request than failures.
    const float expected[] = {1.414f, 2.0f, 2.828f};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(requestedAt[i + 1] - failedAt[i], expected[i], kStep + 1e-3f) << i;
    // The fourth load fills, and a fill sets the attempt count back to zero.
    EXPECT_EQ(provider->interstitialRetryAttempt(), 0);
    engine::Time::SetTimeScale(1);
}

TEST_F(ProviderTest, EveryPaidImpressionIsSentAndTrackedUnlessSwitchedOff) {
    provider->Initialize(true);
    Seconds(1);
    auto& impressions = static_cast<RecordedImpressions&>(SdkServices::Impressions());
    network->OnRewardedRevenuePaid.Invoke("u1", {"u1", "netA", "reward_x3", "c9", 0.0123});
    ASSERT_FALSE(Analytics().events.empty());
    const LoggedEvent& e = Analytics().events.back();
    EXPECT_EQ(e.name, "ad_impression");
    // The whole parameter list is compared, so an extra entry fails too. The placement travels as
    // ad_format, and the field holding c9 reaches no parameter.
    const EventParams expected{{"ad_platform", std::string("appLovinMAX")},
                               {"ad_source", std::string("netA")},
                               {"ad_format", std::string("reward_x3")},
                               {"ad_unit_name", std::string("u1")},
                               {"currency", std::string("USD")},
                               {"value", 0.0123}};
    EXPECT_EQ(e.params, expected);
    EXPECT_EQ(impressions.count, 1);
    EXPECT_EQ(impressions.lastMediation, "AppLovinMAX");
    Remote().Deliver({{"QXSDK_DISABLE_SENDING_IMPRESSION_DATA_IS", "true"}});
    network->OnRewardedRevenuePaid.Invoke("u1", {"u1", "netA", "reward_x3", "c9", 0.01});
    EXPECT_EQ(impressions.count, 2);
    // The setting is matched by case: with "true" the impression count still rose to 2, with
    // "TRUE" it stays there. The switch does not cover the analytics event, so three payments
    // still log three events.
    Remote().Deliver({{"QXSDK_DISABLE_SENDING_IMPRESSION_DATA_IS", "TRUE"}});
    network->OnRewardedRevenuePaid.Invoke("u1", {"u1", "netA", "reward_x3", "c9", 0.01});
    EXPECT_EQ(impressions.count, 2);
    EXPECT_EQ(Analytics().events.size(), 3u);
}

// Passing false holds back the interstitial load but not the banner, which is created during
// start-up either way. StartCachingInterstitial then loads within the call, without waiting for a
// frame.
TEST_F(ProviderTest, ManualCachingLoadsNoInterstitialUntilAsked) {
    provider->Initialize(false);
    Seconds(2.5f);
    EXPECT_EQ(network->loadCount("sim-interstitial-1"), 0);
    EXPECT_TRUE(network->bannerCreated());
    EXPECT_EQ(network->bannerPosition(), platform::mediation::BannerPosition::BottomCenter);
    provider->StartCachingInterstitial();
    EXPECT_EQ(network->loadCount("sim-interstitial-1"), 1);
}

}  // namespace
}  // namespace qxsdk::testing
