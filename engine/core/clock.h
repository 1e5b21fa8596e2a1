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
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(
        TimePoint start = TimePoint(std::chrono::seconds(1767225600)));  // 2026-01-01
    TimePoint Now() const override { return now_; }
    void Set(TimePoint t) { now_ = t; }
    void SetUnixSeconds(int64_t seconds);
    void Advance(std::chrono::system_clock::duration d) { now_ += d; }
    void AdvanceSeconds(double seconds);

private:
    TimePoint now_;
};

}  // namespace engine
