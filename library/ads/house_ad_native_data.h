#pragma once
// One advertised game of the house-advertisement list.

#include <string>

namespace tarnwick {

struct HouseAdNativeData {
    std::string androidPackageName;
    std::string androidStoreLink;
    std::string iosPackageName;
    std::string iosStoreLink;
    // A file name in the list's video folder, or a full address.
    std::string videoFileName;
    std::string gameName;
    std::string contents;
    // Installed on this device when the list was read.
    bool installed = false;
};

}  // namespace tarnwick
