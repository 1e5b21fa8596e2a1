#pragma once
// Installed-app checks through the activity's package manager.

#include <string>

#include "engine/core/core.h"

namespace qxsdk {

class WhitelistMechanism : public engine::Behaviour {
public:
    static WhitelistMechanism* Instance() { return instance_.get(); }
    void Awake() override { Initialize(); }
    void OnDestroy() override;
    void Initialize() { instance_ = this; }

    // Asks for the messenger, messenger lite, lite and main apps in that order.
    static bool IsFbInstalled();
    // A launch intent for the package means it is installed; any failure means it is not.
    static bool IsPackageInstalled(const std::string& packageName);

private:
    static inline engine::Ref<WhitelistMechanism> instance_;
};

}  // namespace qxsdk
