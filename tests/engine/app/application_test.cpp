// Application facts, resources and the PlayerPrefs facade.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/app/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Exercises the static facades for links, screen facts, asset files and saved preferences.
// Application, Screen and PlayerPrefs work on the current engine, so a test creates one first; an
// engine made in an inner scope takes over until it is destroyed, and then the outer one's values
// are back. The assets folder is set without any engine and has to be reset by hand.
TEST(ApplicationTest, OpenUrlAcceptsOnlyWebMailAndStoreLinks) {
    Engine engine;
    std::vector<std::string> opened;
    Application::state().urlOpener = [&](const std::string& u) { opened.push_back(u); };
    LogCapture log;
    Application::OpenURL("https://example.com/a?b=c");
    Application::OpenURL("mailto:support@example.com?subject=Hi");
    Application::OpenURL("market://details?id=x");
    Application::OpenURL("file:///etc/passwd");
    Application::OpenURL("javascript:alert(1)");
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST(ApplicationTest, FactsBelongToTheEngineAndHaveSaneDefaults) {
    Engine engine;
    EXPECT_FALSE(Application::persistentDataPath().empty());
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1280, 720}));
    Screen::SetResolution(0, -1);  // ignored
    EXPECT_EQ(Screen::height(), 720);
    {
        Engine other;
        // The default width of a new engine, not the height set above.
        EXPECT_EQ(Screen::width(), 720);  // each engine has its own facts
    }
}

TEST(ResourcesTest, PathsMustStayInsideTheAssetsFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "names");
    // The text starts with a UTF-8 byte order mark, which loading must strip.
    std::ofstream(dir / "names" / "first.txt") << "\xEF\xBB\xBF"
                                               << "Ana\nBo\n";
    Resources::SetAssetsDir(dir.string());
    EXPECT_EQ(Resources::LoadText("names/first").value_or(""), "Ana\nBo\n");
    EXPECT_EQ(Resources::List("names"), std::vector<std::string>{"names/first.txt"});
    LogCapture log;
    // The third path enters `names` but climbs two levels, ending outside the folder.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "names/../../x", ""}) {
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
    }
    EXPECT_EQ(log.Count(LogType::Warning), 4);
    EXPECT_FALSE(Resources::LoadText("names/missing"));
    // The setting outlives this test, and its folder is about to be deleted.
    Resources::SetAssetsDir(std::nullopt);
    fs::remove_all(dir);
}

TEST(PlayerPrefsTest, GoesThroughTheCurrentEnginesStore) {
    Engine engine;
    PlayerPrefs::SetInt("StageNum", 12);
    PlayerPrefs::SetString("Name", "Ana");
    EXPECT_EQ(PlayerPrefs::GetInt("StageNum"), 12);
    EXPECT_TRUE(PlayerPrefs::HasKey("Name"));
    PlayerPrefs::DeleteKey("Name");
    EXPECT_EQ(PlayerPrefs::GetString("Name", "none"), "none");
    {
        Engine fresh;  // a new engine starts with its own empty in-memory store
        // The fallback of -1 tells a missing key from a stored 12.
        EXPECT_EQ(PlayerPrefs::GetInt("StageNum", -1), -1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("StageNum"), 12);
}

}  // namespace
}  // namespace engine
