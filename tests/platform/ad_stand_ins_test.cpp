// The outside ad services as the SDK meets them: the simulated mediation network, the
// framework's cross-promotion and consent services. None answers inside the call.
#include <gtest/gtest.h>

#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/core/core.h"
#include "platform/mediation/ad_network.h"
#include "platform/vantrel/consent_service.h"
#include "platform/vantrel/core.h"
#include "platform/vantrel/cross_promo_service.h"

namespace platform {
namespace {

using mediation::AdNetwork;
using Vantrel::CrossPromo::AdScript;
using Vantrel::CrossPromo::AdUnit;
using Vantrel::CrossPromo::CrossPromoService;

// Runs each test with a fresh engine and clean framework state. Time passes just when a test calls
// Seconds or drives the engine itself, which is how the tests tell an answer given inside a call
// from one given in a later frame.
class AdStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The framework's state is static and would carry over from one test to the next, so it is
        // reset both before and after each test.
        Vantrel::Core::ResetForTests();
        // Consent answers are written through PlayerPrefs. An in-memory store keeps them from
        // reaching other tests or the disk.
        engine::PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
    }
    void TearDown() override { Vantrel::Core::ResetForTests(); }
    // Turns seconds into 0.05 s frames, rounded to the nearest whole frame: 2 s gives 40 and 6 s
    // gives 120. Without the added 0.5, a quotient just under a whole number would lose a frame.
    void Seconds(float s) { engine.Run(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }
    engine::Engine engine;
};

TEST_F(AdStandInTest, TheNetworkAnswersInLaterFramesInTheShowOrder) {
    AdNetwork* n = AdNetwork::Current();
    std::vector<std::string> order;
    n->OnSdkInitialized.Add([&] { order.push_back("init"); });
    n->OnRewardedLoaded.Add([&](std::string) { order.push_back("loaded"); });
    n->OnRewardedDisplayed.Add([&](std::string) { order.push_back("displayed"); });
    n->OnRewardedRevenuePaid.Add(
        [&](std::string, mediation::AdInfo) { order.push_back("revenue"); });
    n->OnRewardedClicked.Add([&](std::string) { order.push_back("clicked"); });
    n->OnRewardedReceivedReward.Add(
        [&](std::string, std::string, int) { order.push_back("reward"); });
    n->OnRewardedHidden.Add([&](std::string) { order.push_back("hidden"); });
    // Adds the click to the sequence; it is expected between the revenue and the reward.
    n->knobs.clickAd = true;
    n->InitializeSdk();
    // Initialization must not raise its event inside the call; "init" may arrive only once frames
    // run.
    EXPECT_TRUE(order.empty());
    Seconds(0.5f);
    n->LoadRewardedAd("r");
    EXPECT_FALSE(n->IsRewardedAdReady("r"));
    Seconds(2);
    ASSERT_TRUE(n->IsRewardedAdReady("r"));
    n->ShowRewardedAd("r", "reward_x3");
    EXPECT_FALSE(n->IsRewardedAdReady("r"));  // a shown ad is consumed
    // The last entry is still "loaded", so ShowRewardedAd raised nothing before returning.
    EXPECT_EQ(order.back(), "loaded");
    Seconds(6);
    const std::vector<std::string> expected{"init",    "loaded", "displayed", "revenue",
                                            "clicked", "reward", "hidden"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(n->placements(), std::vector<std::string>{"reward_x3"});

    // Scripts a failure for the next display. The load before it still has to succeed.
    n->knobs.rewardedDisplayFails = {true};
    int failed = 0;
    n->OnRewardedDisplayFailed.Add([&](std::string, int) { ++failed; });
    n->LoadRewardedAd("r");
    Seconds(2);
    // Drops the "loaded" entry of the second load, so that whatever is in the list afterwards came
    // from the failed show.
    order.clear();
    n->ShowRewardedAd("r", "x");
    Seconds(6);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(order.empty());  // a display failure replaces the whole sequence
}

TEST_F(AdStandInTest, CrossPromotionAdsShowLaterAndAreInertOnceDestroyed) {
    CrossPromoService service;
    // With nothing queued and nothing made available there is no ad to hand out.
    EXPECT_EQ(service.GetAd(AdUnit::Rewarded), nullptr);
    // Each GetAd takes one script in the order queued, so the three calls to run below must keep
    // this order.
    service.Queue(AdUnit::Rewarded, AdScript{AdScript::End::WatchToEnd, 1});
    service.Queue(AdUnit::Rewarded, AdScript{AdScript::End::CloseEarly, 2, 0.5f});
    service.Queue(AdUnit::Rewarded, AdScript{AdScript::End::ShowFailed});
    struct Outcome {
        int shown = 0, hidden = 0, failed = 0;
    };
    // Takes the next ad, shows it and lets 3 s pass. The handlers hold the outcome by reference,
    // so it must outlive the ad's events. The ad is returned because the reward is asked for after
    // it has closed.
    auto run = [&](Outcome& o) {
        // GetAd answers the general ad type; the cast gives the rewarded type that GrantReward is
        // called on.
        auto ad = std::dynamic_pointer_cast<Vantrel::CrossPromo::Rewarded>(
            service.GetAd(AdUnit::Rewarded));
        EXPECT_NE(ad, nullptr);
        ad->Shown.Add([&] { ++o.shown; });
        ad->Hidden.Add([&] { ++o.hidden; });
        ad->ShowFailed.Add([&] { ++o.failed; });
        ad->Show();
        EXPECT_EQ(o.shown + o.failed, 0);
        Seconds(3);
        return ad;
    };
    Outcome watched, early, broken;
    EXPECT_TRUE(run(watched)->GrantReward());
    EXPECT_FALSE(run(early)->GrantReward());
    run(broken);
    EXPECT_EQ(watched.shown + watched.hidden, 2);
    EXPECT_EQ(early.shown + early.hidden, 2);
    EXPECT_EQ(broken.shown + broken.hidden, 0);
    EXPECT_EQ(broken.failed, 1);

    // This ad comes from the availability switch, without a queued script.
    service.SetAvailable(AdUnit::Interstitial, true);
    auto ad = service.GetAd(AdUnit::Interstitial);
    int events = 0;
    ad->Shown.Add([&] { ++events; });
    ad->Show();
    // Destroyed before a frame has run, so the pending Shown event must be dropped and not
    // delivered late.
    ad->Destroy();
    Seconds(3);
    EXPECT_EQ(events, 0);
}

TEST_F(AdStandInTest, ConsentPromptsCompleteAfterTheScriptedAnswer) {
    using namespace Vantrel::Privacy;
    ConsentService consent;
    std::vector<ConsentType> changed;
    consent.ConsentStatusChanged.Add([&](ConsentType t, ConsentStatus) { changed.push_back(t); });
    // The delay counts frames: the task is still open after two and done at the third.
    consent.SetScript(
        ConsentService::Script{3, [](ConsentType) { return ConsentStatus::Granted; }});
    auto task = consent.AskForConsentAsync(ConsentType::PrivacyPolicy | ConsentType::Analytics);
    EXPECT_FALSE(task->done());
    engine.Run(2, 0.05f);
    EXPECT_FALSE(task->done());
    engine.Step(0.05f);
    ASSERT_TRUE(task->done());
    EXPECT_EQ(consent.GetConsentStatus(ConsentType::Analytics), ConsentStatus::Granted);
    // One request for two combined types reports a change for each type separately, in this order.
    EXPECT_EQ(changed,
              (std::vector<ConsentType>{ConsentType::PrivacyPolicy, ConsentType::Analytics}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vantrel.Privacy.Consent_2"), 1);
    // A type that was not part of the request keeps its Unknown status.
    EXPECT_EQ(consent.GetConsentStatus(ConsentType::AdvertisingIdentifier), ConsentStatus::Unknown);
}

TEST_F(AdStandInTest, TheFrameworkHandsOutWhatItHasAndAnnouncesItsStartOnce) {
    EXPECT_EQ(Vantrel::Core::GetService<CrossPromoService>(), nullptr);
    int raised = 0;
    // The flag has to be set before the event is raised, since a handler may ask for it at once.
    Vantrel::Core::InitializationSucceeded().Add([&] {
        ++raised;
        EXPECT_TRUE(Vantrel::Core::IsInitialized());
    });
    Vantrel::Core::Initialize();
    Vantrel::Core::Initialize();
    EXPECT_EQ(raised, 1);
    EXPECT_NE(Vantrel::Core::GetService<CrossPromoService>(), nullptr);
    EXPECT_NE(Vantrel::Core::GetService<Vantrel::Privacy::IConsentService>(), nullptr);
    // Pins the numeric values of the enums. All is 31 = 1 + 2 + 4 + 8 + 16, five flags, and
    // AdvertisingIdentifier is the bit 8.
    struct Enum {
        int value, expected;
    };
    for (Enum e : {Enum{int(Vantrel::Privacy::ConsentType::All), 31},
                   Enum{int(Vantrel::Privacy::ConsentType::AdvertisingIdentifier), 8},
                   Enum{int(Vantrel::Privacy::ConsentStatus::Denied), 2},
                   Enum{int(AdUnit::Rewarded), 3}, Enum{int(AdUnit::Banner), 1}}) {
        EXPECT_EQ(e.value, e.expected);
    }
}

}  // namespace
}  // namespace platform
