// The framework's first-run consent prompt: asked once for the privacy policy and analytics
// while an answer is unknown, answered by the scripted player and stored; with both answers
// stored, or with the prompt switched off, nothing is asked.
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::Privacy::ConsentService;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;

constexpr const char* kPrivacyKey = "Vantrel.Privacy.Consent_1";
constexpr const char* kAnalyticsKey = "Vantrel.Privacy.Consent_2";

ConsentService* Consent() {
    return dynamic_cast<ConsentService*>(
        Vantrel::Core::GetService<Vantrel::Privacy::IConsentService>());
}

class FrameworkConsentTest : public SdkServicesTest {};

TEST_F(FrameworkConsentTest, TheFirstRunAsksOnceForBothAndStoresTheScriptedAnswer) {
    FrameworkOptions options;
    options.consentScript =
        ConsentService::Script{1, [](ConsentType) { return ConsentStatus::Denied; }};
    SdkServiceInstaller::StartFramework(options);
    ASSERT_NE(Consent(), nullptr);
    EXPECT_TRUE(Vantrel::Core::IsInitialized());
    EXPECT_EQ(Consent()->prompts(),
              std::vector<ConsentType>{ConsentType::PrivacyPolicy | ConsentType::Analytics});
    EXPECT_EQ(Consent()->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Unknown);
    Frame();
    EXPECT_FALSE(Consent()->promptOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kPrivacyKey), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kAnalyticsKey), 2);
}

struct StoredCase {
    const char* name;
    int privacy;  // the stored statuses, 0 for none
    int analytics;
    bool ask;
    size_t prompts;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameworkStoredConsentTest : public SdkServicesTest,
                                   public ::testing::WithParamInterface<StoredCase> {};

TEST_P(FrameworkStoredConsentTest, AsksOnlyWhileAnAnswerIsUnknown) {
    const StoredCase& c = GetParam();
    if (c.privacy) engine::PlayerPrefs::SetInt(kPrivacyKey, c.privacy);
    if (c.analytics) engine::PlayerPrefs::SetInt(kAnalyticsKey, c.analytics);
    FrameworkOptions options;
    options.askForConsent = c.ask;
    SdkServiceInstaller::StartFramework(options);
    ASSERT_NE(Consent(), nullptr);
    EXPECT_EQ(Consent()->prompts().size(), c.prompts);
    Frame();
    EXPECT_EQ(Consent()->promptOpen(), c.prompts > 0);  // nobody answers without a script
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameworkStoredConsentTest,
                         ::testing::Values(StoredCase{"BothStored", 1, 2, true, 0},
                                           StoredCase{"AnalyticsUnknown", 1, 0, true, 1},
                                           StoredCase{"PrivacyUnknown", 0, 1, true, 1},
                                           StoredCase{"PromptOff", 0, 0, false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qxsdk::testing
