#pragma once
// When the player last used the game, and the days of use. At creation it measures the time
// since the saved last access (the offline time the game turns into earnings); on the first
// frame of a new calendar day it advances the day count and the count of consecutive days. A few
// one-off flags of the library live here too. Everything is in the key-value store; the defaults
// of the last access are the release day of the publishing data at 00:00.

#include <chrono>

#include "engine/core/core.h"
#include "engine/core/local_time.h"
#include "library/shell/singleton.h"

namespace tarnwick {

class AccessManager : public engine::Behaviour, public Singleton<AccessManager> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Local now minus the last access, measured at creation; negative after the clock was set
    // back. Not saved.
    static std::chrono::seconds OfflineTime() { return offlineTime_; }
    static void OfflineTime(std::chrono::seconds value) { offlineTime_ = value; }

    static bool FirstAccess();
    static void FirstAccess(bool value);
    static int AccessDayNum();
    static void AccessDayNum(int value);
    static int AccessDayInRowNum();
    static void AccessDayInRowNum(int value);
    static int LastAccessYear();
    static void LastAccessYear(int value);
    static int LastAccessMonth();
    static void LastAccessMonth(int value);
    static int LastAccessDay();
    static void LastAccessDay(int value);
    static int LastAccessHour();
    static void LastAccessHour(int value);
    static int LastAccessMinute();
    static void LastAccessMinute(int value);
    static bool RateApp();
    static void RateApp(bool value);
    static bool TodayRateApp();
    static void TodayRateApp(bool value);
    static bool Social();
    static void Social(bool value);

    // The saved parts as a date-time, seconds 0; parts that form no date give the default (the
    // release day at 00:00) with a warning.
    static engine::LocalDateTime LastAccessDateTime();
    // The last access lies before today's midnight.
    static bool CheckAfterDayAccess();
    // The last access fell on yesterday's date.
    static bool CheckVeryNextDayAccess();
    // Saves the local year, month, day, hour and minute of now as the last access.
    static void UpdateLastAccess();

private:
    static engine::LocalDateTime DefaultLastAccess();
    static inline std::chrono::seconds offlineTime_{0};
};

}  // namespace tarnwick
