// The bridge's remote pacing whichever comes first: the bridge (the game scene wakes it before
// the framework's start installs the SDK's services) or the framework. Either way the first
// fetch over the plugin stand-in reaches the bridge: its values, their log lines, review mode
// and the interstitial gate follow the remote answer; a replaced service forwards nothing.
#include <string>

#include "engine/core/log.h"
#include "sdk/services/firebase_remote_config.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::Privacy::ConsentService;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;

enum class Order {
    BridgeFirst,     // as the game scene builds it
    FrameworkFirst,  // the framework up before the bridge wakes
};

struct StartOrderCase {
    const char* name;
    Order order;
    const char* answer;  // the data folder's remote answer; none: the packaged defaults
    int time;
    int frequency;
    bool dependency;
    int firstShow;
    bool review;
};

class BridgeStartOrderTest : public SdkServicesTest,
                             public ::testing::WithParamInterface<StartOrderCase> {
protected:
    void SetUp() override { SetUpWithoutServices(); }

    // The bridge and the framework in the case's order; a scripted player grants consent.
    QXSDKManager* Start(Order order) {
        FrameworkOptions options;
        options.consentScript =
            ConsentService::Script{1, [](ConsentType) { return ConsentStatus::Granted; }};
        if (order == Order::BridgeFirst) {
            QXSDKManager* manager = AddBridge();
            SdkServiceInstaller::StartFramework(options);
            return manager;
        }
        SdkServiceInstaller::StartFramework(options);
        return AddBridge();
    }
};

TEST_P(BridgeStartOrderTest, TheFirstFetchSetsTheBridgesPacing) {
    const StartOrderCase& c = GetParam();
    if (c.answer) WriteRemoteConfigFile(c.answer);
    engine::LogCapture log;
    QXSDKManager* manager = Start(c.order);
    ASSERT_NE(manager, nullptr);
    // Before the answer every set-up passes the gate.
    EXPECT_EQ(manager->interstitialTime, 0);
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(0, 0));

    Seconds(3);
    ASSERT_TRUE(FirebaseRemoteConfig::FirebaseConfigReady());
    EXPECT_EQ(manager->interstitialTime, c.time);
    EXPECT_EQ(manager->interstitialFrequency, c.frequency);
    EXPECT_EQ(manager->useTimeWithFrequency, c.dependency);
    EXPECT_EQ(manager->interstitialFirstShow, c.firstShow);
    EXPECT_EQ(QXSDKManager::reviewMode, c.review);
    EXPECT_TRUE(log.Contains("interstitialTime:" + std::to_string(c.time)));
    EXPECT_TRUE(log.Contains("interstitialFirstShow:" + std::to_string(c.firstShow)));

    const float time = static_cast<float>(c.time);
    if (c.review) {
        EXPECT_FALSE(QXSDKManager::CanShowInterstitial(1000, c.firstShow));
        EXPECT_FALSE(QXSDKManager::CanShowInterstitial(1000, -1));
        EXPECT_FALSE(network->bannerVisible());
        return;
    }
    EXPECT_TRUE(network->bannerVisible());
    // No interstitial before the first-show count, however long the play; one at it.
    EXPECT_FALSE(QXSDKManager::CanShowInterstitial(1000, c.firstShow - 1));
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(0, c.firstShow));
    // Time alone: not before the interval has passed.
    EXPECT_FALSE(QXSDKManager::CanShowInterstitial(time - 0.5f, -1));
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(time, -1));
    // After the first show, neither enough time nor enough stages.
    EXPECT_FALSE(QXSDKManager::CanShowInterstitial(time - 1, c.firstShow + c.frequency - 1));
}

// The seam's events outlive every service behind them: after a second Install only the live
// service forwards the component's events, so each reaches a subscriber once.
TEST_F(SdkServicesTest, AReplacedRemoteConfigServiceForwardsNothing) {
    int fetched = 0, failed = 0;
    SdkServices::RemoteConfig().FirebaseRemoteConfigFetchedSuccessfulEvent.Add([&] { ++fetched; });
    SdkServices::RemoteConfig().FirebaseRemoteConfigFetchedFailEvent.Add([&] { ++failed; });
    SdkServiceInstaller::Install();
    FirebaseRemoteConfig::FirebaseRemoteConfigFetchedSuccessfulEvent.Invoke();
    FirebaseRemoteConfig::FirebaseRemoteConfigFetchedFailEvent.Invoke();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(failed, 1);
}

constexpr const char* kTuned =
    R"({"interstitial_ad_time_interval":25,"interstitial_ad_frequency_interval":"4",
        "interstitial_ad_interval_dependency":"and","interstitial_first_show_at_placement":2})";
constexpr const char* kReview = R"({"review_mode":"1.0"})";

INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeStartOrderTest,
    ::testing::Values(
        StartOrderCase{"BridgeFirstPackaged", Order::BridgeFirst, nullptr, 40, 2, false, 3, false},
        StartOrderCase{"FrameworkFirstPackaged", Order::FrameworkFirst, nullptr, 40, 2, false, 3,
                       false},
        StartOrderCase{"BridgeFirstTuned", Order::BridgeFirst, kTuned, 25, 4, true, 2, false},
        StartOrderCase{"FrameworkFirstTuned", Order::FrameworkFirst, kTuned, 25, 4, true, 2, false},
        StartOrderCase{"BridgeFirstReview", Order::BridgeFirst, kReview, 40, 2, false, 3, true}),
    [](const ::testing::TestParamInfo<StartOrderCase>& p) { return p.param.name; });

}  // namespace
}  // namespace qxsdk::testing
