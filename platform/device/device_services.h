#pragma once
// Stand-ins of the device services the game reaches through the phone's platform: the default
// locale's country, vibration, the package manager and the Wi-Fi switch. On the desktop the
// locale comes from the environment, vibration and the Wi-Fi switch are recorded and otherwise do
// nothing (the machine's network is never touched), and installed packages are a configurable set.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace platform {

struct DeviceServices : engine::EngineService {
    // Set by tests or start-up; otherwise LC_ALL, then LANG, is read.
    std::optional<std::string> localeCountry;
    std::set<std::string> installedPackages;
    std::vector<int> vibrations;     // milliseconds, in order
    std::vector<bool> wifiRequests;  // every request to switch Wi-Fi
};

class Device {
public:
    static DeviceServices& services();  // of the current engine

    // The two-letter country of the default locale ("en_US.UTF-8" gives "US"); empty when the
    // locale names none (C, POSIX, unset).
    static std::string LocaleCountryCode();
    static void Vibrate(int milliseconds);
    static bool IsPackageInstalled(const std::string& packageName);
    static void SetWifiEnabled(bool enabled);

    // Parses a POSIX locale name; empty when it carries no country.
    static std::string CountryFromLocaleName(const std::string& locale);
};

}  // namespace platform
