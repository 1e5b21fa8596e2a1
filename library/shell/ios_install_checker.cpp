/*
 * Answers false for any scheme, without reading the argument.
 */
#include "library/shell/ios_install_checker.h"

namespace tarnwick {

bool IOSInstallChecker::IsPackageInstalled(const std::string& /*scheme*/) {
    return false;
}

}  // namespace tarnwick
