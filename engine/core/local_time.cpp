/*
 * Converts between civil date-times and signed counts of days or seconds from 1970-01-01, and does
 * its date arithmetic on those counts. Adding days or seconds turns the parts into a count, shifts
 * it and splits it again, so a sum that crosses a month, a year or a leap day needs no special
 * case. Checking is a separate step: the conversions take the parts as they are, and only Make
 * refuses bad ones. The current local time is the clock's Unix seconds plus its UTC offset, split
 * as if the sum were UTC.
 */
#include "engine/core/local_time.h"

#include <cstdio>

#include "engine/core/engine.h"

namespace engine {
namespace {

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table.
int DaysInMonth(int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, which puts the leap day last; January and February belong
    // to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before the month, counted from March: April is month 1, and (153 * 1 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // An era is 400 years, or 146097 days. The shift by 146096 makes the division round down for
    // negative z.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Plain division rounds toward zero, which would give times before 1970 negative parts. Rounded
// down, second -1 is day -1 with 86399 left over: 1969-12-31 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool LocalDateTime::IsValid(int y, int m, int d, int h, int mi, int s) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    // Needs the month check above to have passed.
    if (d > DaysInMonth(y, m)) return false;
    return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

std::optional<LocalDateTime> LocalDateTime::Make(int y, int m, int d, int h, int mi, int s) {
    if (!IsValid(y, m, d, h, mi, s)) return std::nullopt;
    return LocalDateTime{y, m, d, h, mi, s};
}

int64_t LocalDateTime::DaysSinceEpoch() const {
    return DaysFromCivil(year, month, day);
}

int64_t LocalDateTime::SecondsSinceEpoch() const {
    return DaysSinceEpoch() * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromDaysSinceEpoch(int64_t days) {
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    return t;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t rest = seconds - days * 86400;
    LocalDateTime t = FromDaysSinceEpoch(days);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

LocalDateTime LocalDateTime::AddDays(int64_t days) const {
    LocalDateTime t = FromDaysSinceEpoch(DaysSinceEpoch() + days);
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
    return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds);
}

std::string LocalDateTime::ToString() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::chrono::seconds operator-(const LocalDateTime& a, const LocalDateTime& b) {
    return std::chrono::seconds(a.SecondsSinceEpoch() - b.SecondsSinceEpoch());
}

LocalDateTime LocalNow(const Clock& clock) {
    const Clock::TimePoint now = clock.Now();
    return LocalDateTime::FromSecondsSinceEpoch(clock.UnixSeconds() + clock.UtcOffsetSeconds(now));
}

LocalDateTime LocalNow() {
    if (Engine* e = Engine::Current()) return LocalNow(e->clock());
    static const SystemClock system;
    return LocalNow(system);
}

}  // namespace engine
