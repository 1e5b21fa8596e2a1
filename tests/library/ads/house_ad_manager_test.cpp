// House advertisements over the scripted transport: reading the list, the download and cache
// decisions by version stamp, the rotation of a panel, video names from the list, and the
// shipped settings that download nothing.
#include "library/ads/house_ad_manager.h"

#include <gtest/gtest.h>

#include "engine/app/player_prefs.h"
#include "tests/library/ads/house_ad_fixture.h"

namespace tarnwick {
namespace {

using engine::FakeWebTransport;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using testing::HouseAdList;
using testing::ReadFile;
using testing::WriteFile;

const std::string kBase = "http://127.0.0.1:8080";
const std::string kVersionUrl = kBase + "/ctrl/version.txt";
const std::string kListUrl = kBase + "/ctrl/list.txt";

class HouseAdManagerTest : public testing::HouseAdTest {
protected:
    // Sets the standing answers for both addresses. They hold across runs until replaced, and
    // answers queued with RespondOnce are used up before them.
    void Serve(const std::string& version, const std::string& list = HouseAdList(kBase)) {
        web->Respond(kVersionUrl, FakeWebTransport::Ok(version));
        web->Respond(kListUrl, FakeWebTransport::Ok(list));
    }
    // Grows over the whole test, since NewRun does not reset the transport. A test that looks at
    // one run has to remember the size before it.
    const std::vector<std::string>& Requests() const { return web->requested(); }
    static std::vector<std::string> Names(const std::vector<HouseAdNativeData>& list) {
        std::vector<std::string> names;
        for (const auto& data : list)
            names.push_back(data.gameName);
        return names;
    }
};

TEST_F(HouseAdManagerTest, TheListSplitsIntoBoostAndNormalTitles) {
    NewRun("");
    HouseAdManager::LoadNativeDatas(HouseAdList(kBase));
    EXPECT_EQ(HouseAdManager::NativeVideoFolderUrl, kBase + "/videos");
    ASSERT_EQ(HouseAdManager::NativeBoostDatas.size(), 1u);
    const HouseAdNativeData& puzzle = HouseAdManager::NativeBoostDatas[0];
    // The row says only "puzzle": a short name is completed to com.tarnwick.puzzle, whereas
    // "com.other.run" is kept as it stands. Its store column is blank, so the link is built from
    // the default page prefix and the completed package name.
    EXPECT_EQ(puzzle.androidPackageName, "com.tarnwick.puzzle");
    EXPECT_EQ(puzzle.androidStoreLink,
              std::string(PublishManager::kDefaultAndroidAppPagePrefix) + "com.tarnwick.puzzle");
    EXPECT_EQ(puzzle.iosPackageName, "id1");
    EXPECT_EQ(puzzle.videoFileName, "puzzle.mp4");
    EXPECT_EQ(puzzle.contents, "A puzzle");
    EXPECT_EQ(Names(HouseAdManager::NativeNormalDatas),
              (std::vector<std::string>{"Run Run", "Jump"}));
    EXPECT_EQ(HouseAdManager::NativeNormalDatas[0].androidStoreLink, "https://store.invalid/run");
    // Neither group has an installed title here, so both still have something to show.
    EXPECT_TRUE(HouseAdManager::HaveToShowNativeBoost);
    EXPECT_TRUE(HouseAdManager::HaveToShowNativeNormal);

    // A second reading replaces the lists.
    HouseAdManager::LoadNativeDatas(HouseAdList(kBase) + "\r\n");
    EXPECT_EQ(HouseAdManager::NativeBoostDatas.size(), 1u);
    EXPECT_EQ(HouseAdManager::NativeNormalDatas.size(), 2u);
}

TEST_F(HouseAdManagerTest, DamagedListsReadWhatTheyHoldAndNeverIndexPastALine) {
    NewRun("");
    struct Case {
        const char* name;
        std::string text;
        size_t boost, normal;
    };
    const std::string list = HouseAdList(kBase);
    // The cuts are placed by searching the text. Cutting before "Puzzle Go" leaves title 1 without
    // a name, so it is dropped. Cutting before "Jump" does the same to title 3 but keeps titles 1
    // and 2. Cutting before the "-" row leaves one boost title and no normal ones.
    const Case cases[] = {
        {"html page", "<html><body>Sign in to the wifi</body></html>", 0, 0},
        {"empty", "", 0, 0},
        {"head only", "HEAD\n", 0, 0},
        {"truncated title", list.substr(0, list.find("Puzzle Go")), 0, 0},
        {"cut inside the normal titles", list.substr(0, list.find("Jump")), 1, 1},
        {"no end of the boost titles", list.substr(0, list.find("-\t")), 1, 0},
        {"trailing line breaks", list + "\n\n", 1, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        HouseAdManager::LoadNativeDatas(c.text);
        EXPECT_EQ(HouseAdManager::NativeBoostDatas.size(), c.boost) << c.name;
        EXPECT_EQ(HouseAdManager::NativeNormalDatas.size(), c.normal) << c.name;
    }
}

TEST_F(HouseAdManagerTest, StoreLinksThatAreNoWebAddressGiveTheStorePage) {
    NewRun("");
    // Both store columns contain "http" without starting with it, so looking for the word anywhere
    // in the text would let them through. The "&" of the second package must arrive as %26, or it
    // would start a new parameter in the store address. There is no "-" row, so both titles count
    // as boost titles.
    HouseAdManager::LoadNativeDatas(
        "H\thttp://x\nhead\n1\tcom.a.b\tjavascript:alert('http')\t\t\tv.mp4\tA\ta\n"
        "2\tcom.c&d\tmarket-http\t\t\tv.mp4\tC\tc\n");
    ASSERT_EQ(HouseAdManager::NativeBoostDatas.size(), 2u);
    const std::string prefix = PublishManager::kDefaultAndroidAppPagePrefix;
    EXPECT_EQ(HouseAdManager::NativeBoostDatas[0].androidStoreLink, prefix + "com.a.b");
    EXPECT_EQ(HouseAdManager::NativeBoostDatas[1].androidStoreLink, prefix + "com.c%26d");
}

TEST_F(HouseAdManagerTest, AFreshStartDownloadsVersionAndListThenCachesAndStampsThem) {
    Serve("24.03.15\tnote\r\n");
    NewRun(kBase);
    Frames(10);
    EXPECT_EQ(Requests(), (std::vector<std::string>{kVersionUrl, kListUrl}));
    EXPECT_EQ(ReadFile(CacheFile()), HouseAdList(kBase));
    // "24.03.15" is read as year, month and day, with hour 0 when no fourth part is given; the
    // text after the tab is ignored.
    EXPECT_EQ(SavedStamp(), (engine::LocalDateTime{2024, 3, 15, 0, 0, 0}));
    // The default of -1 tells a saved hour 0 from an hour that was never saved.
    EXPECT_EQ(PlayerPrefs::GetInt("HouseAdNativeHour", -1), 0);
    EXPECT_TRUE(HouseAdManager::LoadedNativeData);
    EXPECT_EQ(endActions, 1);

    struct Case {
        const char* version;
        bool fetchesList;
        engine::LocalDateTime stampAfter;
    };
    const Case cases[] = {
        {"24.03.15", false, {2024, 3, 15, 0, 0, 0}},
        {"24.03.14", false, {2024, 3, 15, 0, 0, 0}},
        {"24.03.16.09", true, {2024, 3, 16, 9, 0, 0}},
        {"<html>", false, {2024, 3, 16, 9, 0, 0}},  // unreadable: the cache serves
    };
    for (const Case& c : cases) {
        web->Respond(kVersionUrl, FakeWebTransport::Ok(c.version));
        const size_t before = Requests().size();
        NewRun(kBase);
        Frames(10);
        const std::vector<std::string> asked(Requests().begin() + static_cast<long>(before),
                                             Requests().end());
        // Two requests mean version and list, one means the version alone. The end action fires
        // once either way, so panels hear of a list read from the cache as well.
        EXPECT_EQ(asked.size(), c.fetchesList ? 2u : 1u) << c.version;
        EXPECT_EQ(SavedStamp(), c.stampAfter) << c.version;
        EXPECT_EQ(HouseAdManager::NativeNormalDatas.size(), 2u) << c.version;
        EXPECT_EQ(endActions, 1) << c.version;
    }
}

// With no cache to fall back on, the list is fetched whatever the version says. There is no
// readable version to save, so the stamp is still the release date and no key is written.
TEST_F(HouseAdManagerTest, AnUnreadableStampWithoutACacheFetchesTheListAndKeepsTheSavedStamp) {
    Serve("<html>portal</html>");
    NewRun(kBase);
    Frames(10);
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_EQ(ReadFile(CacheFile()), HouseAdList(kBase));
    EXPECT_FALSE(PlayerPrefs::HasKey("HouseAdNativeYear"));
    EXPECT_EQ(SavedStamp(), (engine::LocalDateTime{2024, 3, 10, 0, 0, 0}));  // the release date
}

TEST_F(HouseAdManagerTest, ADamagedSavedStampFetchesTheListAgain) {
    // The cache file has to exist here: without it the list would be fetched anyway, and the test
    // would say nothing about the stamp.
    WriteFile(CacheFile(), "old list");
    PlayerPrefs::SetInt("HouseAdNativeYear", 2024);
    // Month 13 makes the saved stamp no date, so it cannot vouch for the cached list, which is
    // replaced together with the stamp.
    PlayerPrefs::SetInt("HouseAdNativeMonth", 13);
    Serve("24.03.15");
    LogCapture log;
    NewRun(kBase);
    Frames(10);
    EXPECT_EQ(Requests(), (std::vector<std::string>{kVersionUrl, kListUrl}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "saved list stamp is no date"));
    EXPECT_EQ(ReadFile(CacheFile()), HouseAdList(kBase));
    EXPECT_EQ(SavedStamp(), (engine::LocalDateTime{2024, 3, 15, 0, 0, 0}));
}

// The request itself succeeds; only the body is empty. Caching and stamping it would make an empty
// list look current to the next run.
TEST_F(HouseAdManagerTest, AnEmptyListEndsTheWaitAndIsNeverCached) {
    Serve("24.03.15", "");
    NewRun(kBase);
    Frames(10);
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    EXPECT_FALSE(HouseAdManager::LoadedNativeData);
    EXPECT_FALSE(PlayerPrefs::HasKey("HouseAdNativeYear"));
}

TEST_F(HouseAdManagerTest, TheStampIsSavedOnlyOnceTheListIsCached) {
    Serve("24.03.15");
    // A folder with something in it now stands where the cache file belongs, so no file can be
    // written or moved there.
    std::filesystem::create_directories(CacheFile() /
                                        "blocked");  // the cache file cannot be written
    NewRun(kBase);
    LogCapture log;
    Frames(10);
    EXPECT_TRUE(log.Contains(LogType::Warning, "could not be cached"));
    // The stamp speaks for the cached file. Saved without that file, it would claim a list the
    // cache does not hold.
    EXPECT_FALSE(PlayerPrefs::HasKey("HouseAdNativeYear"));
    EXPECT_EQ(HouseAdManager::NativeNormalDatas.size(), 2u);  // the list is used from memory
}

TEST_F(HouseAdManagerTest, FailedListRequestsAreRetriedASecondApartInGameTime) {
    Serve("24.03.15");
    // These three answers are used before the standing 200, so the fourth request is the first to
    // succeed.
    for (int i = 0; i < 3; ++i)
        web->RespondOnce(kListUrl, FakeWebTransport::Status(404));
    NewRun(kBase);
    auto listRequests = [&] { return std::count(Requests().begin(), Requests().end(), kListUrl); };
    Frames(3);
    EXPECT_EQ(listRequests(), 2);  // the second follows the first at once
    // The waits of 0.9 s and 0.2 s lie on either side of the one second pause: no third request
    // before it has passed, one right after.
    Seconds(0.9f);
    EXPECT_EQ(listRequests(), 2);
    Seconds(0.2f);
    EXPECT_EQ(listRequests(), 3);  // a second after the second one ended
    Seconds(1.1f);
    EXPECT_EQ(listRequests(), 4);  // answered 200
    // The list has been answered but not yet taken up. That happens about a second later, and the
    // count checked at the end shows that no fifth request is sent for it.
    EXPECT_FALSE(HouseAdManager::LoadedNativeData);
    Seconds(1.1f);
    EXPECT_TRUE(HouseAdManager::LoadedNativeData);
    EXPECT_EQ(listRequests(), 4);
}

TEST_F(HouseAdManagerTest, OfflineTheCacheIsReadAndComingOnlineDoesNotDoubleTheTitles) {
    WriteFile(CacheFile(), HouseAdList(kBase));
    // The saved stamp equals the version served, so going online later costs one version request
    // and the cached list stays in use.
    HouseAdManager::UpdateLastHouseAdNativeDate({2024, 3, 15, 0, 0, 0});
    Serve("24.03.15");
    SetOnline(false);
    NewRun(kBase);
    Frames(1);
    EXPECT_TRUE(HouseAdManager::LoadedNativeData);
    EXPECT_EQ(endActions, 0);  // the offline reading does not announce itself
    EXPECT_TRUE(Requests().empty());
    SetOnline(true);
    Seconds(1.2f);
    EXPECT_EQ(Requests(), (std::vector<std::string>{kVersionUrl}));
    EXPECT_EQ(endActions, 1);
    // The cache has now been read twice, offline and online. Two normal titles and one boost title
    // show that the second reading replaced the first and did not add to it.
    EXPECT_EQ(Names(HouseAdManager::NativeNormalDatas),
              (std::vector<std::string>{"Run Run", "Jump"}));
    EXPECT_EQ(HouseAdManager::NativeBoostDatas.size(), 1u);
}

TEST_F(HouseAdManagerTest, TheShippedSettingsDownloadNothing) {
    for (const char* domain : {"", "http://127.0.0.1:8080"}) {
        // Each pass leaves out one of the two settings a download needs, first the domain and then
        // the name of the version file. It is set before NewRun, which hands it to the manager.
        versionFile = *domain ? "" : "version.txt";
        LogCapture log;
        NewRun(domain);
        Seconds(3);
        EXPECT_TRUE(Requests().empty()) << domain;
        EXPECT_TRUE(log.Contains("nothing is downloaded")) << domain;
    }
}

// Starts each test with the boost title installed, so the rotation runs over the normal list:
// index 0 is "Run Run" and index 1 is "Jump".
class HouseAdRotationTest : public HouseAdManagerTest {
protected:
    void SetUp() override {
        NewRun("");
        web->Respond(kBase + "/videos/jump.mp4", FakeWebTransport::Ok("jump-bytes"));
        web->Respond(kBase + "/v/run.mp4", FakeWebTransport::Ok("run-bytes"));
        Install("com.tarnwick.puzzle");  // the boost title: the normal list is active
        HouseAdManager::LoadNativeDatas(HouseAdList(kBase));
        // LoadNativeDatas was called directly, without the download that would otherwise raise
        // this flag, so it is set by hand.
        HouseAdManager::LoadedNativeData = true;
        panel = MakePanel();
    }
    // Shows one advertisement and returns the index of its title with the number of times it has
    // been shown in a row, so {0, 3} is the third show of "Run Run".
    std::pair<int, int> Show() {
        panel->ShowAd();
        Frames(2);
        return {HouseAdManager::NativeIndex(), HouseAdManager::NativeShowNum()};
    }
    HouseAdNative* panel = nullptr;
};

TEST_F(HouseAdRotationTest, EachTitleIsShownThreeTimesThenTheNextNotInstalledOne) {
    ASSERT_FALSE(HouseAdManager::HaveToShowNativeBoost);
    std::vector<std::pair<int, int>> shows;
    for (int i = 0; i < 4; ++i)
        shows.push_back(Show());
    // Three shows use a title up. The fourth moves to index 1 and starts counting at 1 again.
    EXPECT_EQ(shows, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 1}}));
    EXPECT_EQ(panel->gameName->text(), "Jump");
    EXPECT_EQ(panel->storeLink(),
              std::string(PublishManager::kDefaultAndroidAppPagePrefix) + "com.other.jump");
}

TEST_F(HouseAdRotationTest, WithTheOtherTitleInstalledTheSearchWrapsRoundToTheSameOne) {
    Install("com.other.jump");
    // The list is read again after the install, so that what was worked out from the installed
    // packages is up to date.
    HouseAdManager::LoadNativeDatas(HouseAdList(kBase));
    for (int i = 0; i < 3; ++i)
        Show();
    // The fourth show looks for another title, passes over the installed "Jump" and comes back to
    // index 0. The count is 1 and not 4, so this is a new turn.
    EXPECT_EQ(Show(), (std::pair<int, int>{0, 1}));
}

TEST_F(HouseAdRotationTest, ATappedTitleStaysForSixShows) {
    Show();
    panel->OnClickButton();
    ASSERT_FALSE(engine::Application::state().openedUrls.empty()) << panel->storeLink();
    EXPECT_EQ(engine::Application::state().openedUrls.back(), "https://store.invalid/run");
    // The show before the tap was the first, so these are shows two to six. The seventh moves on
    // to "Jump" and clears the tap, which gives the next title the usual three shows.
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(Show(), (std::pair<int, int>{0, i}));
    EXPECT_EQ(Show(), (std::pair<int, int>{1, 1}));
    EXPECT_FALSE(HouseAdManager::NativeClicked());
}

TEST_F(HouseAdRotationTest, ASavedPositionBeyondTheListCountsAsUsedUp) {
    // The list has two titles, so only 0 and 1 are valid. One saved index lies past the end and
    // one below zero; both must lead to the first title without the list being read at that index.
    for (int saved : {7, -3}) {
        HouseAdManager::NativeIndex(saved);
        HouseAdManager::NativeShowNum(0);
        EXPECT_EQ(Show(), (std::pair<int, int>{0, 1})) << saved;
    }
}

TEST_F(HouseAdRotationTest, VideosOfTheListAreCachedByNameAndUnsafeNamesAreRefused) {
    Show();  // "Run Run": a full address, cached under its last part
    Frames(3);
    EXPECT_EQ(ReadFile(cache.path() / "run.mp4"), "run-bytes");
    // "Run Run" has had one show. Two more use it up, so the third pass of this loop is the first
    // show of "Jump".
    for (int i = 0; i < 3; ++i)
        Show();  // "Jump" from the video folder
    Frames(3);
    EXPECT_EQ(ReadFile(cache.path() / "jump.mp4"), "jump-bytes");
    EXPECT_EQ(panel->video->url, (cache.path() / "jump.mp4").string());
    const size_t requests = Requests().size();
    // Six shows bring both titles round again: "Jump" twice, "Run Run" three times, then "Jump".
    // Both files are in the cache by now.
    for (int i = 0; i < 6; ++i)
        Show();
    EXPECT_EQ(Requests().size(), requests);  // cached: no second download

    // Two of the names climb out of the cache folder, one is an absolute path and ".." is a
    // folder. "list.txt" is a plain name, but it belongs to the cached list, which a video stored
    // under it would overwrite.
    for (const char* name : {"../../escape.mp4", "../x", "/etc/passwd", "list.txt", ".."}) {
        HouseAdManager::LoadNativeDatas(std::string("H\t") + kBase +
                                        "/videos\nhead\n-\t\t\n1\tcom.x.y\t\t\t\t" + name +
                                        "\tEscape\tE");
        LogCapture log;
        const size_t before = Requests().size();
        // Far above the limit of three, or six after a tap, so the next show has to choose a title
        // again and takes the only one in the new list.
        HouseAdManager::NativeShowNum(99);
        Show();
        Frames(3);
        EXPECT_EQ(Requests().size(), before) << name;
        EXPECT_TRUE(log.Contains(LogType::Warning, "refused")) << name;
        EXPECT_EQ(panel->gameName->text(), "Escape") << name;  // the panel still shows the title
    }
    EXPECT_FALSE(std::filesystem::exists(cache.path().parent_path() / "escape.mp4"));
    EXPECT_FALSE(std::filesystem::exists(cache.path() / "x"));
    EXPECT_EQ(ReadFile(CacheFile()), "");  // the list's own cache is never a video
}

TEST_F(HouseAdRotationTest, APanelPreparesOnTheEndActionAndADestroyedOneIsNoLongerCalled) {
    HouseAdManager::LoadNativeDataEndAction.Invoke();
    EXPECT_TRUE(panel->ad->activeSelf());
    // Preparing the panel counts as one show. If the destroyed panel were still attached, the
    // second call below would raise this to 2.
    EXPECT_EQ(HouseAdManager::NativeShowNum(), 1);
    engine::Object::DestroyImmediate(panel->gameObject());
    HouseAdManager::LoadNativeDataEndAction.Invoke();  // no call into the dead panel
    EXPECT_EQ(HouseAdManager::NativeShowNum(), 1);

    // With nothing to show a new panel hides itself.
    HouseAdManager::LoadNativeDatas("");
    HouseAdNative* empty = MakePanel();
    empty->Init();
    EXPECT_FALSE(empty->gameObject()->activeSelf());
    std::string link, name, contents;
    bool load = true;
    // No title is available, so name stays empty and load stays true. The 0 is not proof of that
    // by itself, since a refused video name gives 0 as well while the title is still filled in.
    EXPECT_EQ(HouseAdManager::LoadNativeData(nullptr, nullptr, link, name, contents, load), 0);
    EXPECT_TRUE(load);
    EXPECT_EQ(name, "");
}

TEST_F(HouseAdRotationTest, TheVideoPlaysUnderThePanelOncePrepared) {
    // The file already lies under the name the video of "Run Run" is cached by, so preparing it
    // needs no download.
    WriteFile(cache.path() / "run.mp4", "run-bytes");
    panel->ShowAd();
    EXPECT_TRUE(panel->loadingImage->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(panel->video->isPrepared());
    EXPECT_FALSE(panel->loadingImage->activeSelf());
    // The player is taken out of the panel while it loads. Being back under the advertisement
    // shows that preparing ran to its end, as does the hidden loading image.
    EXPECT_EQ(panel->video->transform()->parent(), panel->ad->transform());
    EXPECT_EQ(panel->video->playbackSpeed, 1.f);
}

TEST_F(HouseAdRotationTest, APanelHiddenWhileItsVideoLoadsTakesTheVideoBack) {
    panel->ShowAd();  // the video is detached until prepared
    ASSERT_NE(panel->video->transform()->parent(), panel->ad->transform());
    // Hiding the panel breaks off the loading, so the step that normally puts the video back would
    // not come. The panel must take it back itself, or the player would stay outside its
    // hierarchy.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(panel->video->transform()->parent(), panel->ad->transform());

    // Destroyed while loading: the detached video goes with the panel.
    panel->gameObject()->SetActive(true);
    panel->ShowAd();
    // Taken before the panel goes, because its own reference cannot be read afterwards. This one
    // turns false once the video is destroyed.
    engine::Ref<VideoPlayer> video = panel->video;
    ASSERT_NE(video->transform()->parent(), panel->ad->transform());
    // Destroy takes effect only with the following frame, hence the step before the check. The
    // video is no child of the panel at this point, so it goes only if the panel destroys it
    // explicitly.
    engine::Object::Destroy(panel->gameObject());
    Frames(1);
    EXPECT_FALSE(video);
}

}  // namespace
}  // namespace tarnwick
