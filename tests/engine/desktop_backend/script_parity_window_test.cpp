// One script through the real `game` executable headless and in the window, at the same --size
// and --delta from the same saved progress: both end the same way, on the same frame. The
// script sways the head's handle, whose short drags spend the first stage's stamina only when
// the headless screen is the window's size.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/game_process.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSize = "540x960";
constexpr const char* kDelta = "0.0166667";

// No consent tap: the first run's consent is answered in the saved progress both runs start
// from (a headless run grants it by script, the window asks in a dialog).
constexpr const char* kHeadSway =
    "wait 3.5\n"
    "tap WeaponPanel1\n"
    "wait 0.3\n"
    "drag HandleSet_Head 70 0 0.3\n"
    "drag HandleSet_Head -70 0 0.3\n"
    "wait 0.2\n"
    "expect START\n";

// The line the script player ends a finished script with: commands, frames and game time.
std::string DoneLine(const std::string& output) {
    const size_t at = output.find("script: done");
    if (at == std::string::npos) return {};
    return output.substr(at, output.find('\n', at) - at);
}

class ScriptParityWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("script_parity_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        env = {"XDG_DATA_HOME=" + (dir / "xdg").string()};
        script = dir / "head_sway.txt";
        std::ofstream(script) << kHeadSway;
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // A copy of the saved progress of a first run whose consent was answered.
    fs::path SavedProgress(const std::string& name) {
        const fs::path first = dir / "first";
        if (!fs::exists(first)) {
            app::testing::GameProcess game;
            EXPECT_TRUE(
                game.Start({"--headless", "--frames", "10", "--data", first.string()}, env));
            EXPECT_EQ(game.Wait(), 0) << game.output();
        }
        const fs::path copy = dir / name;
        fs::copy(first, copy, fs::copy_options::recursive);
        return copy;
    }

    fs::path dir, script;
    std::vector<std::string> env;
};

TEST_F(ScriptParityWindowTest, TheHeadSwayShowsStartHeadlessAndInTheWindowOnTheSameFrame) {
    app::testing::GameProcess headless;
    ASSERT_TRUE(headless.Start({"--headless", "--size", kSize, "--delta", kDelta, "--data",
                                SavedProgress("headless").string(), "--script", script.string()},
                               env));
    ASSERT_EQ(headless.Wait(), 0) << headless.output();
    EXPECT_NE(headless.output().find(std::string("headless: ") + kSize + " screen"),
              std::string::npos)
        << headless.output();
    const std::string headlessDone = DoneLine(headless.output());
    ASSERT_FALSE(headlessDone.empty()) << headless.output();

    // Fixed steps of --delta in the window too: --screenshot asks for them.
    app::testing::GameProcess window;
    ASSERT_TRUE(window.Start({"--window", "--size", kSize, "--delta", kDelta, "--screenshot",
                              (dir / "last.png").string(), "--data",
                              SavedProgress("window").string(), "--script", script.string()},
                             env, true, dir.string()));
    const int code = window.Wait();
    if (window.output().find("no window could be opened") != std::string::npos)
        GTEST_SKIP() << "desktop: no OpenGL context: " << window.output();
    ASSERT_EQ(code, 0) << window.output();
    EXPECT_NE(window.output().find(std::string("window: ") + kSize), std::string::npos)
        << window.output();
    EXPECT_EQ(DoneLine(window.output()), headlessDone) << window.output();
}

}  // namespace
