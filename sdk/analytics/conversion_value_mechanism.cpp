/*
 * Tracks the latest instance and decides, through Gate, whether its hooks may go on; both hooks
 * end there without producing a value.
 */
#include "sdk/analytics/conversion_value_mechanism.h"

#include "engine/core/engine.h"

namespace qxsdk {

ConversionValueMechanism::ConversionValueMechanism() {
    current_ = this;
}

ConversionValueMechanism::~ConversionValueMechanism() {
    if (current_ == this) current_ = nullptr;
}

bool ConversionValueMechanism::InWindow(TimePoint now) const {
    using days = std::chrono::duration<int64_t, std::ratio<86400>>;
    // Compares calendar days, not elapsed time: an install at 23:50 UTC is out of the window
    // twenty minutes later.
    return std::chrono::floor<days>(now) == std::chrono::floor<days>(*installTime);
}

bool ConversionValueMechanism::Gate() const {
    // The installTime check must come before InWindow, which dereferences it unchecked, here and
    // in the overriding version.
    if (!enabled || !installTime) return false;
    engine::Engine* e = engine::Engine::Current();
    const TimePoint now = e ? e->clock().Now() : std::chrono::system_clock::now();
    return InWindow(now);
}

void ConversionValueMechanism::UpdateConversionValue(float /*lifetimeRevenue*/) {
    // The game defines no mapping from revenue to a value.
    if (!Gate()) return;
}

void ConversionValueMechanism::OnPurchase(const std::string& /*productId*/) {
    if (!Gate()) return;
}

void ConversionValueMechanism::ResetForTests() {
    ConversionValueChanged.Clear();
}

}  // namespace qxsdk
