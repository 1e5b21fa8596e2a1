// The framework's first-run consent prompt: asked once for the privacy policy and analytics
// while both answers are unknown, answered by the scripted player and stored; a second run on
// the same store reads the answers and asks nothing.
#include "sdk/sdk_service_installer.h"
#include "tests/sdk/sdk_services_fixture.h"

namespace qxsdk::testing {
namespace {

using Vantrel::Privacy::ConsentService;
using Vantrel::Privacy::ConsentStatus;
using Vantrel::Privacy::ConsentType;

class FrameworkConsentTest : public SdkServicesTest {
protected:
    static ConsentService* Consent() {
        return dynamic_cast<ConsentService*>(
            Vantrel::Core::GetService<Vantrel::Privacy::IConsentService>());
    }
    static FrameworkOptions Scripted(ConsentStatus answer) {
        FrameworkOptions options;
        options.consentScript = ConsentService::Script{1, [answer](ConsentType) { return answer; }};
        return options;
    }
};

TEST_F(FrameworkConsentTest, TheFirstRunAsksOnceAndASecondRunOnTheSameStoreAsksNothing) {
    SdkServiceInstaller::StartFramework(Scripted(ConsentStatus::Denied));
    ASSERT_NE(Consent(), nullptr);
    EXPECT_TRUE(Vantrel::Core::IsInitialized());
    EXPECT_EQ(Consent()->prompts(),
              std::vector<ConsentType>{ConsentType::PrivacyPolicy | ConsentType::Analytics});
    EXPECT_EQ(Consent()->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Unknown);
    Frame();
    EXPECT_FALSE(Consent()->promptOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vantrel.Privacy.Consent_1"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vantrel.Privacy.Consent_2"), 2);

    // The next run: a fresh SDK and framework over the same store.
    ResetStatics();
    SdkServiceInstaller::ResetForTests();
    SdkServiceInstaller::StartFramework(Scripted(ConsentStatus::Granted));
    ASSERT_NE(Consent(), nullptr);
    EXPECT_TRUE(Consent()->prompts().empty());
    Frame();
    EXPECT_EQ(Consent()->GetConsentStatus(ConsentType::PrivacyPolicy), ConsentStatus::Denied);
    EXPECT_EQ(Consent()->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Denied);
}

TEST_F(FrameworkConsentTest, OneUnknownAnswerAsksAgainAndTheOptionOffAsksNothing) {
    struct Case {
        const char* name;
        bool ask;
        size_t prompts;
    };
    for (Case c : {Case{"asked", true, 1}, Case{"off", false, 0}}) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        SdkServiceInstaller::ResetForTests();
        engine::PlayerPrefs::SetInt("Vantrel.Privacy.Consent_1", 1);
        engine::PlayerPrefs::DeleteKey("Vantrel.Privacy.Consent_2");
        FrameworkOptions options;
        options.askForConsent = c.ask;
        SdkServiceInstaller::StartFramework(options);
        ASSERT_NE(Consent(), nullptr);
        EXPECT_EQ(Consent()->prompts().size(), c.prompts);
        Frame();
        EXPECT_EQ(Consent()->promptOpen(), c.ask);  // nobody answers without a script
        EXPECT_EQ(Consent()->GetConsentStatus(ConsentType::Analytics), ConsentStatus::Unknown);
    }
}

}  // namespace
}  // namespace qxsdk::testing
