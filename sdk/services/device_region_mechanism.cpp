#include "sdk/services/device_region_mechanism.h"

#include <array>
#include <utility>

#include "platform/android/android_contract.h"
#include "sdk/android/android_native_utils.h"

namespace qxsdk {

namespace {

// The game's table, in its order ("SCG" and "TAJ" as the game has them).
constexpr std::array<std::pair<std::string_view, std::string_view>, 126> kCountries{{
    {"AFG", "AF"}, {"ALB", "AL"}, {"ARE", "AE"}, {"ARG", "AR"}, {"ARM", "AM"}, {"AUS", "AU"},
    {"AUT", "AT"}, {"AZE", "AZ"}, {"BEL", "BE"}, {"BGD", "BD"}, {"BGR", "BG"}, {"BHR", "BH"},
    {"BIH", "BA"}, {"BLR", "BY"}, {"BLZ", "BZ"}, {"BOL", "BO"}, {"BRA", "BR"}, {"BRN", "BN"},
    {"CAN", "CA"}, {"CHE", "CH"}, {"CHL", "CL"}, {"CHN", "CN"}, {"COL", "CO"}, {"CRI", "CR"},
    {"CZE", "CZ"}, {"DEU", "DE"}, {"DNK", "DK"}, {"DOM", "DO"}, {"DZA", "DZ"}, {"ECU", "EC"},
    {"EGY", "EG"}, {"ESP", "ES"}, {"EST", "EE"}, {"ETH", "ET"}, {"FIN", "FI"}, {"FRA", "FR"},
    {"FRO", "FO"}, {"GBR", "GB"}, {"GEO", "GE"}, {"GRC", "GR"}, {"GRL", "GL"}, {"GTM", "GT"},
    {"HKG", "HK"}, {"HND", "HN"}, {"HRV", "HR"}, {"HUN", "HU"}, {"IDN", "ID"}, {"IND", "IN"},
    {"IRL", "IE"}, {"IRN", "IR"}, {"IRQ", "IQ"}, {"ISL", "IS"}, {"ISR", "IL"}, {"ITA", "IT"},
    {"JAM", "JM"}, {"JOR", "JO"}, {"JPN", "JP"}, {"KAZ", "KZ"}, {"KEN", "KE"}, {"KGZ", "KG"},
    {"KHM", "KH"}, {"KOR", "KR"}, {"KWT", "KW"}, {"LAO", "LA"}, {"LBN", "LB"}, {"LBY", "LY"},
    {"LIE", "LI"}, {"LKA", "LK"}, {"LTU", "LT"}, {"LUX", "LU"}, {"LVA", "LV"}, {"MAC", "MO"},
    {"MAR", "MA"}, {"MCO", "MC"}, {"MDV", "MV"}, {"MEX", "MX"}, {"MKD", "MK"}, {"MLT", "MT"},
    {"MNE", "ME"}, {"MNG", "MN"}, {"MYS", "MY"}, {"NGA", "NG"}, {"NIC", "NI"}, {"NLD", "NL"},
    {"NOR", "NO"}, {"NPL", "NP"}, {"NZL", "NZ"}, {"OMN", "OM"}, {"PAK", "PK"}, {"PAN", "PA"},
    {"PER", "PE"}, {"PHL", "PH"}, {"POL", "PL"}, {"PRI", "PR"}, {"PRT", "PT"}, {"PRY", "PY"},
    {"QAT", "QA"}, {"ROU", "RO"}, {"RUS", "RU"}, {"RWA", "RW"}, {"SAU", "SA"}, {"SCG", "CS"},
    {"SEN", "SN"}, {"SGP", "SG"}, {"SLV", "SV"}, {"SRB", "RS"}, {"SVK", "SK"}, {"SVN", "SI"},
    {"SWE", "SE"}, {"SYR", "SY"}, {"TAJ", "TJ"}, {"THA", "TH"}, {"TKM", "TM"}, {"TTO", "TT"},
    {"TUN", "TN"}, {"TUR", "TR"}, {"TWN", "TW"}, {"UKR", "UA"}, {"URY", "UY"}, {"USA", "US"},
    {"UZB", "UZ"}, {"VEN", "VE"}, {"VNM", "VN"}, {"YEM", "YE"}, {"ZAF", "ZA"}, {"ZWE", "ZW"},
}};

}  // namespace

std::string DeviceRegionMechanism::CountryCodeFromAlpha3(std::string_view alpha3) {
    std::string upper(alpha3);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const auto& [three, two] : kCountries) {
        if (three == upper) return std::string(two);
    }
    return "US";
}

std::string DeviceRegionMechanism::GetDeviceLocalization() {
    auto* bridge = AndroidNativeUtils::Bridge();
    if (!bridge) return "US";
    const auto instance =
        bridge->CallStatic(platform::android::contract::kNativeUtilsClass, "instance");
    if (AndroidNativeUtils::Failed(instance, "Native utilities") || !instance.object()) return "US";
    const auto country = bridge->Call(instance.object(), "getISOCountry");
    AndroidNativeUtils::Failed(country, "getISOCountry");
    return CountryCodeFromAlpha3(country.text().value_or(""));
}

}  // namespace qxsdk
