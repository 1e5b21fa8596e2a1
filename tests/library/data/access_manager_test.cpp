// Access facts over a manual clock: the offline time measured at creation, the day counters on
// the first frame of a new calendar day, across midnight, two days and a clock set back.
#include "library/data/access_manager.h"

#include <gtest/gtest.h>

#include "engine/app/player_prefs.h"
#include "library/data/publish_manager.h"
#include "tests/library/data/library_data_fixture.h"

namespace tarnwick {
namespace {

using engine::PlayerPrefs;
using namespace std::chrono_literals;
using testing::At;

// Run can be called several times in a test: the objects are rebuilt while PlayerPrefs stay, which
// is how a restart of the game is played. A test that needs an empty store between runs calls
// DeleteAll itself.
class AccessManagerTest : public testing::LibraryDataTest {
protected:
    // One run: the publishing data, then the access facts, woken together; then the first frame.
    void Run(std::chrono::system_clock::time_point now, bool withPublishing = true) {
        // The manager of the previous run must be gone first, or the new one would be the
        // duplicate.
        EndRun();
        clock.Set(now);
        root = engine::GameObject::Create("Library");
        // Nothing under an inactive root wakes, so the release fields below are set before a
        // manager can read them.
        root->SetActive(false);
        if (withPublishing) {
            auto* publish = engine::GameObject::Create("PublishManager", root->transform())
                                ->AddComponent<PublishManager>();
            publish->releaseYear = 2024;
            publish->releaseMonth = 3;
            publish->releaseDay = releaseDay;
            publish->releaseHour = 9;
        }
        engine::GameObject::Create("AccessManager", root->transform())
            ->AddComponent<AccessManager>();
        // This wakes both managers in one go, with the clock already at the time of the run.
        root->SetActive(true);
        // Read before the first frame, because that frame may count a new day and rewrite the
        // saved access.
        offlineAtCreation = AccessManager::OfflineTime();
        Frames(1);
    }
    void EndRun() {
        // Destroyed at once and not at the end of a frame, since Run creates the successors
        // directly afterwards.
        if (root) engine::Object::DestroyImmediate(root.get());
    }
    // Writes the date under five separate keys. Seconds are not among them, so the expected dates
    // carry second 0.
    void SaveLastAccess(int year, int month, int day, int hour, int minute) {
        PlayerPrefs::SetInt("LastAccessYear", year);
        PlayerPrefs::SetInt("LastAccessMonth", month);
        PlayerPrefs::SetInt("LastAccessDay", day);
        PlayerPrefs::SetInt("LastAccessHour", hour);
        PlayerPrefs::SetInt("LastAccessMinute", minute);
    }
    engine::LocalDateTime Saved() const { return AccessManager::LastAccessDateTime(); }

    int releaseDay = 10;
    engine::Ref<engine::GameObject> root;
    std::chrono::seconds offlineAtCreation{0};
};

// Just 15 minutes pass, 10 before midnight and 5 after, yet the date changes. Both counters
// therefore go up by one, the saved access moves to now and the flag for today is cleared.
TEST_F(AccessManagerTest, AStartJustAfterMidnightCountsAConsecutiveDay) {
    SaveLastAccess(2024, 3, 14, 23, 50);
    PlayerPrefs::SetInt("AccessDayInRowNum", 3);
    PlayerPrefs::SetInt("AccessDayNum", 10);
    PlayerPrefs::SetInt("TodayRateApp", 1);
    Run(At(2024, 3, 15, 0, 5));
    EXPECT_EQ(offlineAtCreation, 15min);
    EXPECT_EQ(AccessManager::AccessDayInRowNum(), 4);
    EXPECT_EQ(AccessManager::AccessDayNum(), 11);
    EXPECT_EQ(Saved(), (engine::LocalDateTime{2024, 3, 15, 0, 5, 0}));
    EXPECT_FALSE(AccessManager::TodayRateApp());
    // The default of -1 tells a stored 0 from a missing key, so the flag must really have been
    // written back.
    EXPECT_EQ(PlayerPrefs::GetInt("TodayRateApp", -1), 0);
}

TEST_F(AccessManagerTest, TheStreakCountsCalendarDates) {
    struct Case {
        const char* name;
        engine::LocalDateTime last;
        int inRowAfter;
    };
    // Seen from 08:00 on the 15th with a streak of 5, yesterday gives 6 whether it is 32 hours ago
    // (00:00) or 8 hours and a minute (23:59). A gap of more than one date starts again at 1, and
    // the same day of the month in February doesn't pass for yesterday.
    const Case cases[] = {
        {"two days ago", {2024, 3, 13, 10, 0, 0}, 1},
        {"yesterday at 00:00", {2024, 3, 14, 0, 0, 0}, 6},
        {"yesterday at 23:59", {2024, 3, 14, 23, 59, 0}, 6},
        {"a month ago", {2024, 2, 14, 8, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored. The total of days is not seeded, so it reads 1
        // after the run.
        PlayerPrefs::DeleteAll();
        SaveLastAccess(c.last.year, c.last.month, c.last.day, c.last.hour, c.last.minute);
        PlayerPrefs::SetInt("AccessDayInRowNum", 5);
        Run(At(2024, 3, 15, 8));
        EXPECT_EQ(AccessManager::AccessDayInRowNum(), c.inRowAfter) << c.name;
        EXPECT_EQ(AccessManager::AccessDayNum(), 1) << c.name;
    }
}

TEST_F(AccessManagerTest, TheStreakCrossesMonthAndYearEnds) {
    SaveLastAccess(2024, 12, 31, 22, 0);
    PlayerPrefs::SetInt("AccessDayInRowNum", 2);
    Run(At(2025, 1, 1, 7));
    EXPECT_EQ(AccessManager::AccessDayInRowNum(), 3);
    // The streak of 3 stays in the store and just the saved date is replaced. 2024 is a leap year,
    // so 29 February and 1 March are neighbours and the streak becomes 4.
    SaveLastAccess(2024, 2, 29, 22, 0);
    Run(At(2024, 3, 1, 7));
    EXPECT_EQ(AccessManager::AccessDayInRowNum(), 4);
}

// The first run counts the day and saves 09:00. The second finds the same date, so it measures
// 18:00 - 09:00 = 9 h but leaves the counters and the saved time as they are. An explicit
// UpdateLastAccess then moves the saved time.
TEST_F(AccessManagerTest, ASecondStartOnTheSameDayChangesNothing) {
    SaveLastAccess(2024, 3, 14, 20, 0);
    Run(At(2024, 3, 15, 9));
    const int days = AccessManager::AccessDayNum();
    const int inRow = AccessManager::AccessDayInRowNum();
    Run(At(2024, 3, 15, 18));
    EXPECT_EQ(offlineAtCreation, 9h);
    EXPECT_EQ(AccessManager::AccessDayNum(), days);
    EXPECT_EQ(AccessManager::AccessDayInRowNum(), inRow);
    EXPECT_EQ(Saved(), (engine::LocalDateTime{2024, 3, 15, 9, 0, 0}));  // not rewritten
    AccessManager::UpdateLastAccess();
    EXPECT_EQ(Saved(), (engine::LocalDateTime{2024, 3, 15, 18, 0, 0}));
}

TEST_F(AccessManagerTest, AFreshInstallCountsFromTheReleaseDayAtMidnight) {
    // Nothing is saved, so the release day, 10 March, stands in for the last access. It is taken
    // at 00:00 although releaseHour is 9: up to noon on the 15th that makes 5 days and 12 hours,
    // where 09:00 would give 5 days and 3 hours.
    Run(At(2024, 3, 15, 12));
    EXPECT_EQ(offlineAtCreation, 5 * 24h + 12h);
    EXPECT_EQ(AccessManager::AccessDayNum(), 1);
    EXPECT_EQ(AccessManager::AccessDayInRowNum(), 1);
    EXPECT_TRUE(AccessManager::FirstAccess());

    PlayerPrefs::DeleteAll();
    // Now the release day is yesterday and counts as a consecutive day, so even a fresh install
    // reaches a streak of 2.
    releaseDay = 14;
    Run(At(2024, 3, 15, 12));
    EXPECT_EQ(AccessManager::AccessDayInRowNum(), 2);
}

TEST_F(AccessManagerTest, ADuplicateLeavesTheLiveOffsetAndCountersAlone) {
    SaveLastAccess(2024, 3, 14, 23, 50);
    Run(At(2024, 3, 15, 0, 5));
    ASSERT_EQ(AccessManager::OfflineTime(), 15min);
    const int days = AccessManager::AccessDayNum();

    // A second one wakes later in the run, on another day even.
    clock.Set(At(2024, 3, 16, 9));
    // Created without an inactive parent, so it wakes right here, with the first manager still
    // alive.
    auto* duplicate =
        engine::GameObject::Create("AccessManager (2)")->AddComponent<AccessManager>();
    // Leaves the duplicate frames in which it could count the 16th as a new day, which the checks
    // below rule out.
    Frames(2);
    EXPECT_FALSE(duplicate->gameObject()->activeSelf());
    EXPECT_NE(AccessManager::Instance(), duplicate);
    EXPECT_EQ(AccessManager::OfflineTime(), 15min);
    EXPECT_EQ(AccessManager::AccessDayNum(), days);
    EXPECT_EQ(Saved(), (engine::LocalDateTime{2024, 3, 15, 0, 5, 0}));
}

// From 10:00 on the 16th back to 10:00 on the 15th is -24 h, reported with its sign. An earlier
// date is no new day, so the total stays 4 and the later saved date is kept.
TEST_F(AccessManagerTest, AClockSetBackGivesANegativeOfflineTimeAndNoNewDay) {
    SaveLastAccess(2024, 3, 16, 10, 0);
    PlayerPrefs::SetInt("AccessDayNum", 4);
    Run(At(2024, 3, 15, 10));
    EXPECT_EQ(offlineAtCreation, -24h);
    EXPECT_EQ(AccessManager::AccessDayNum(), 4);
    EXPECT_EQ(Saved(), (engine::LocalDateTime{2024, 3, 16, 10, 0, 0}));
}

TEST_F(AccessManagerTest, TheLocalOffsetDecidesTheCalendarDay) {
    SaveLastAccess(2024, 3, 14, 22, 0);
    clock.SetUtcOffsetSeconds(9 * 3600);
    Run(At(2024, 3, 14, 16));  // 16:00 UTC is 01:00 on the 15th at UTC+9
    // Both ends are local times: 22:00 on the 14th to 01:00 on the 15th. By the UTC date it would
    // still be the 14th and no day would be counted.
    EXPECT_EQ(offlineAtCreation, 3h);
    EXPECT_EQ(AccessManager::AccessDayNum(), 1);
    EXPECT_EQ(Saved(), (engine::LocalDateTime{2024, 3, 15, 1, 0, 0}));
}

TEST_F(AccessManagerTest, FlagsReadNonZeroAsTrueAndWriteOneOrZero) {
    PlayerPrefs::SetInt("RateApp", 5);
    EXPECT_TRUE(AccessManager::RateApp());
    AccessManager::Social(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Social"), 1);
    AccessManager::Social(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Social"), 0);
    // This flag was never stored here, and a missing one reads as false.
    EXPECT_FALSE(AccessManager::TodayRateApp());
    AccessManager::FirstAccess(false);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstAccess"), 0);
}

TEST_F(AccessManagerTest, ADamagedSavedDateFallsBackToTheReleaseDayWithAWarning) {
    // 31 February passes as five plain numbers but is no calendar date. The run then measures from
    // the release day, with the same 5 days and 12 hours as a fresh install.
    SaveLastAccess(2024, 2, 31, 10, 0);
    engine::LogCapture log;
    Run(At(2024, 3, 15, 12));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "is no date"));
    EXPECT_EQ(offlineAtCreation, 5 * 24h + 12h);
    EXPECT_EQ(Saved(), (engine::LocalDateTime{2024, 3, 15, 12, 0, 0}));  // repaired by the update
}

TEST_F(AccessManagerTest, WithoutPublishingDataTheDefaultsUseAFixedDateAndAnError) {
    engine::LogCapture log;
    // Without a PublishManager there is no release day to fall back on. The error is logged, yet
    // the run goes on and still counts its first day.
    Run(At(2024, 3, 15, 12), false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no publishing data"));
    EXPECT_EQ(AccessManager::AccessDayNum(), 1);
}

}  // namespace
}  // namespace tarnwick
