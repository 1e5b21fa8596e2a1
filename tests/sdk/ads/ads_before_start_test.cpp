// Cross-promotion ads shown before the ads provider starts (the first run's deep-link wait is
// still running): their outcomes reach the bridge as the game uses it, so the player is paid,
// the sound comes back, interstitials are allowed again and the banner returns once the ads
// start; afterwards each outcome is delivered once.
#include "library/sound/sound_manager.h"
#include "library/sound/sound_manager_builder.h"
#include "sdk/ads/banner_mechanism.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::CrossPromo::AdScript;
using Vantrel::CrossPromo::AdUnit;
using Vantrel::Privacy::ConsentService;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;

class AdsBeforeStartTest : public SdkServicesTest {
protected:
    void SetUp() override {
        SetUpWithoutServices();
        engine::PlayerPrefs::SetFloat(tarnwick::SoundManager::kVolumeLoopKey, 0.3f);
        engine::PlayerPrefs::SetFloat(tarnwick::SoundManager::kVolumeOneShotKey, 0.4f);
        tarnwick::BuildSoundManager(*engine::GameObject::Create("Library"));
        // The first run waits ten seconds for a deep link before the ads provider starts.
        auto config = ShippedConfiguration();
        config["wait_for_deeplink"] = "TRUE";
        config["deeplink_wait_time"] = "10";
        SetConfiguration(config);
        WriteRemoteConfigFile(R"({"KromaRewardedInterval":"0","KromaInterstitialInterval":"0"})");
        // As the game scene builds it: the bridge, then the framework; the player grants consent.
        AddBridge();
        FrameworkOptions options;
        options.consentScript =
            ConsentService::Script{1, [](ConsentType) { return ConsentStatus::Granted; }};
        SdkServiceInstaller::StartFramework(options);
        auto* cross = Vantrel::Core::GetService<Vantrel::CrossPromo::CrossPromoService>();
        cross->SetAvailable(AdUnit::Rewarded, true, AdScript{AdScript::End::WatchToEnd, 2});
        cross->SetAvailable(AdUnit::Interstitial, true, AdScript{AdScript::End::WatchToEnd, 1});
        Seconds(2);  // consent answered, remote configuration fetched, the wait running
        ASSERT_FALSE(QXSDK::InitializationComplete());
        ASSERT_EQ(QXSDK::GetParameter("KromaRewardedInterval"), "0");
        tarnwick::SoundManager::SetVolumeLoop(0.2f);
    }
    float LoopVolume() const {
        return tarnwick::SoundManager::audioSourceSet()->LoopList[0]->volume();
    }
    int Tracked(const char* adType) const {
        int n = 0;
        for (const auto& e : Events("ad"))
            n += e["params"].value("ad_type", "") == adType ? 1 : 0;
        return n;
    }
    int successes = 0, cancels = 0;
};

TEST_F(AdsBeforeStartTest, ACrossPromotionRewardPaysAndTheBannerStillComesWithTheAds) {
    int facadeSuccesses = 0;
    QXSDK::VideoSuccessEvent.Add([&] { ++facadeSuccesses; });
    ASSERT_TRUE(QXSDKManager::IsRewardedReady("reward_x3"));
    QXSDKManager::ShowRewarded(
        "reward_x3", [this] { ++successes; }, [this] { ++cancels; });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(LoopVolume(), 0);  // silenced while the video plays
    Seconds(2.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(QXSDKManager::rewardedPending());
    EXPECT_TRUE(QXSDKManager::CanShowInterstitial(0, 3));  // the first-show count
    EXPECT_FLOAT_EQ(LoopVolume(), 0.3f);
    EXPECT_FALSE(BannerMechanism::Instance()->fullScreenShowing());
    EXPECT_EQ(Tracked("rewarded"), 1);

    // A cross-promotion interstitial's close gives the sound back as well.
    QXSDKManager::ShowInterstitial("title");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(LoopVolume(), 0);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(LoopVolume(), 0.3f);
    EXPECT_FALSE(BannerMechanism::Instance()->fullScreenShowing());
    EXPECT_EQ(Tracked("interstitial"), 1);

    // The wait ends: the ads start and the bridge's banner appears.
    Seconds(9);
    ASSERT_TRUE(QXSDK::InitializationComplete());
    EXPECT_TRUE(network->bannerVisible());

    // Once the provider is wired, one outcome per ad, tracked once.
    ASSERT_TRUE(QXSDKManager::IsRewardedReady("reward_x3"));
    QXSDKManager::ShowRewarded(
        "reward_x3", [this] { ++successes; }, [this] { ++cancels; });
    Seconds(7);
    EXPECT_EQ(network->showCount("sim-rewarded-1"), 1);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(facadeSuccesses, 2);
    EXPECT_EQ(Tracked("rewarded"), 2);
    EXPECT_TRUE(network->bannerVisible());
}

}  // namespace
}  // namespace qxsdk::testing
