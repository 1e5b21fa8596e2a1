// House advertisements against a real HTTP server on the loopback address, through libcurl:
// the version and list downloaded, cached and read back; the same stamp asks for nothing more;
// names that would leave the cache folder are never fetched or written; a connection dropped in
// the middle of the list leaves the old cache as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/player_prefs.h"
#include "tests/engine/app/loopback_http_server.h"
#include "tests/library/ads/house_ad_fixture.h"

namespace tarnwick {
namespace {

using engine::testing::LoopbackHttpServer;
using testing::HouseAdList;
using testing::ReadFile;

class HouseAdLoopbackTest : public testing::HouseAdTest {
protected:
    HouseAdLoopbackTest() { engine::WebService::Of(engine).SetTransport(nullptr); }  // libcurl

    void SetUp() override {
        ASSERT_TRUE(server.listening());
        base = "http://127.0.0.1:" + std::to_string(server.port());
        list = HouseAdList(base);
        Route("/ctrl/version.txt", "24.03.15\tnote\r\n");
        Route("/ctrl/list.txt", list);
        Route("/videos/jump.mp4", std::string("\0\1\2jump", 7));
    }
    void Route(const std::string& path, std::string body, int status = 200) {
        LoopbackHttpServer::Route route;
        route.status = status;
        route.body = std::move(body);
        server.SetRoute(path, std::move(route));
    }
    // Steps frames until `done` holds: at most 600 frames and 5 s of wall time. Answers arrive
    // from libcurl's worker, so no test depends on the frame they arrive in.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int frame = 0; frame < 600 && !done(); ++frame) {
            if (std::chrono::steady_clock::now() > deadline) break;
            engine.Step(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::vector<std::string> Requests() const { return server.requests(); }
    long Asked(const std::string& path) const {
        const auto all = server.requests();
        return std::count(all.begin(), all.end(), path);
    }

    LoopbackHttpServer server;  // outlives the engine, so no transfer waits on a dead server
    std::string base;
    std::string list;
};

TEST_F(HouseAdLoopbackTest, TheListIsDownloadedCachedAndReadBackAndTheSameStampAsksForNothingMore) {
    NewRun(base);
    ASSERT_TRUE(StepUntil([] { return HouseAdManager::LoadedNativeData; }));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"/ctrl/version.txt", "/ctrl/list.txt"}));
    EXPECT_EQ(ReadFile(CacheFile()), list);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdNativeYear"), 2024);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdNativeMonth"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdNativeDay"), 15);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdNativeHour"), 0);
    EXPECT_EQ(HouseAdManager::NativeVideoFolderUrl, base + "/videos");
    EXPECT_EQ(endActions, 1);

    NewRun(base);
    ASSERT_TRUE(StepUntil([] { return HouseAdManager::LoadedNativeData; }));
    EXPECT_EQ(Requests().size(), 3u);
    EXPECT_EQ(Requests().back(), "/ctrl/version.txt");
    EXPECT_EQ(HouseAdManager::NativeNormalDatas.size(), 2u);
    EXPECT_EQ(endActions, 1);
}

TEST_F(HouseAdLoopbackTest, AVideoIsFetchedOnceAndNamesLeavingTheCacheAreNeverFetchedOrWritten) {
    Install("com.tarnwick.puzzle");  // the normal list is active
    // The cache one folder down, so an escape would land in a folder of this test.
    const auto inner = cache.path() / "inner";
    std::filesystem::create_directories(inner);
    engine::Application::state().temporaryCachePath = inner.string();
    NewRun(base);
    ASSERT_TRUE(StepUntil([] { return HouseAdManager::LoadedNativeData; }));
    auto* player = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
    HouseAdManager::NativeIndex(1);  // "Jump", in the video folder
    std::string link, name, contents;
    bool load = true;
    HouseAdManager::LoadNativeData(player, nullptr, link, name, contents, load);
    ASSERT_TRUE(StepUntil([&] { return !player->url.empty(); }));
    EXPECT_EQ(ReadFile(inner / "jump.mp4"), std::string("\0\1\2jump", 7));
    load = true;
    HouseAdManager::LoadNativeData(player, nullptr, link, name, contents, load);
    engine.Run(5, 1.f / 60.f);
    EXPECT_EQ(Asked("/videos/jump.mp4"), 1);

    for (const std::string bad : {"../x", "/etc/passwd", "../../escape.mp4"}) {
        Route("/" + bad, "escaped");
        HouseAdManager::LoadNativeDatas("H\t" + base + "/videos\nhead\n-\t\n1\tcom.x.y\t\t\t\t" +
                                        bad + "\tEscape\tE");
        load = true;
        engine::LogCapture log;
        EXPECT_EQ(HouseAdManager::LoadNativeData(player, nullptr, link, name, contents, load), 0);
        engine.Run(30, 1.f / 60.f);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "refused")) << bad;
        EXPECT_EQ(name, "Escape");
    }
    for (const std::string& path : Requests())
        EXPECT_TRUE(path.rfind("/ctrl/", 0) == 0 || path == "/videos/jump.mp4") << path;
    EXPECT_FALSE(std::filesystem::exists(inner / "x"));
    EXPECT_FALSE(std::filesystem::exists(cache.path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(cache.path() / "escape.mp4"));
    EXPECT_EQ(ReadFile("/etc/passwd").find("escaped"), std::string::npos);
}

TEST_F(HouseAdLoopbackTest, AConnectionDroppedInTheMiddleOfTheListLeavesTheOldCache) {
    NewRun(base);
    ASSERT_TRUE(StepUntil([] { return HouseAdManager::LoadedNativeData; }));

    // A newer version whose list breaks off: the server promises more than it sends.
    Route("/ctrl/version.txt", "24.03.16");
    LoopbackHttpServer::Route broken;
    broken.body = list.substr(0, 40);
    broken.sendLength = false;
    broken.headers = {{"Content-Length", std::to_string(list.size() + 100)}};
    server.SetRoute("/ctrl/list.txt", broken);
    NewRun(base);
    ASSERT_TRUE(StepUntil([&] { return Asked("/ctrl/list.txt") >= 3; }));
    EXPECT_FALSE(HouseAdManager::LoadedNativeData);
    EXPECT_EQ(ReadFile(CacheFile()), list);
    EXPECT_FALSE(std::filesystem::exists(CacheFile().string() + ".tmp"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdNativeDay"), 15);

    // Once the server answers whole again, the new list replaces the old one.
    const std::string newer = list + "\n";
    Route("/ctrl/list.txt", newer);
    ASSERT_TRUE(StepUntil([] { return HouseAdManager::LoadedNativeData; }));
    EXPECT_EQ(ReadFile(CacheFile()), newer);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HouseAdNativeDay"), 16);
}

TEST_F(HouseAdLoopbackTest, AStoppedServerIsLoggedAndRetriedWithoutEnd) {
    // A port whose server has gone: the connection is refused.
    std::string gone;
    {
        LoopbackHttpServer closed;
        gone = "http://127.0.0.1:" + std::to_string(closed.port());
    }
    engine::LogCapture log;
    NewRun(gone);
    EXPECT_TRUE(StepUntil([&] { return log.Contains(engine::LogType::Warning, "version.txt"); }));
    EXPECT_FALSE(HouseAdManager::LoadedNativeData);
}

}  // namespace
}  // namespace tarnwick
