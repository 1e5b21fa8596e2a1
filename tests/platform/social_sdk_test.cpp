// The simulated social SDK: its initialisation answers in a later frame, never inside the
// call; scripted failures come back as values and run out; a silent SDK never answers.
#include "platform/social/social_sdk.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace platform::social {
namespace {

class SocialSdkTest : public ::testing::Test {
protected:
    // Adds half a frame before cutting to an integer, so that a quotient just below a whole number
    // does not lose a frame: 0.4 s gives 8 frames and 0.2 s gives 4.
    void Seconds(float s) { engine.Run(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }
    engine::Engine engine;
    // Declared after the engine because the SDK belongs to the engine that exists when Current is
    // called.
    SocialSdk* sdk = SocialSdk::Current();
};

TEST_F(SocialSdkTest, InitialisationCompletesInALaterFrameAfterItsDelay) {
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(SocialSdk::Current(), sdk);  // one per engine
    // The delay falls between the two waits: 8 frames reach 0.4 s, and 4 more reach 0.6 s.
    sdk->initDelay = 0.5f;
    int completions = 0;
    EXPECT_TRUE(sdk->Init("app-1",
                          [&] {
                              // The SDK already counts as initialised when the callback runs, so a
                              // caller may use it from there.
                              EXPECT_TRUE(sdk->IsInitialized());
                              ++completions;
                          })
                    .ok);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_EQ(completions, 0);
    Seconds(0.4f);
    EXPECT_EQ(completions, 0);
    Seconds(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sdk->AppIdIs("app-1"));
    EXPECT_FALSE(sdk->AppIdIs("app-2"));

    EXPECT_TRUE(sdk->SetDataProcessingOptions({}).ok);
    // An empty list that was set differs from options never set, which read as nullopt in the next
    // test.
    EXPECT_EQ(sdk->dataProcessingOptions(), std::vector<std::string>{});
    EXPECT_TRUE(sdk->SetAdvertiserTrackingEnabled(false).ok);
    EXPECT_EQ(sdk->advertiserTracking(), false);
    EXPECT_EQ(sdk->calls(),
              (std::vector<std::string>{SocialSdk::kInit, SocialSdk::kSetDataProcessingOptions,
                                        SocialSdk::kSetAdvertiserTrackingEnabled}));
}

TEST_F(SocialSdkTest, ScriptedFailuresAreValuesThatRunOutAndSilenceNeverAnswers) {
    // With a count of 1 the failure applies to one call. The one scripted without a count lasts
    // until it is cleared.
    sdk->ScriptFailure(SocialSdk::kInit, "no app id", 1);
    sdk->ScriptFailure(SocialSdk::kSetDataProcessingOptions, "denied");
    int completions = 0;
    const SocialResult failed = sdk->Init("app-1", [&] { ++completions; });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "no app id");
    // A failed call is not counted and its callback is dropped, as the wait below shows.
    EXPECT_EQ(sdk->initCalls(), 0);
    Seconds(1);
    EXPECT_EQ(completions, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(sdk->SetDataProcessingOptions({}).ok);
    EXPECT_FALSE(sdk->dataProcessingOptions().has_value());
    sdk->ClearScriptedFailures();
    EXPECT_TRUE(sdk->SetDataProcessingOptions({}).ok);

    // Init still reports success here, so callers that need an answer must have their own timeout.
    sdk->answerInit = false;
    EXPECT_TRUE(sdk->Init("app-1", [&] { ++completions; }).ok);
    Seconds(5);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sdk->IsInitialized());
}

}  // namespace
}  // namespace platform::social
