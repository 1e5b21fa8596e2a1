#pragma once
// The hook that would turn early ad revenue into a campaign conversion value. Reporting is
// switched off here: the mechanism is created disabled and nothing enables it, so its hooks
// return at once. The last one created is the current one.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace qxsdk {

class ConversionValueMechanism {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    ConversionValueMechanism();
    virtual ~ConversionValueMechanism();

    static ConversionValueMechanism* current() { return current_; }
    static inline engine::Event<int32_t> ConversionValueChanged;

    virtual void UpdateConversionValue(float lifetimeRevenue);
    virtual void OnPurchase(const std::string& productId);

    bool enabled = false;
    std::optional<TimePoint> installTime;

    static void ResetForTests();

protected:
    // Inside the reporting window: the install's UTC calendar day.
    virtual bool InWindow(TimePoint now) const;
    bool Gate() const;

private:
    static inline ConversionValueMechanism* current_ = nullptr;
};

}  // namespace qxsdk
