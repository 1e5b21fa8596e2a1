#pragma once
// The device's country as an ISO alpha-2 code, from the native utilities plugin's alpha-3
// answer. Unknown, missing or empty answers give "US".

#include <string>
#include <string_view>

#include "engine/core/core.h"

namespace qxsdk {

class DeviceRegionMechanism : public engine::Behaviour {
public:
    std::string GetDeviceLocalization();
    static std::string CountryCodeFromAlpha3(std::string_view alpha3);
};

}  // namespace qxsdk
