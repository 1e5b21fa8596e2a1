/*
 * Converts clock time to whole Unix seconds and zone offsets, and sets or moves the manual clock.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace engine {

int64_t Clock::UnixSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds(TimePoint t) const {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // A time that cannot be converted is treated as UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

ManualClock::ManualClock(TimePoint start) : now_(start) {}

void ManualClock::SetUnixSeconds(int64_t seconds) {
    now_ = TimePoint(std::chrono::seconds(seconds));
}

void ManualClock::AdvanceSeconds(double seconds) {
    // The cast keeps fractions down to the clock's tick; negative seconds move the clock back.
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace engine
