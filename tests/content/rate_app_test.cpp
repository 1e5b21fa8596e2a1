// The rate-app flow as the overlay holds it: stars, submit, the store page for 4 or 5 stars, the
// e-mail question for 3 or fewer with the escaped feedback link, not now and the back key.
#include <gtest/gtest.h>

#include "content/screens/rate_app_builder.h"
#include "engine/app/player_prefs.h"
#include "library/data/access_manager.h"
#include "library/data/publish_manager.h"
#include "library/screens/rate_app_screen.h"
#include "library_root_fixture.h"

namespace content {
namespace {

using tarnwick::AccessManager;
using tarnwick::CommonUI;
using tarnwick::PublishManager;
using tarnwick::RateAppBox;
using tarnwick::RateAppScreen;

// Drives the rate-app flow through the shared CommonUI overlay, mostly by pressing its own
// buttons, and judges each outcome by what is active, which URLs the application state recorded
// and whether the rating was stored. Show opens the screen with an action that counts into notNow,
// so a test can tell a "not now" answer from other ways of closing.
class RateAppTest : public LibraryRootTest {
protected:
    // The base SetUp has to come first, as the overlay instance is read right after it. If the
    // cast yields null, the assertion leaves before box is read through it, and the test body is
    // skipped.
    void SetUp() override {
        LibraryRootTest::SetUp();
        Frames(1);
        screen = dynamic_cast<RateAppScreen*>(CommonUI::Instance()->rateAppScreen.get());
        ASSERT_NE(screen, nullptr);
        box = screen->rateAppBox.get();
    }
    void Show() {
        // The counter is not reset here, so it adds up over several Show calls within one test.
        CommonUI::ShowRateAppScreen([this] { ++notNow; });
        Frames(1);
    }
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const auto& star : box->rateStars)
            lit.push_back(star->rate());
        return lit;
    }
    // This refers to the live list, so a test that compares before and after copies the size
    // first.
    const std::vector<std::string>& Opened() const {
        return engine::Application::state().openedUrls;
    }
    bool Open() const { return screen->gameObject()->activeSelf(); }

    RateAppScreen* screen = nullptr;
    RateAppBox* box = nullptr;
    int notNow = 0;
};

TEST_F(RateAppTest, ShowingStartsWithNoStarAndSubmitDisabledInItsOwnColour) {
    // Read before Show, because showing fades the text to alpha 0.33 and the check is that its red
    // stays as it was.
    const engine::Color ink = box->submitText->color();
    Show();
    EXPECT_TRUE(Open());
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_FALSE(screen->sendEmailBox->activeSelf());
    EXPECT_EQ(Lit(), std::vector<bool>(5, false));
    EXPECT_FALSE(box->submitButton->interactable());
    EXPECT_FLOAT_EQ(box->submitText->color().a, 0.33f);
    EXPECT_EQ(box->submitText->color().r, ink.r);
    for (const auto& star : box->rateStars)
        EXPECT_TRUE(star->border->activeSelf());
}

TEST_F(RateAppTest, FourStarsOpenTheStorePageAndCloseTheFlow) {
    Show();
    // Index 3 is the fourth star: pressing it lights 0 to 3 and leaves 4 dark.
    box->rateStarButtons[3]->Press();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(box->submitButton->interactable());
    EXPECT_FLOAT_EQ(box->submitText->color().a, 1.f);
    EXPECT_FALSE(box->rateStars[0]->border->activeSelf());
    EXPECT_EQ(box->rateStars[0]->image()->color(), box->rateStars[0]->rateColor);
    box->submitButton->Press();
    EXPECT_TRUE(AccessManager::RateApp());
    EXPECT_EQ(Opened().back(), PublishManager::Instance()->androidProductPage);
    EXPECT_FALSE(Open());
    EXPECT_EQ(notNow, 0);
}

TEST_F(RateAppTest, ThreeStarsOrFewerAskForAnEscapedFeedbackMail) {
    // The space, ampersand and slash all need escaping; a bare ampersand would end the body field
    // of the link early.
    engine::Application::state().deviceModel = "Pixel 7 & Co";
    engine::Application::state().operatingSystem = "Android OS 14 / API-34";
    Show();
    // Five stars, then two: the lower choice has to put out stars 2 to 4 again.
    box->rateStarButtons[4]->Press();
    box->rateStarButtons[1]->Press();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false, false, false}));
    // Taken before submit, to show that the question alone opens no link and only Yes does.
    const size_t opened = Opened().size();
    box->submitButton->Press();
    EXPECT_TRUE(screen->sendEmailBox->activeSelf());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(Open());
    EXPECT_EQ(Opened().size(), opened);

    screen->yesButton->Press();
    EXPECT_FALSE(Open());
    const std::string link = Opened().back();
    EXPECT_EQ(link,
              "mailto:" + std::string(kSupportMailAddress) +
                  "?subject=Stick%20Fighter%20Issue&body=Device%20Model%20%3A%20"
                  "Pixel%207%20%26%20Co%0A%0ADevice%20OS%20%3A%20Android%20OS%2014%20%2F%20API-34"
                  "%0A%0A______%0A%0ATell%20us%20what%20you%20didn%27t%20like%20%3A%20%0A%0A");
    // In a mailto link a plus is a literal plus, so spaces have to be %20.
    EXPECT_EQ(link.find('+'), std::string::npos);
}

TEST_F(RateAppTest, NoStarSubmitsNothing) {
    Show();
    // Calls the handler directly, since the button is disabled while no star is lit.
    box->OnClickSubmitButton();
    EXPECT_FALSE(AccessManager::RateApp());
    // HasKey also rules out a stored zero, which a false flag alone would not.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RateApp"));
    EXPECT_TRUE(Open());
}

TEST_F(RateAppTest, NotNowRunsTheCallersActionAndTheBackKeyDoesNot) {
    Show();
    box->notNowButton->Press();
    EXPECT_EQ(notNow, 1);
    EXPECT_FALSE(Open());

    Show();
    EXPECT_TRUE(CommonUI::Instance()->OnClickBackButton());
    EXPECT_FALSE(Open());
    // Still 1 from the first round, so the back key closed the box without running the action.
    EXPECT_EQ(notNow, 1);

    // With the e-mail question open the back key answers No.
    Show();
    box->rateStarButtons[0]->Press();
    box->submitButton->Press();
    const size_t opened = Opened().size();
    EXPECT_TRUE(CommonUI::Instance()->OnClickBackButton());
    EXPECT_FALSE(Open());
    EXPECT_EQ(Opened().size(), opened);
    EXPECT_EQ(notNow, 1);
}

TEST_F(RateAppTest, TheForceUpdateBoxOpensTheGamesOwnStorePage) {
    CommonUI::OnClickForceUpdateOkButton();
    EXPECT_EQ(Opened().back(), PublishManager::Instance()->androidProductPage);
}

}  // namespace
}  // namespace content
