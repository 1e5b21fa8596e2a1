// The facade's social steps: the social SDK started once with the local app id, its
// completion raising FbInitComplete and updating the consents again, the data-processing
// options cleared once after the privacy answer, the advertiser-tracking flag following the
// advertising-identifier answer, and a failing social SDK logged without stopping the start.
#include "platform/social/social_sdk.h"
#include "tests/sdk/sdk_fixture.h"

namespace qxsdk::testing {
namespace {

using platform::social::SocialSdk;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;

// A test here scripts any failures first, then calls StartFramework for the consents and AddBridge
// for the facade, and lets frames run. SetUp has by then put the social app id in the
// configuration and hooked the counter to FbInitComplete, so an early completion would be counted
// too.
class SocialStartTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        auto config = ShippedConfiguration();
        config["Facebook_appId"] = "sim-social-app";
        SetConfiguration(config);
        social = SocialSdk::Current();
        QXSDK::FbInitComplete.Add([this] { ++fbInits; });
    }
    // Counts by call name, failed calls included: the failing-start test expects 1 for kInit
    // although that call was refused.
    int Calls(const char* name) const {
        return static_cast<int>(std::count(social->calls().begin(), social->calls().end(), name));
    }

    // Borrowed from SocialSdk::Current() in SetUp; the fixture does not delete it.
    SocialSdk* social = nullptr;
    int fbInits = 0;
};

TEST_F(SocialStartTest, TheSocialSdkStartsOnceAndItsCompletionUpdatesTheConsents) {
    StartFramework(ConsentStatus::Unknown, ConsentStatus::Unknown);
    AddBridge();
    Frame();
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_TRUE(social->AppIdIs("sim-social-app"));
    EXPECT_TRUE(QXSDK::Live()->socialStartBegun());
    // Taken before the next consent change so that the later +2 covers two updates: one from the
    // Profiling answer, one from the completion.
    const int noTabletBefore = AdAnalytics().Count("no_tablet");
    consentService->SetConsentStatus(ConsentType::Profiling, ConsentStatus::Granted);
    EXPECT_EQ(social->initCalls(), 1);  // asked once, however often the consents change
    EXPECT_EQ(fbInits, 0);
    Seconds(0.5f);
    EXPECT_EQ(fbInits, 1);
    // The completion ran the consent update again.
    EXPECT_EQ(AdAnalytics().Count("no_tablet"), noTabletBefore + 2);
    EXPECT_EQ(social->initCalls(), 1);
    // Nothing answered yet: options and the tracking flag untouched.
    EXPECT_EQ(social->dataProcessingCalls(), 0);
    // The flag is optional, so "not told yet" stays distinct from a denied answer, which gives
    // false.
    EXPECT_FALSE(social->advertiserTracking().has_value());

    consentService->SetConsentStatus(ConsentType::PrivacyPolicy, ConsentStatus::Granted);
    // An empty list is also what an untouched SDK could show, so the call count at the end of the
    // test is what proves that the clearing really happened.
    EXPECT_EQ(social->dataProcessingOptions(), std::vector<std::string>{});
    EXPECT_TRUE(QXSDK::Live()->privacyApplied());
    // Unlike the options, the tracking flag is sent again when the answer changes: Granted gives
    // true, then Denied turns it to false.
    const std::pair<ConsentStatus, std::optional<bool>> tracking[] = {
        {ConsentStatus::Granted, true}, {ConsentStatus::Denied, false}};
    for (const auto& [status, flag] : tracking) {
        consentService->SetConsentStatus(ConsentType::AdvertisingIdentifier, status);
        EXPECT_EQ(social->advertiserTracking(), flag);
    }
    consentService->SetConsentStatus(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_EQ(social->dataProcessingCalls(), 1);  // cleared once per run
}

TEST_F(SocialStartTest, APrivacyAnswerBeforeTheSocialSdkIsReadyIsAppliedAtItsCompletion) {
    StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
    consentService->SetConsentStatus(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    AddBridge();
    Frame();
    // One frame is enough to request the start but not to complete it, so the answers given
    // earlier are still waiting here.
    EXPECT_EQ(social->dataProcessingCalls(), 0);
    Seconds(0.5f);
    EXPECT_EQ(fbInits, 1);
    EXPECT_EQ(social->dataProcessingCalls(), 1);
    EXPECT_EQ(social->advertiserTracking(), true);
}

TEST_F(SocialStartTest, AFailingSocialSdkIsLoggedAndTheStartGoesOn) {
    // Scripted before the bridge is added, because the facade asks for the start within its first
    // frames and would otherwise succeed.
    social->ScriptFailure(SocialSdk::kInit, "social app id refused");
    engine::LogCapture log;
    int starts = 0;
    QXSDK::InitializationStartEvent.Add([&] { ++starts; });
    StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
    AddBridge();
    Seconds(1);
    EXPECT_TRUE(log.Contains("Social SDK initialisation failed: social app id refused"));
    EXPECT_EQ(starts, 1);  // the ads started all the same
    EXPECT_EQ(fbInits, 0);
    EXPECT_GE(AdAnalytics().Count("no_tablet"), 1);
    // A further consent update would ask a second time if a refused start cleared the mark that it
    // had begun.
    consentService->SetConsentStatus(ConsentType::Profiling, ConsentStatus::Granted);
    EXPECT_EQ(Calls(SocialSdk::kInit), 1);  // not asked again
    // The app id must not reach any log entry, not even next to the error text of the refused
    // start.
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("sim-social-app"), std::string::npos) << e.message;
}

TEST_F(SocialStartTest, AFailedClearIsTriedAgainAndAFailedFlagStopsNothing) {
    // The last argument limits the failure to one call, so the next attempt gets through.
    social->ScriptFailure(SocialSdk::kSetDataProcessingOptions, "not allowed", 1);
    social->ScriptFailure(SocialSdk::kSetAdvertiserTrackingEnabled, "not allowed", 1);
    engine::LogCapture log;
    StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
    consentService->SetConsentStatus(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);
    AddBridge();
    Seconds(0.5f);
    EXPECT_EQ(fbInits, 1);
    EXPECT_TRUE(log.Contains("Social SDK data processing options failed: not allowed"));
    EXPECT_TRUE(log.Contains("Social SDK advertiser tracking failed: not allowed"));
    // A failed clear leaves privacyApplied false. That is what lets the next consent update, here
    // the Profiling answer, try again.
    EXPECT_FALSE(QXSDK::Live()->privacyApplied());
    consentService->SetConsentStatus(ConsentType::Profiling, ConsentStatus::Granted);
    EXPECT_TRUE(QXSDK::Live()->privacyApplied());
    // The refused attempt is not in this count: one failure and one success give 1.
    EXPECT_EQ(social->dataProcessingCalls(), 1);
    EXPECT_EQ(social->advertiserTracking(), false);
}

TEST_F(SocialStartTest, ASilentSocialSdkOrAGoneFacadeRaisesNothing) {
    // The start request is accepted but its completion is held back, so neither FbInitComplete nor
    // an error follows. The ads must start without waiting for it.
    social->answerInit = false;
    int starts = 0;
    QXSDK::InitializationStartEvent.Add([&] { ++starts; });
    StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
    AddBridge();
    Seconds(2);
    EXPECT_EQ(fbInits, 0);
    EXPECT_EQ(starts, 1);
}

TEST_F(SocialStartTest, ACompletionAfterTheFacadeIsGoneRaisesNothing) {
    StartFramework(ConsentStatus::Granted, ConsentStatus::Granted);
    AddBridge();
    Frame();
    ASSERT_EQ(social->initCalls(), 1);
    // The single frame above leaves the request pending, so the facade is destroyed between the
    // request and its completion.
    engine::Object::DestroyImmediate(engine::GameObject::Find("QXSDK"));
    Seconds(1);
    // Shows that the SDK did finish, so the zero below comes from the missing facade and not from
    // a completion that had yet to arrive.
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(fbInits, 0);
}

}  // namespace
}  // namespace qxsdk::testing
