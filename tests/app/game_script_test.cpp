// Scripts against the game's real scene: in this process through the player, and as the
// command `game --script FILE` headless and drawing off-screen, with its output and exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner.h"
#include "app/script_player.h"
#include "content/scene/game_scene.h"
#include "engine/app/web_service.h"
#include "engine/core/engine.h"
#include "engine/render/texture2d.h"
#include "library/shell/game_manager.h"
#include "library/ui/common_ui.h"
#include "platform/device/device_services.h"
#include "tests/app/game_process.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace app {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// Checks scripts at two levels. The first fixture builds an engine in the test process, steps it
// by hand and looks at the player's error stream and the live UI. The second starts the executable
// as a child and can judge only its exit code, its merged output and the files it leaves. Script
// text goes through the parser before anything plays, so a bad line is refused before the first
// command, while a failed tap or expect stops a script already running. In the command tests, code
// 3 means the script failed and code 2 means the command line was refused.
constexpr float kDt = 1.f / 60.f;

// The game's scene as `game` starts it headless, with the back key asking to quit, as it does on
// the title: the box is what the scene shows once the logo has gone.
class GameScriptTest : public ::testing::Test {
protected:
    // The order matters: the device's country is in place before the application is prepared, and
    // the loopback limit and the scene registration both come before the load, so scene code that
    // runs while loading already meets them.
    void SetUp() override {
        platform::Device::services().localeCountry = "US";
        PrepareApplication(engine, "", false);
        WebService::Of(engine).allowOnlyLoopback = true;
        content::RegisterScenes(engine);
        engine.LoadSceneNow(content::kGameScene);
        tarnwick::GameManager::BackButtonAction.Add(&tarnwick::CommonUI::ShowExitScreen);
    }

    // A parse error only marks the test failed; the call still goes on to play. Each call makes a
    // new player, but the engine and both streams belong to the fixture, so a second call would go
    // on from the state the first one left and add to its output.
    int Play(const std::string& text) {
        Script script;
        ScriptError error;
        EXPECT_TRUE(Script::Parse(text, script, error)) << error.line << ": " << error.why;
        ScriptHost host;
        // Time passes only through these steps, not by the clock: `wait 2.5` takes about 150
        // frames of 1/60 s, however fast the machine is.
        host.frame = [this] { engine.Step(kDt); };
        ScriptPlayer player(engine, host, out, err);
        return player.Play(script);
    }

    // A missing UI or exit screen counts as closed, so a false answer alone does not prove that a
    // box was ever there. The test that relies on it first has its script expect the box's
    // question.
    static bool ExitBoxOpen() {
        tarnwick::CommonUI* ui = tarnwick::CommonUI::Instance();
        return ui && ui->exitScreen && ui->exitScreen->isOpen();
    }

    // GoogleTest makes a new fixture object for each test, so neither the engine nor the streams
    // carry over from one to the next.
    Engine engine;
    std::ostringstream out, err;
};

TEST_F(GameScriptTest, AfterTheLogoTheBackKeyAsksAndATapOnNoClosesTheBox) {
    EXPECT_EQ(Play("wait 2.5\n"
                   "key back\n"
                   "expect Would you like to quit the game?\n"
                   "tap No\n"),
              ScriptPlayer::kDone)
        << err.str();
    EXPECT_FALSE(ExitBoxOpen());
    EXPECT_FALSE(engine.quitRequested());
}

// The tap has to be the last command: once the game has quit, the player fails on any line after
// it and the result would no longer be kDone.
TEST_F(GameScriptTest, ATapOfTheNamedOkButtonQuits) {
    EXPECT_EQ(Play("wait 2.5\nkey back\ntap OkButton\n"), ScriptPlayer::kDone) << err.str();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(GameScriptTest, AnExpectationNotMetStopsAtItsLine) {
    // The box has closed, so its question is no longer there.
    EXPECT_EQ(Play("wait 2.5\nkey back\ntap NoButton\nexpect Would you like\ntap OK\n"),
              ScriptPlayer::kFailed);
    // With position 0, rfind can match only at the very start, so this is a starts-with check.
    // What follows the quoted text is left open.
    EXPECT_EQ(err.str().rfind("script: line 4: no visible text contains \"Would you like\"", 0), 0u)
        << err.str();
    EXPECT_FALSE(engine.quitRequested());  // the line after it never ran
}

TEST_F(GameScriptTest, DuringTheLogoAnExpectOfAMissingTextStopsTheScript) {
    EXPECT_EQ(Play("wait 0.5\ntap Logo\nexpect Quit\n"), ScriptPlayer::kFailed);
    // The failure names the line and the text; the scene's own texts (stage label, name tags)
    // may be listed after it.
    EXPECT_EQ(err.str().rfind("script: line 3: no visible text contains \"Quit\";", 0), 0u)
        << err.str();
}

using testing::GameRun;
using testing::RunGame;

class GameCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Tests within one process run in turn and can reuse the name, since TearDown
        // empties it.
        dir = fs::temp_directory_path() / ("game_script_test_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // child opens the file. An existing file of that name is replaced, which lets a loop write
        // the same name for each case.
        std::ofstream(path) << text;
        return path.string();
    }
    // Runs `game` with the player's folder inside the test's own tree.
    GameRun RunHere(const std::vector<std::string>& args) {
        testing::GameProcess game;
        GameRun run;
        // A game that does not start gives the default run, code -1 and no output, which fails any
        // check for 0 or 2. The xdg folder is only named here, never made, so finding it later
        // means the game wrote there.
        if (!game.Start(args, {"XDG_DATA_HOME=" + (dir / "xdg").string()})) return run;
        run.code = game.Wait();
        run.output = game.output();
        return run;
    }
    static bool Has(const GameRun& run, const std::string& text) {
        return run.output.find(text) != std::string::npos;
    }

    fs::path dir;
};

TEST_F(GameCommandTest, AScriptRunsHeadlessPrintingEachCommand) {
    const std::string shot = (dir / "title.png").string();
    const GameRun run = RunGame(
        {"--headless", "--script",
         Write("smoke.txt", "# smoke\nwait 0.5\ntap Logo\nshot " + shot + "\nwait 2\nkey back\n")});
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run, "script 2: wait 0.5\n")) << run.output;
    EXPECT_TRUE(Has(run, "script 3: tap Logo\n"));
    EXPECT_TRUE(Has(run, "script 4: headless draws nothing: no picture " + shot));
    EXPECT_TRUE(Has(run, "script 6: key back\n"));
    EXPECT_TRUE(Has(run, "script: done, 5 commands"));
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(GameCommandTest, AFailingScriptExitsWithThreeAndItsLine) {
    struct Case {
        const char* name;
        std::string script;
        const char* message;
        bool ran;  // whether the game started before the failure
    } cases[] = {
        {"expect", "wait 2.5\nexpect Stage 1\n",
         "script: line 2: no visible text contains \"Stage 1\"", true},
        {"tap", "tap Nothing Here\n", "script: line 1: nothing visible is named \"Nothing Here\"",
         true},
        {"unknown", "wait 1\nfly away\n", "script: line 2: unknown command \"fly\"", false},
        {"arguments", "wait 1\n\ndrag Logo 10\n", "script: line 3: drag needs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = RunGame({"--headless", "--script", Write("bad.txt", c.script)});
        EXPECT_EQ(run.code, 3) << run.output;
        EXPECT_TRUE(Has(run, c.message)) << run.output;
        EXPECT_EQ(Has(run, "script 1: "), c.ran) << run.output;
    }

    GameRun run = RunGame({"--headless", "--script", (dir / "missing.txt").string()});
    EXPECT_EQ(run.code, 3);
    EXPECT_TRUE(Has(run, "script: cannot read the script")) << run.output;

    run = RunGame({"--headless", "--frames", "10", "--script", Write("ok.txt", "wait 1\n")});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(Has(run, "--frames and --script exclude each other")) << run.output;
}

// Every value of the command line is read whole and in range, else the game does not start: a
// message that names the option and the value, and exit code 2.
TEST_F(GameCommandTest, ABadValueOfTheCommandLineStopsWithTwoAndSaysWhat) {
    const std::string file = Write("file.txt", "not a folder\n");
    // Many of these values would pass a looser reader: "10x" has a good number in front, " 0.1" a
    // blank that strtod skips, "inf" is above 0, and 99999999999 is beyond a 32-bit int. `--frames
    // --headless` shows that the next argument is taken as the value even when it looks like an
    // option.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames", "abc"}, "--frames wants a whole number, 0 or more, not \"abc\""},
        {{"--frames", "10x"}, "--frames wants a whole number, 0 or more, not \"10x\""},
        {{"--frames", "-1"}, "--frames wants a whole number, 0 or more, not \"-1\""},
        {{"--frames", "99999999999"}, "not \"99999999999\""},
        {{"--frames", ""}, "--frames wants a whole number"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "not \"--headless\""},
        {{"--delta", "abc"}, "--delta wants seconds above 0, for example 0.0166, not \"abc\""},
        {{"--delta", "0.02s"}, "--delta wants seconds above 0"},
        {{"--delta", "0"}, "--delta wants seconds above 0"},
        {{"--delta", "-0.1"}, "--delta wants seconds above 0"},
        {{"--delta", "nan"}, "--delta wants seconds above 0"},
        {{"--delta", "inf"}, "--delta wants seconds above 0"},
        {{"--delta", " 0.1"}, "--delta wants seconds above 0"},
        {{"--autoplay", "2abc"}, "--autoplay wants a number of stages above 0, not \"2abc\""},
        {{"--autoplay", "0"}, "--autoplay wants a number of stages above 0"},
        {{"--autoplay", "1.5"}, "--autoplay wants a number of stages above 0"},
        {{"--size", "360x640junk"}, "--size wants WIDTHxHEIGHT of 1 to 16384 pixels"},
        {{"--size", "360"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "x640"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x640"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "360x20000"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "+360x640"}, "--size wants WIDTHxHEIGHT"},
        {{"--data", ""}, "--data wants a folder"},
        {{"--data", file}, "--data: \"" + file + "\" is not a folder"},
        {{"--data", file + "/progress"},
         "--data: cannot make the folder \"" + file + "/progress\": Not a directory"},
        {{"--bogus"}, "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        // `--headless` goes first so that a case can end the command line with a bare `--frames`,
        // which then truly has no value. It also keeps the list from being empty for back() below.
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        const GameRun run = RunHere(args);
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_TRUE(Has(run, c.message)) << run.output;
        EXPECT_TRUE(Has(run, " (see --help)\n")) << run.output;
        // The colon matters: the summary of a run begins with "headless:", while a message quoting
        // "--headless" has no colon after the word.
        EXPECT_FALSE(Has(run, "headless:")) << "the game started";
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "a refused run wrote into the player's folder";
}

TEST_F(GameCommandTest, GoodValuesOfTheCommandLineRunTheGame) {
    // The summary prints the step with four decimals, so the default 1/60 shows as 0.0167 and 1e-2
    // as 0.0100. Zero frames is a valid run, unlike a zero delta.
    struct Case {
        std::vector<std::string> args;
        std::string summary;
    } cases[] = {
        {{"--frames", "0"}, "headless: 0 frames of 0.0167 s"},
        {{"--frames", "3", "--delta", "0.05"}, "headless: 3 frames of 0.0500 s"},
        {{"--frames", "2", "--delta", "1e-2"}, "headless: 2 frames of 0.0100 s"},
        {{"--size", "360x640", "--frames", "1"}, "headless: 1 frames of 0.0167 s"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.summary);
        const GameRun run = RunHere(args);
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_TRUE(Has(run, c.summary)) << run.output;
    }
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "a headless run wrote into the player's folder";
}

// A data folder that is not there yet is made, and the progress is kept in it.
TEST_F(GameCommandTest, TheDataFolderIsMadeWhenItIsNotThere) {
    // None of the three levels exists yet, so the game has to make the parents as well as the last
    // folder.
    const fs::path data = dir / "new" / "deeper" / "progress";
    const GameRun run = RunHere({"--headless", "--frames", "2", "--data", data.string()});
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::exists(data / "prefs.db"));
    EXPECT_FALSE(Has(run, "progress kept in memory")) << run.output;
}

using fixture::ReadPicture;

TEST_F(GameCommandTest, OffScreenTheScriptTakesPicturesAndTheScreenshotIsItsLastFrame) {
    const fs::path during = dir / "logo.png";
    const fs::path last = dir / "after.png";
    const GameRun run =
        RunGame({"--size", "360x640", "--screenshot", last.string(), "--script",
                 Write("shots.txt", "wait 1\nshot " + during.string() + "\nwait 1.5\n")},
                true);
    // This comes before the exit code is asserted, so a machine without an OpenGL context skips
    // the test instead of failing it.
    if (Has(run, "no window could be opened")) GTEST_SKIP() << "no OpenGL context: " << run.output;
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run, "script 2: picture " + during.string())) << run.output;
    EXPECT_TRUE(Has(run, "screenshot: " + last.string() + " at the end of the script"));

    // The logo's ring (as tools/make_logo.py paints it) in the middle of the screen during the
    // logo, and none of it once the logo has gone.
    constexpr Color kRing{236 / 255.f, 178 / 255.f, 52 / 255.f, 1};
    const fixture::Picture logo = ReadPicture(during);
    const fixture::Picture after = ReadPicture(last);
    ASSERT_EQ(logo.width, 360);
    ASSERT_EQ(logo.height, 640);
    ASSERT_EQ(after.width, 360);
    // The region spans 160 pixels each way and is centred on x = 180, half of the 360 pixel width.
    // At least a twentieth of it must be close to the ring's colour.
    EXPECT_GT(logo.FractionNear(100, 255, 260, 415, kRing, 0.1f), 0.05f);
    // The wider tolerance makes this check stricter: more shades count as the ring's colour, and
    // still not one pixel may match.
    EXPECT_EQ(after.FractionNear(100, 255, 260, 415, kRing, 0.2f), 0.f);
}

}  // namespace
}  // namespace app
