#pragma once
// The mid-core variant: its reporting window is the first 24 hours after install, and it
// keeps a table of product prices (empty).

#include <map>
#include <string>

#include "sdk/analytics/conversion_value_mechanism.h"

namespace qxsdk {

class MidCoreConversionValueMechanism : public ConversionValueMechanism {
public:
    static std::map<std::string, float>& ProductPrices();

    void UpdateConversionValue(float lifetimeRevenue) override;
    void OnPurchase(const std::string& productId) override;

protected:
    bool InWindow(TimePoint now) const override;
};

}  // namespace qxsdk
