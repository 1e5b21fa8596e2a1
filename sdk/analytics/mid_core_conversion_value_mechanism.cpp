/*
 * Replaces the base class's calendar-day window with one of elapsed hours, which Gate reaches
 * through the virtual InWindow.
 */
#include "sdk/analytics/mid_core_conversion_value_mechanism.h"

namespace qxsdk {

std::map<std::string, float>& MidCoreConversionValueMechanism::ProductPrices() {
    static std::map<std::string, float> prices;
    return prices;
}

bool MidCoreConversionValueMechanism::InWindow(TimePoint now) const {
    // Both ends count: exactly 24 hours is inside, while a time before the install is outside.
    return now >= *installTime && now - *installTime <= std::chrono::hours(24);
}

void MidCoreConversionValueMechanism::UpdateConversionValue(float /*lifetimeRevenue*/) {
    if (!Gate()) return;
}

void MidCoreConversionValueMechanism::OnPurchase(const std::string& /*productId*/) {
    if (!Gate()) return;
}

}  // namespace qxsdk
