// Publishing data: the release date, the pages it opens and the connection test of the social
// and policy pages (no overlay here: the no-connection box is asked for and logged).
#include "library/data/publish_manager.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "library/ui/common_ui.h"
#include "tests/library/data/library_data_fixture.h"

namespace tarnwick {
namespace {

class PublishManagerTest : public testing::LibraryDataTest {
protected:
    // The component is added to an inactive object, so the release settings are all in place
    // before activation wakes it.
    PublishManager* Make(int year, int month, int day, int hour) {
        auto* go = engine::GameObject::Create("PublishManager");
        go->SetActive(false);
        auto* publish = go->AddComponent<PublishManager>();
        publish->releaseYear = year;
        publish->releaseMonth = month;
        publish->releaseDay = day;
        publish->releaseHour = hour;
        go->SetActive(true);
        return publish;
    }
    // This is a reference to the live list, so pages opened later show up in it and earlier ones
    // stay.
    const std::vector<std::string>& Opened() { return engine::Application::state().openedUrls; }
};

TEST_F(PublishManagerTest, TheReleaseDateIsTheLocalDateAtTheReleaseHour) {
    Make(2024, 3, 10, 9);
    EXPECT_EQ(PublishManager::ReleaseDate(), (engine::LocalDateTime{2024, 3, 10, 9, 0, 0}));
}

TEST_F(PublishManagerTest, ReleaseSettingsThatFormNoDateFallBackToTheFirstOfTheYear) {
    engine::LogCapture log;
    // The capture starts before Make so that a warning raised during activation is caught too.
    Make(2024, 0, 10, 9);
    // Month 0 discards the day and the hour as well: only the year 2024 survives, at midnight on 1
    // January.
    EXPECT_EQ(PublishManager::ReleaseDate(), (engine::LocalDateTime{2024, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "is no date"));
}

TEST_F(PublishManagerTest, SocialPagesOpenOnlyWithAConnection) {
    PublishManager* publish = Make(2024, 3, 10, 0);
    SetOnline(false);
    engine::LogCapture log;
    EXPECT_FALSE(PublishManager::OpenTwitterPage());
    EXPECT_FALSE(PublishManager::OpenFacebookPage());
    // The policy page reports no result, so its refusal shows only in the list of opened pages.
    PublishManager::OpenPolicyPage();
    EXPECT_TRUE(Opened().empty());
    // Store pages go to the platform without a test.
    PublishManager::OpenProductPage();
    PublishManager::OpenDeveloperStore();
    // Comparing the whole list also proves that the three refused pages left no entry behind.
    EXPECT_EQ(Opened(), (std::vector<std::string>{publish->androidProductPage,
                                                  publish->androidDeveloperPage}));

    SetOnline(true);
    EXPECT_TRUE(PublishManager::OpenTwitterPage());
    EXPECT_TRUE(PublishManager::OpenInstagramPage());
    EXPECT_TRUE(PublishManager::OpenFacebookPage());
    PublishManager::OpenPolicyPage();
    // The two store pages are still at the front of the list, so only the last four entries belong
    // to this online part.
    EXPECT_EQ(std::vector<std::string>(Opened().end() - 4, Opened().end()),
              (std::vector<std::string>{publish->twitterPage, publish->instagramPage,
                                        publish->facebookPage, publish->privacyPolicyPage}));
}

TEST_F(PublishManagerTest, TheOverlaysStorePageIsTheGamesOwnWhileThePublishingDataLives) {
    PublishManager* publish = Make(2024, 3, 10, 0);
    // The hook is set by the living publishing object; no test code assigns it.
    ASSERT_TRUE(CommonUI::openProductPage);
    CommonUI::openProductPage();
    EXPECT_EQ(Opened().back(), publish->androidProductPage);
    // Immediate destruction matters here, because the checks below run without a frame in between.
    // The hook must be empty by then, and the static calls must cope with having no object: an
    // empty domain and a refused page.
    engine::Object::DestroyImmediate(publish->gameObject());
    EXPECT_FALSE(CommonUI::openProductPage);
    EXPECT_EQ(PublishManager::Domain(), "");
    EXPECT_FALSE(PublishManager::OpenTwitterPage());
}

}  // namespace
}  // namespace tarnwick
