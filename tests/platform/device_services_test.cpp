/*
 * Checks what the device layer derives, records and looks up: the country in a locale name, the
 * requests kept in the services, and the region table searched by code or name.
 */
#include <gtest/gtest.h>

#include "platform/device/device_services.h"
#include "platform/device/region_info.h"

namespace platform {
namespace {

TEST(DeviceServicesTest, LocaleNamesGiveTheirCountry) {
    struct Case {
        const char* locale;
        const char* country;
    };
    // The country is the two letters after the underscore, in upper case and without the encoding
    // or modifier: "de_at@euro" gives "AT". A numeric region such as 419 gives an empty string.
    for (const Case& c :
         {Case{"en_US.UTF-8", "US"}, Case{"de_at@euro", "AT"}, Case{"pt_BR", "BR"}, Case{"C", ""},
          Case{"POSIX", ""}, Case{"en", ""}, Case{"es_419.UTF-8", ""}, Case{"", ""}}) {
        EXPECT_EQ(Device::CountryFromLocaleName(c.locale), c.country) << c.locale;
    }
}

TEST(DeviceServicesTest, VibrationWifiAndPackagesAreRecordedPerEngine) {
    engine::Engine engine;
    Device::services().installedPackages.insert("com.facebook.katana");
    Device::Vibrate(300);
    Device::SetWifiEnabled(false);
    EXPECT_TRUE(Device::IsPackageInstalled("com.facebook.katana"));
    EXPECT_FALSE(Device::IsPackageInstalled("com.facebook.orca"));
    // The request is kept as a value that can be read back.
    EXPECT_EQ(Device::services().vibrations, std::vector<int>{300});
    EXPECT_EQ(Device::services().wifiRequests, std::vector<bool>{false});
    Device::services().localeCountry = "JP";
    EXPECT_EQ(Device::LocaleCountryCode(), "JP");
}

TEST(RegionInfoTest, CodesAndNamesLookUpBothWays) {
    EXPECT_EQ(Regions::FromTwoLetter("us")->englishName, "United States");
    EXPECT_EQ(Regions::FromThreeLetter("DEU")->twoLetterCode, "DE");
    EXPECT_EQ(Regions::FromEnglishName("japan")->threeLetterCode, "JPN");
    EXPECT_FALSE(Regions::FromTwoLetter("ZZ"));
    // A two-letter code must not match in the three-letter lookup.
    EXPECT_FALSE(Regions::FromThreeLetter("US"));
    // Each code once.
    std::set<std::string_view> seen;
    // insert reports false for a code already seen, so a duplicate names itself in the failure.
    for (const auto& r : Regions::All())
        EXPECT_TRUE(seen.insert(r.twoLetterCode).second) << r.twoLetterCode;
}

}  // namespace
}  // namespace platform
