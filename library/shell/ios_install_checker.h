#pragma once
// Whether an app with a given URL scheme is installed, through the studio's iOS plugin. Off iOS
// (every build of this program) the answer is false.

#include <string>

namespace tarnwick {

class IOSInstallChecker {
public:
    static bool IsPackageInstalled(const std::string& scheme);
};

}  // namespace tarnwick
