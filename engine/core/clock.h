#pragma once
// The one way engine and game code read the wall clock and the calendar date.
// Tests install a ManualClock; nothing else reads system time.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // Seconds since the Unix epoch, UTC.
    int64_t UnixSeconds() const;
    // Local time minus UTC at `t`, in seconds (local_time.h builds calendar time from it).
    virtual int UtcOffsetSeconds(TimePoint t) const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
    // The platform's time zone rules.
    int UtcOffsetSeconds(TimePoint t) const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(
        TimePoint start = TimePoint(std::chrono::seconds(1767225600)));  // 2026-01-01
    TimePoint Now() const override { return now_; }
    // A fixed offset, 0 (UTC) unless set.
    int UtcOffsetSeconds(TimePoint) const override { return utcOffset_; }
    void SetUtcOffsetSeconds(int seconds) { utcOffset_ = seconds; }
    void Set(TimePoint t) { now_ = t; }
    void SetUnixSeconds(int64_t seconds);
    void Advance(std::chrono::system_clock::duration d) { now_ += d; }
    void AdvanceSeconds(double seconds);

private:
    TimePoint now_;
    int utcOffset_ = 0;
};

}  // namespace engine
