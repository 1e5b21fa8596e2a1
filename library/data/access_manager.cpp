/*
 * Keeps the access record as separate integers in PlayerPrefs and derives the day counts and the
 * offline time from them. Awake measures the offline time first, because Start may then replace
 * the saved last access with the present moment. Start does its work only when the saved access
 * lies before today. The checks read the record through LastAccessDateTime, which puts the default
 * day in place of parts that form no date.
 */
#include "library/data/access_manager.h"

#include "engine/app/player_prefs.h"
#include "library/data/publish_manager.h"

namespace tarnwick {

using engine::Debug;
using engine::LocalDateTime;
using engine::PlayerPrefs;

namespace {

// Any nonzero number reads as true, while SetFlag writes just 0 or 1.
bool Flag(const char* key, int fallback) {
    return PlayerPrefs::GetInt(key, fallback) != 0;
}
void SetFlag(const char* key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

}  // namespace

void AccessManager::Awake() {
    // A duplicate leaves the live instance's measurement alone.
    if (!RegisterInstance(this)) return;
    // A last access at 22:00 and a start at 07:30 the next morning give 34200 s. Seconds are not
    // saved, so the result can be up to a minute too long.
    offlineTime_ = engine::LocalNow() - LastAccessDateTime();
}

void AccessManager::Start() {
    // A later start on the same day leaves here, so the counts and the saved access stay as they
    // are.
    if (!CheckAfterDayAccess()) return;
    // Has to come before UpdateLastAccess: once today is saved, the last access is no longer
    // yesterday and the run would restart at 1 each time. A run of 4 becomes 5 after an access
    // yesterday, and 1 after a longer gap.
    AccessDayInRowNum(CheckVeryNextDayAccess() ? AccessDayInRowNum() + 1 : 1);
    UpdateLastAccess();
    AccessDayNum(AccessDayNum() + 1);
    // Lasts for one calendar day: cleared on the first start of a new day, kept by later starts
    // that day.
    TodayRateApp(false);
}

void AccessManager::OnDestroy() {
    // The offline time is static and outlives the object, so the live instance resets it; a
    // destroyed duplicate fails the test and leaves it alone.
    if (Instance() == this) offlineTime_ = std::chrono::seconds(0);
    ClearInstance(this);
}

LocalDateTime AccessManager::DefaultLastAccess() {
    if (!PublishManager::HasInstance()) {
        Debug::LogError("AccessManager: there is no publishing data; the last access defaults to " +
                        PublishManager::kFallbackReleaseDate.ToString());
    }
    return PublishManager::ReleaseDate().Midnight();
}

bool AccessManager::FirstAccess() {
    // Reads as true until something saves false.
    return Flag("FirstAccess", 1);
}
void AccessManager::FirstAccess(bool value) {
    SetFlag("FirstAccess", value);
}
int AccessManager::AccessDayNum() {
    return PlayerPrefs::GetInt("AccessDayNum", 0);
}
void AccessManager::AccessDayNum(int value) {
    PlayerPrefs::SetInt("AccessDayNum", value);
}
int AccessManager::AccessDayInRowNum() {
    // Defaults to 1, where the total defaults to 0: a single day is already a run of one, while
    // the total is raised by Start.
    return PlayerPrefs::GetInt("AccessDayInRowNum", 1);
}
void AccessManager::AccessDayInRowNum(int value) {
    PlayerPrefs::SetInt("AccessDayInRowNum", value);
}
int AccessManager::LastAccessYear() {
    // The key is tested first so that DefaultLastAccess, which can log an error, is evaluated only
    // when nothing is saved.
    if (PlayerPrefs::HasKey("LastAccessYear")) return PlayerPrefs::GetInt("LastAccessYear");
    return DefaultLastAccess().year;
}
void AccessManager::LastAccessYear(int value) {
    PlayerPrefs::SetInt("LastAccessYear", value);
}
int AccessManager::LastAccessMonth() {
    if (PlayerPrefs::HasKey("LastAccessMonth")) return PlayerPrefs::GetInt("LastAccessMonth");
    return DefaultLastAccess().month;
}
void AccessManager::LastAccessMonth(int value) {
    PlayerPrefs::SetInt("LastAccessMonth", value);
}
int AccessManager::LastAccessDay() {
    if (PlayerPrefs::HasKey("LastAccessDay")) return PlayerPrefs::GetInt("LastAccessDay");
    return DefaultLastAccess().day;
}
void AccessManager::LastAccessDay(int value) {
    PlayerPrefs::SetInt("LastAccessDay", value);
}
int AccessManager::LastAccessHour() {
    // Hour and minute fall back to 0, matching the midnight of the default day.
    return PlayerPrefs::GetInt("LastAccessHour", 0);
}
void AccessManager::LastAccessHour(int value) {
    PlayerPrefs::SetInt("LastAccessHour", value);
}
int AccessManager::LastAccessMinute() {
    return PlayerPrefs::GetInt("LastAccessMinute", 0);
}
void AccessManager::LastAccessMinute(int value) {
    PlayerPrefs::SetInt("LastAccessMinute", value);
}
bool AccessManager::RateApp() {
    return Flag("RateApp", 0);
}
void AccessManager::RateApp(bool value) {
    SetFlag("RateApp", value);
}
bool AccessManager::TodayRateApp() {
    return Flag("TodayRateApp", 0);
}
void AccessManager::TodayRateApp(bool value) {
    SetFlag("TodayRateApp", value);
}
bool AccessManager::Social() {
    return Flag("Social", 0);
}
void AccessManager::Social(bool value) {
    SetFlag("Social", value);
}

LocalDateTime AccessManager::LastAccessDateTime() {
    const int year = LastAccessYear(), month = LastAccessMonth(), day = LastAccessDay();
    const int hour = LastAccessHour(), minute = LastAccessMinute();
    // Make returns nothing for impossible parts, such as month 2 with day 30.
    if (auto date = LocalDateTime::Make(year, month, day, hour, minute)) return *date;
    LocalDateTime fallback = DefaultLastAccess();
    Debug::LogWarning("AccessManager: the saved last access " + std::to_string(year) + "/" +
                      std::to_string(month) + "/" + std::to_string(day) + " " +
                      std::to_string(hour) + ":" + std::to_string(minute) + " is no date; using " +
                      fallback.ToString());
    return fallback;
}

bool AccessManager::CheckAfterDayAccess() {
    // Compares dates, not elapsed hours: an access at 23:59 yesterday counts one minute later, one
    // at exactly 00:00 today does not. A saved access in the future, after the clock was set back,
    // gives false.
    return engine::LocalNow().Midnight() > LastAccessDateTime();
}

bool AccessManager::CheckVeryNextDayAccess() {
    // Calendar dates, so an access at exactly 00:00 yesterday counts as yesterday too.
    const LocalDateTime yesterday = engine::LocalNow().Midnight().AddDays(-1);
    return CheckAfterDayAccess() && LastAccessDateTime().SameDate(yesterday);
}

void AccessManager::UpdateLastAccess() {
    // The clock is read once so that the five parts belong to one moment; separate reads around
    // midnight could pair the old day with the new hour.
    const LocalDateTime now = engine::LocalNow();
    LastAccessYear(now.year);
    LastAccessMonth(now.month);
    LastAccessDay(now.day);
    LastAccessHour(now.hour);
    LastAccessMinute(now.minute);
}

}  // namespace tarnwick
