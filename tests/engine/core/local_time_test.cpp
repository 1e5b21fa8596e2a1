// Local calendar time: validity, conversions across month, year and leap-day edges, offsets that
// move the date, ordering and differences.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/local_time.h"

namespace engine {
namespace {

TEST(LocalTimeTest, OnlyRealDatesAndTimesAreValid) {
    struct Case {
        int y, m, d, h, mi, s;
        bool valid;
    };
    // The leap years cover the century rule: 2000 divides by 400 and has a 29 February, 1900
    // divides only by 100 and has none. The other rows step just outside one field at a time.
    const Case cases[] = {
        {2024, 2, 29, 0, 0, 0, true},    {2023, 2, 29, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, true},    {1900, 2, 29, 0, 0, 0, false},
        {2024, 4, 31, 0, 0, 0, false},   {2024, 12, 31, 23, 59, 59, true},
        {2024, 13, 1, 0, 0, 0, false},   {2024, 0, 10, 0, 0, 0, false},
        {2024, 1, 0, 0, 0, 0, false},    {2024, 1, 1, 24, 0, 0, false},
        {2024, 1, 1, 0, 60, 0, false},   {2024, 1, 1, 0, 0, -1, false},
        {0, 1, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalDateTime::IsValid(c.y, c.m, c.d, c.h, c.mi, c.s), c.valid)
            << c.y << "-" << c.m << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
        // Make must agree with IsValid and return an empty optional for exactly the same input.
        EXPECT_EQ(LocalDateTime::Make(c.y, c.m, c.d, c.h, c.mi, c.s).has_value(), c.valid);
    }
}

TEST(LocalTimeTest, SecondsRoundTripAcrossCalendarEdges) {
    const LocalDateTime dates[] = {
        {1970, 1, 1, 0, 0, 0},    {1969, 12, 31, 23, 59, 59}, {2000, 2, 29, 12, 0, 0},
        {2024, 2, 29, 23, 59, 59}, {2024, 3, 1, 0, 0, 0},     {2099, 12, 31, 1, 2, 3},
        {1601, 1, 1, 0, 0, 0},
    };
    for (const auto& d : dates) {
        // Dates before 1970 give negative seconds, so the way back has to round down to the day.
        // Second -1 divided by 86400 and cut towards zero would land on 1 January 1970.
        EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(d.SecondsSinceEpoch()), d) << d.ToString();
    }
    EXPECT_EQ((LocalDateTime{1970, 1, 2}.SecondsSinceEpoch()), 86400);
    EXPECT_EQ((LocalDateTime{1969, 12, 31, 23, 59, 59}.SecondsSinceEpoch()), -1);
    EXPECT_EQ((LocalDateTime{2024, 2, 28, 10}.AddDays(1)), (LocalDateTime{2024, 2, 29, 10}));
    // 45 seconds after 23:59:30 is 00:00:15, and the carry runs through day, month and year.
    EXPECT_EQ((LocalDateTime{2024, 12, 31, 23, 59, 30}.AddSeconds(45)),
              (LocalDateTime{2025, 1, 1, 0, 0, 15}));
    EXPECT_EQ((LocalDateTime{2024, 3, 1}.AddDays(-1)), (LocalDateTime{2024, 2, 29}));
}

TEST(LocalTimeTest, OrderingDifferencesAndMidnight) {
    LocalDateTime a{2024, 3, 15, 9, 30, 0};
    LocalDateTime b{2024, 3, 16, 0, 0, 0};
    EXPECT_LT(a, b);
    // The year decides before the hour does: 23 is greater than 0, yet the first value is earlier.
    EXPECT_LT((LocalDateTime{2023, 12, 31, 23}), (LocalDateTime{2024, 1, 1, 0}));
    // From 09:30 to midnight is 14.5 hours, or 52200 seconds.
    EXPECT_EQ(b - a, std::chrono::seconds(14 * 3600 + 30 * 60));
    EXPECT_EQ(a - b, -(b - a));
    EXPECT_EQ(a.Midnight(), (LocalDateTime{2024, 3, 15}));
    EXPECT_TRUE(a.SameDate(a.Midnight()));
    // Midnight belongs to the day it begins, so b is already the 16th.
    EXPECT_FALSE(a.SameDate(b));
    EXPECT_EQ(a.ToString(), "2024-03-15 09:30:00");
}

TEST(LocalTimeTest, TheClocksOffsetDecidesTheLocalDate) {
    ManualClock clock;
    clock.SetUnixSeconds(LocalDateTime{2024, 3, 15, 23, 30, 0}.SecondsSinceEpoch());  // UTC
    EXPECT_EQ(LocalNow(clock), (LocalDateTime{2024, 3, 15, 23, 30, 0}));
    clock.SetUtcOffsetSeconds(3600);  // one hour east: already the next day
    EXPECT_EQ(LocalNow(clock), (LocalDateTime{2024, 3, 16, 0, 30, 0}));
    // The offset replaces the earlier one: 23:30 UTC less ten hours is 13:30, back on the 15th.
    clock.SetUtcOffsetSeconds(-10 * 3600);
    EXPECT_EQ(LocalNow(clock), (LocalDateTime{2024, 3, 15, 13, 30, 0}));

    Engine engine;
    engine.SetClock(&clock);
    // Without an argument LocalNow reads the clock set on the current engine.
    EXPECT_EQ(LocalNow(), LocalNow(clock));
    // One day more in UTC, with the offset of minus ten hours still in force.
    clock.AdvanceSeconds(86400);
    EXPECT_EQ(LocalNow(), (LocalDateTime{2024, 3, 16, 13, 30, 0}));
    engine.SetClock(nullptr);
}

}  // namespace
}  // namespace engine
