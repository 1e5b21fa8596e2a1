#pragma once
// The display's scale, always 1.

namespace tarnwick {

class DeviceDisplay {
public:
    static constexpr float scaleFactor() { return 1.f; }
};

}  // namespace tarnwick
