#include "engine/core/clock.h"

namespace engine {

int64_t Clock::UnixSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

ManualClock::ManualClock(TimePoint start) : now_(start) {}

void ManualClock::SetUnixSeconds(int64_t seconds) {
    now_ = TimePoint(std::chrono::seconds(seconds));
}

void ManualClock::AdvanceSeconds(double seconds) {
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace engine
