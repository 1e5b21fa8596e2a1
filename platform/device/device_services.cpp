/*
 * Keeps the state of the simulated device in a service of the current engine, where setters append
 * to records and queries read configured values, with the environment as fallback for the country.
 */
#include "platform/device/device_services.h"

#include <cctype>
#include <cstdlib>

namespace platform {

DeviceServices& Device::services() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
        // With no engine, all callers share this one object, and what they record stays in it.
        static DeviceServices detached;
        return detached;
    }
    return e->GetOrAddService<DeviceServices>();
}

std::string Device::CountryFromLocaleName(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    size_t underscore = locale.find('_');
    if (underscore == std::string::npos) return {};
    size_t end = locale.find_first_of(".@", underscore + 1);
    // For "en_US.UTF-8" the underscore is at 2 and the dot at 5, giving "US". "es_419" leaves
    // three characters and is rejected.
    std::string territory = locale.substr(
        underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
    if (territory.size() != 2) return {};
    for (char& c : territory) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return territory;
}

std::string Device::LocaleCountryCode() {
    DeviceServices& s = services();
    if (s.localeCountry) return *s.localeCountry;
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that isn't empty decides, even without a country: LC_ALL=C hides
        // LANG=en_US.
        if (v && *v) return CountryFromLocaleName(v);
    }
    return {};
}

void Device::Vibrate(int milliseconds) {
    services().vibrations.push_back(milliseconds);
}

bool Device::IsPackageInstalled(const std::string& packageName) {
    return services().installedPackages.count(packageName) > 0;
}

void Device::SetWifiEnabled(bool enabled) {
    services().wifiRequests.push_back(enabled);
}

}  // namespace platform
