// The shipped name and country lists and the flag atlas: every region the device can report has
// a flag, the lists read in their formats, and the shipped house-ad settings stay empty.
#include <gtest/gtest.h>

#include <set>

#include "content/screens/flag_atlas.h"
#include "library/ads/house_ad_manager.h"
#include "library/data/io_game_manager.h"
#include "library/data/publish_manager.h"
#include "library/shell/device_manager.h"
#include "library_root_fixture.h"
#include "platform/device/region_info.h"

namespace content {
namespace {

using tarnwick::IoGameManager;

// Checks the country list against two sources: its length against the platform's regions, its
// content against the device manager's list.
TEST_F(LibraryRootTest, EveryRegionTheDeviceCanReportIsAListedCountryWithAFlag) {
    // The two iterators come from separate calls, so this relies on CountryNames() handing out the
    // same list both times.
    std::set<std::string> listed(IoGameManager::CountryNames().begin(),
                                 IoGameManager::CountryNames().end());
    // Measured on the list, not the set, so a duplicate would still count here; the loop below is
    // what finds a missing name.
    ASSERT_EQ(IoGameManager::CountryNames().size(), platform::Regions::All().size());
    EXPECT_FALSE(listed.count(""));  // no final line break, no empty entry
    for (const std::string& country : tarnwick::DeviceManager::GetCountryList()) {
        EXPECT_TRUE(listed.count(country)) << country;
        EXPECT_TRUE(IoGameManager::GetCountryFlag(country)) << country;
    }
    EXPECT_TRUE(IoGameManager::GetCountryFlag(tarnwick::DeviceManager::CountryName()));
    for (const std::string& frequent : IoGameManager::CountryNamesHigh())
        EXPECT_TRUE(listed.count(frequent)) << frequent;
    // Together with the loop above this makes the frequent countries a true part of the full list,
    // not a copy of it.
    EXPECT_LT(IoGameManager::CountryNamesHigh().size(), listed.size());
}

TEST_F(LibraryRootTest, TheShippedNameListsHoldHundredsOfShortDistinctNames) {
    for (const auto* list :
         {&IoGameManager::EnglishNamesMake(), &IoGameManager::EnglishNamesGenerated()}) {
        EXPECT_GE(list->size(), 200u);
        // A set drops duplicates, so equal sizes mean that no name occurs twice in the list.
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size());
        for (const std::string& name : *list)
            EXPECT_LE(name.size(), IoGameManager::kMaxNameLength) << name;
    }
    // The names are random, so 200 draws sample the length limit rather than prove it for every
    // possible result.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(IoGameManager::GetRandomName().size(), IoGameManager::kMaxNameLength);
}

TEST_F(LibraryRootTest, TheFlagAtlasIsSharedAndItsFlagsLieInsideThePicture) {
    auto atlas = FlagAtlas();
    // Compares the handles, not the pictures: a second call must return the same atlas instead of
    // building another.
    EXPECT_EQ(atlas, FlagAtlas());
    EXPECT_EQ(atlas->spriteCount(), static_cast<int>(platform::Regions::All().size()));
    for (const auto& sprite : atlas->GetSprites()) {
        const engine::Rect r = sprite->rect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // A right edge equal to the width is allowed: a flag 8 wide at x = 0 just fits a texture 8
        // wide. The same holds for the height below.
        EXPECT_LE(r.x + r.width, sprite->texture()->width());
        EXPECT_LE(r.y + r.height, sprite->texture()->height());
    }
}

TEST_F(LibraryRootTest, TheShippedStudioSiteIsEmptySoNothingIsDownloaded) {
    EXPECT_EQ(tarnwick::PublishManager::Domain(), "");
    EXPECT_TRUE(tarnwick::HouseAdManager::instance()->nativeDataTextFile.empty());
    EXPECT_FALSE(tarnwick::HouseAdManager::instance()->Configured());
    // The expected value is built from the release constants down to the hour, with minutes and
    // seconds at 0.
    EXPECT_EQ(
        tarnwick::PublishManager::ReleaseDate(),
        (engine::LocalDateTime{kReleaseYear, kReleaseMonth, kReleaseDay, kReleaseHour, 0, 0}));
}

}  // namespace
}  // namespace content
