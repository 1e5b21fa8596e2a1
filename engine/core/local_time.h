#pragma once
// Local calendar time: the engine's Clock plus the clock's UTC offset, as a civil date-time
// (year, month, day, hour, minute, second) with ordering and differences. Arithmetic is naive
// local time: a day is 86,400 seconds and daylight-saving changes are not corrected.
//
// Offline time, day streaks and date stamps use this; real-time waits keep counting frame deltas.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/clock.h"

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // True when the parts form a real date and time (no 31 February, no hour 24).
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    bool valid() const { return IsValid(year, month, day, hour, minute, second); }
    // The date-time of these parts, or none when they form no real one.
    static std::optional<LocalDateTime> Make(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);

    // Counted from 1970-01-01 00:00:00 of the same local calendar.
    int64_t DaysSinceEpoch() const;
    int64_t SecondsSinceEpoch() const;
    static LocalDateTime FromSecondsSinceEpoch(int64_t seconds);
    static LocalDateTime FromDaysSinceEpoch(int64_t days);

    LocalDateTime Midnight() const { return {year, month, day, 0, 0, 0}; }
    LocalDateTime AddDays(int64_t days) const;
    LocalDateTime AddSeconds(int64_t seconds) const;
    // Same calendar date, whatever the time of day.
    bool SameDate(const LocalDateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }

    // "2024-03-15 09:00:00"
    std::string ToString() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

// a - b as a duration (negative when a is earlier).
std::chrono::seconds operator-(const LocalDateTime& a, const LocalDateTime& b);

// The local date-time of `clock` now: its UTC time shifted by its UTC offset.
LocalDateTime LocalNow(const Clock& clock);
// The same through the current engine's clock (the system clock when there is no engine).
LocalDateTime LocalNow();

}  // namespace engine
