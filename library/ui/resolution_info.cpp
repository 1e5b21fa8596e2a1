/*
 * Asks the device manager's shape tests in a fixed order and returns the first match, so a screen
 * that passes two gets the earlier class.
 */
#include "library/ui/resolution_info.h"

#include "library/shell/device_manager.h"

namespace tarnwick {

ScreenClass CurrentScreenClass() {
    if (DeviceManager::StandardScreen()) return ScreenClass::Standard;
    if (DeviceManager::GalaxyScreen()) return ScreenClass::Galaxy;
    if (DeviceManager::GalaxyTabScreen()) return ScreenClass::GalaxyTab;
    if (DeviceManager::IpadScreen()) return ScreenClass::Ipad;
    return ScreenClass::None;
}

}  // namespace tarnwick
