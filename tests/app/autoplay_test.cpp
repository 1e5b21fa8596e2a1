// The automatic player against the real game: `game --autoplay` headless on a fresh data
// folder plays four whole cycles through the screen, the analytics file and the saved progress
// tell the same story; the same stages played in pieces, and every template set up alone, are
// won alike; a game killed in the middle of a stage keeps what it had credited. The data folder
// as games meet it: a second game on it while the first plays, a folder the game may not write,
// gold saved as a float. The plan's reader is checked in this process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/runner.h"
#include "content/level/stage_table.h"
#include "engine/app/player_prefs.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "fight/data/lock_state.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"
#include "fight/level/stage_type.h"
#include "platform/json/json_reader.h"
#include "tests/app/game_process.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using game::PlayerPrefsManager;
using testing::GameProcess;

struct StageLine {
    int level = 0;
    std::string kind;
    std::string result;
    int gold = 0;
};

// The lines "level N, KIND, RESULT, gold G" of a run, in order.
std::vector<StageLine> StageLines(const std::string& output) {
    std::vector<StageLine> lines;
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("level ", 0) != 0) continue;
        std::vector<std::string> parts;
        std::istringstream fields(text.substr(6));
        for (std::string part; std::getline(fields, part, ',');)
            parts.push_back(part.size() > 1 && part[0] == ' ' ? part.substr(1) : part);
        if (parts.size() != 4 || parts[3].rfind("gold ", 0) != 0) continue;
        StageLine line;
        line.level = std::atoi(parts[0].c_str());
        line.kind = parts[1];
        line.result = parts[2];
        line.gold = std::atoi(parts[3].c_str() + 5);
        lines.push_back(line);
    }
    return lines;
}

// What a data folder holds once no game runs on it: the saved progress, read through the
// game's own store.
struct Saved {
    int stage = 0;
    int gold = 0;
    std::vector<bool> unlocked;
};

Saved ReadSaved(const fs::path& folder) {
    engine::Engine engine;
    PrepareApplication(engine, folder.string(), false);
    Saved saved;
    saved.stage = PlayerPrefsManager::GetStageNum();
    saved.gold = PlayerPrefsManager::GetGold();
    for (int i = 0; i < game::ResourceManager::kWeaponPresetCount; ++i)
        saved.unlocked.push_back(PlayerPrefsManager::GetWeaponState(i) == game::LockState::Unlock);
    return saved;
}

class AutoplayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("autoplay_test_" + std::to_string(getpid()));
        fs::remove_all(root);
        data = root / "data";
        xdg = root / "xdg";
        fs::create_directories(xdg);
    }
    void TearDown() override { fs::remove_all(root); }

    // The run's environment: the player's folder points into the test's own tree, so that a run
    // that wrote there would show.
    std::vector<std::string> Env() const { return {"XDG_DATA_HOME=" + xdg.string()}; }

    fs::path root, data, xdg;
};

// The kinds of the eleven levels of a cycle, in order.
const char* const kCycleKinds[] = {"normal", "normal", "normal", "bonus", "normal with tower",
                                   "normal", "normal", "normal", "vip",   "normal with tower",
                                   "boss"};

// The "level_start" and "level_end" events of a data folder's analytics file, each as
// "NAME LEVEL ATTEMPT [RESULT]".
std::vector<std::string> LevelEvents(const fs::path& folder) {
    std::vector<std::string> events;
    std::ifstream file(folder / "analytics.jsonl");
    EXPECT_TRUE(file) << "no analytics file in the data folder";
    for (std::string text; std::getline(file, text);) {
        const auto json = platform::ParseJson(text, "analytics.jsonl");
        EXPECT_TRUE(json) << text;
        if (!json) continue;
        const std::string name = platform::GetString(*json, "event");
        if (name != "level_start" && name != "level_end") continue;
        const nlohmann::json& params = platform::GetObject(*json, "params");
        std::string entry = name + " " + platform::GetString(params, "level_id", "?") + " " +
                            platform::GetString(params, "attempt", "?");
        if (name == "level_end") entry += " " + platform::GetString(params, "result", "?");
        events.push_back(entry);
    }
    return events;
}

// One start and one won end per level on the first attempt; a boss's three rounds are three
// set-ups of its level, so three starts.
std::vector<std::string> WonLevelEvents(int from, int to) {
    std::vector<std::string> expected;
    for (int level = from; level <= to; ++level) {
        const std::string l = std::to_string(level);
        if ((level - 1) % 11 == 10) {
            for (const char* round : {"1", "2", "3"})
                expected.push_back("level_start " + l + " " + round);
            expected.push_back("level_end " + l + " 3 win");
        } else {
            expected.push_back("level_start " + l + " 1");
            expected.push_back("level_end " + l + " 1 win");
        }
    }
    return expected;
}

// Checks that `lines` are levels first..first+n-1, each won in its cycle's kind, each paying.
void ExpectWonInOrder(const std::vector<StageLine>& lines, int first, int gold) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const int level = first + static_cast<int>(i);
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(lines[i].level, level);
        EXPECT_EQ(lines[i].kind, kCycleKinds[(level - 1) % 11]);
        EXPECT_EQ(lines[i].result, "won");
        EXPECT_GE(lines[i].gold, gold + 100) << "a win pays at least 100";
        gold = lines[i].gold;
    }
}

// Four cycles: every template of the stage table comes up in them, and every weapon that the
// stage rewards hand out.
constexpr int kWonLevels = 44;

TEST_F(AutoplayCommandTest, FourWholeCyclesWonInOrderWithTheirLevelEvents) {
    GameProcess game;
    ASSERT_TRUE(game.Start(
        {"--headless", "--autoplay", std::to_string(kWonLevels), "--data", data.string()}, Env()));
    ASSERT_EQ(game.Wait(), 0) << game.output();

    const std::vector<StageLine> lines = StageLines(game.output());
    ASSERT_EQ(lines.size(), static_cast<size_t>(kWonLevels)) << game.output();
    ExpectWonInOrder(lines, 1, 0);
    EXPECT_EQ(LevelEvents(data), WonLevelEvents(1, kWonLevels));
    const Saved saved = ReadSaved(data);
    EXPECT_EQ(saved.stage, kWonLevels + 1);
    EXPECT_EQ(saved.gold, lines.back().gold);
    EXPECT_TRUE(fs::is_empty(xdg)) << "an automatic run wrote into the player's folder";

    // A plain run prints the game's own lines only: the services' and the library's debug
    // lines stay in the log unless asked for.
    std::istringstream out(game.output());
    for (std::string text; std::getline(out, text);)
        EXPECT_TRUE(text.rfind("level ", 0) == 0 || text.rfind("headless: ", 0) == 0 ||
                    text.rfind("no display: ", 0) == 0)
            << text;
}

TEST_F(AutoplayCommandTest, VerbosePrintsTheDebugLinesToo) {
    GameProcess game;
    ASSERT_TRUE(
        game.Start({"--headless", "--autoplay", "1", "--data", data.string(), "--verbose"}, Env()));
    ASSERT_EQ(game.Wait(), 0) << game.output();
    for (const char* line : {"START Init AppLovin", "Consent prompt opened for 3", "level 1, "})
        EXPECT_NE(game.output().find(line), std::string::npos) << line;
}

// The same stages played in pieces, each piece a new game on the same folder: a stage plays
// the same whether the game started on it or came to it.
TEST_F(AutoplayCommandTest, TheStagesPlayedInPiecesOnOneFolderAreWonAlike) {
    int level = 1, gold = 0;
    for (int stages : {6, 5, 11, 22}) {
        SCOPED_TRACE("from level " + std::to_string(level));
        GameProcess game;
        ASSERT_TRUE(game.Start(
            {"--headless", "--autoplay", std::to_string(stages), "--data", data.string()}, Env()));
        ASSERT_EQ(game.Wait(), 0) << game.output();
        const std::vector<StageLine> lines = StageLines(game.output());
        ASSERT_EQ(lines.size(), static_cast<size_t>(stages)) << game.output();
        ExpectWonInOrder(lines, level, gold);
        level += stages;
        gold = lines.back().gold;
        EXPECT_EQ(ReadSaved(data).stage, level);
    }
    EXPECT_EQ(level, kWonLevels + 1);
    EXPECT_EQ(LevelEvents(data), WonLevelEvents(1, kWonLevels));
}

// Every template of the stage table, set up alone on the first level that plays it (the saved
// stage and the weapon the player holds by then), is won with the plan's pose.
TEST_F(AutoplayCommandTest, EveryStageTemplateSetUpAloneIsWonWithThePlansPose) {
    struct Stage {
        int level;
        std::string name;
        int preset;
    };
    std::vector<Stage> firsts;
    {
        engine::Engine engine;
        const content::StageTable table = content::StageTable::Load();
        auto* registry =
            engine::GameObject::Create("Registry")->AddComponent<game::ResourceManager>();
        std::set<std::string> seen;
        int preset = 0;
        for (int level = 1; level <= kWonLevels; ++level) {
            int cycle = 0, position = 0;
            const fight::StageType kind = fight::LevelCycle::GetStageType(level, cycle, position);
            const auto& list = table.Of(kind);
            const fight::LevelCycleInfo info =
                fight::LevelCycle::Describe(level, static_cast<int>(list.size()));
            ASSERT_GE(info.templateIndex, 0);
            const std::string& name = list[static_cast<size_t>(info.templateIndex)].name;
            if (seen.insert(name).second) firsts.push_back({level, name, preset});
            // The weapon a stage rewards is the one the player holds from the next level on.
            for (size_t i = 0; i < registry->rewardStages().size(); ++i)
                if (registry->rewardStages()[i] == level) preset = registry->rewardPresets()[i];
        }
        size_t templates = 0;
        for (fight::StageType kind : {fight::StageType::Normal, fight::StageType::Bonus,
                                      fight::StageType::Vip, fight::StageType::Boss})
            templates += table.Of(kind).size();
        ASSERT_EQ(firsts.size(), templates) << "four cycles play every template";
    }
    for (const Stage& stage : firsts) {
        SCOPED_TRACE(stage.name + " on level " + std::to_string(stage.level));
        const fs::path folder = root / stage.name;
        {
            engine::Engine engine;
            PrepareApplication(engine, folder.string(), false);
            PlayerPrefsManager::SetStageNum(stage.level);
            PlayerPrefsManager::SetWeaponState(stage.preset, game::LockState::Unlock);
            PlayerPrefsManager::SetSelectedWeaponPreset(stage.preset);
        }
        GameProcess game;
        ASSERT_TRUE(
            game.Start({"--headless", "--autoplay", "1", "--data", folder.string()}, Env()));
        EXPECT_EQ(game.Wait(), 0) << game.output();
        const std::vector<StageLine> lines = StageLines(game.output());
        ASSERT_EQ(lines.size(), 1u) << game.output();
        EXPECT_EQ(lines[0].level, stage.level);
        EXPECT_EQ(lines[0].result, "won") << game.output();
    }
}

// Killed while a stage is under way after stage 2 paid (and its free weapon was taken), the
// game starts again on the same folder where it was: the gold, the stage and the weapons.
TEST_F(AutoplayCommandTest, AKilledGameKeepsItsGoldStageAndWeaponsOnTheNextStart) {
    Saved before;
    int paid = 0;
    {
        GameProcess game;
        ASSERT_TRUE(game.Start({"--headless", "--autoplay", "5", "--data", data.string()}, Env()));
        ASSERT_TRUE(game.WaitFor("level 2, normal, won, gold ", 120)) << game.output();
        game.Kill();
        const std::vector<StageLine> lines = StageLines(game.output());
        ASSERT_GE(lines.size(), 2u);
        paid = lines[1].gold;
    }
    before = ReadSaved(data);
    EXPECT_GE(before.stage, 3);
    EXPECT_GE(before.gold, paid);
    const int presetOfStageTwo = 8;  // the free weapon offered after stage 2
    ASSERT_GT(before.unlocked.size(), static_cast<size_t>(presetOfStageTwo));
    EXPECT_TRUE(before.unlocked[presetOfStageTwo]);

    GameProcess again;
    ASSERT_TRUE(again.Start({"--headless", "--autoplay", "1", "--data", data.string()}, Env()));
    ASSERT_EQ(again.Wait(), 0) << again.output();
    const std::vector<StageLine> lines = StageLines(again.output());
    ASSERT_EQ(lines.size(), 1u) << again.output();
    EXPECT_EQ(lines[0].level, before.stage);
    EXPECT_GE(lines[0].gold, before.gold + 100);
    const Saved after = ReadSaved(data);
    EXPECT_EQ(after.stage, before.stage + 1);
    for (size_t i = 0; i < before.unlocked.size(); ++i)
        if (before.unlocked[i]) {
            EXPECT_TRUE(after.unlocked[i]) << "weapon " << i;
        }
}

// Two games on one data folder: the second, started while the first plays, says that the folder
// is in use and ends with its own exit code before it plays; the first saves every stage it
// won and its gold, and once it has ended the next game goes on from there.
TEST_F(AutoplayCommandTest, ASecondGameOnTheFolderSaysItIsInUseAndTheFirstSavesAll) {
    GameProcess first;
    ASSERT_TRUE(first.Start({"--headless", "--autoplay", "4", "--data", data.string()}, Env()));
    // Its first stage line comes after it took the folder; paused there, it holds the folder
    // for as long as the second game takes.
    ASSERT_TRUE(first.WaitFor("level 1, normal, won, gold ", 120)) << first.output();
    first.Pause();

    GameProcess second;
    ASSERT_TRUE(second.Start({"--headless", "--autoplay", "2", "--data", data.string()}, Env()));
    const int secondCode = second.Wait();
    first.Resume();
    EXPECT_EQ(secondCode, kDataFolderInUse) << second.output();
    EXPECT_NE(
        second.output().find("the data folder \"" + data.string() + "\" is in use by another game"),
        std::string::npos)
        << second.output();
    EXPECT_TRUE(StageLines(second.output()).empty()) << second.output();
    EXPECT_EQ(second.output().find("headless: "), std::string::npos) << "the second game started";

    ASSERT_EQ(first.Wait(), 0) << first.output();
    const std::vector<StageLine> lines = StageLines(first.output());
    ASSERT_EQ(lines.size(), 4u) << first.output();
    ExpectWonInOrder(lines, 1, 0);
    const Saved saved = ReadSaved(data);
    EXPECT_EQ(saved.stage, 5);
    EXPECT_EQ(saved.gold, lines.back().gold);

    GameProcess next;
    ASSERT_TRUE(next.Start({"--headless", "--autoplay", "1", "--data", data.string()}, Env()));
    ASSERT_EQ(next.Wait(), 0) << next.output();
    const std::vector<StageLine> after = StageLines(next.output());
    ASSERT_EQ(after.size(), 1u) << next.output();
    EXPECT_EQ(after[0].level, 5);
    EXPECT_GE(after[0].gold, saved.gold + 100);
    EXPECT_EQ(ReadSaved(data).stage, 6);
}

// Every file and folder under `path`, with their bytes (empty for a folder).
std::map<fs::path, std::string> Contents(const fs::path& path) {
    std::map<fs::path, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path()] =
            entry.is_directory()
                ? std::string()
                : std::string(std::istreambuf_iterator(in), std::istreambuf_iterator<char>());
    }
    return contents;
}

// Takes the write permission of `path` and of everything under it, or gives it back to its owner.
void SetWritable(const fs::path& path, bool writable) {
    const fs::perms write = writable ? fs::perms::owner_write : fs::perms::none;
    const auto set = [&](const fs::path& p) {
        const fs::perms perms =
            fs::status(p).permissions() &
            ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
        fs::permissions(p, perms | write);
    };
    set(path);
    for (const auto& entry : fs::recursive_directory_iterator(path))
        set(entry.path());
}

// A saved folder the game may not write, as a read-only copy or mount is: the game goes on from
// the saved stage with its gold, a warning says that nothing will be saved, and the folder stays
// as it was. Root writes through permission bits, so as root the game runs as nobody; the test's
// folders are open to others to read. Without the lock file of its last game no lock can be
// made there: the game reads the progress all the same, and says that it cannot lock it.
TEST_F(AutoplayCommandTest, AGameOnAFolderItMayNotWriteGoesOnFromTheSavedProgress) {
    struct Case {
        const char* name;
        bool keepLockFile;
        const char* says;
    } cases[] = {
        {"with its lock file", true, "cannot be written"},
        {"without a lock file", false, "cannot be locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / (c.keepLockFile ? "locked" : "unlocked");
        {
            GameProcess saving;
            ASSERT_TRUE(
                saving.Start({"--headless", "--autoplay", "2", "--data", folder.string()}, Env()));
            ASSERT_EQ(saving.Wait(), 0) << saving.output();
        }
        const Saved saved = ReadSaved(folder);
        ASSERT_EQ(saved.stage, 3);
        ASSERT_GT(saved.gold, 0);
        ASSERT_EQ(fs::exists(folder / DataFolderLock::kFileName), true);
        if (!c.keepLockFile) fs::remove(folder / DataFolderLock::kFileName);
        const std::map<fs::path, std::string> before = Contents(folder);
        SetWritable(folder, false);

        GameProcess game;
        if (geteuid() == 0) game.RunAs(65534, 65534);
        ASSERT_TRUE(
            game.Start({"--headless", "--autoplay", "1", "--data", folder.string()}, Env()));
        const int code = game.Wait();
        SetWritable(folder, true);
        if (code == GameProcess::kCannotSwitchUser)
            GTEST_SKIP() << "running as root, and the game cannot run as another user here (no "
                            "switch, or the build lies in a folder that user cannot reach)";
        EXPECT_EQ(code, 0) << game.output();
        const std::vector<StageLine> lines = StageLines(game.output());
        ASSERT_EQ(lines.size(), 1u) << game.output();
        EXPECT_EQ(lines[0].level, saved.stage);
        EXPECT_GE(lines[0].gold, saved.gold + 100) << "the saved gold is not there";
        EXPECT_NE(game.output().find(c.says), std::string::npos) << game.output();
        EXPECT_NE(game.output().find("nothing will be saved"), std::string::npos) << game.output();

        EXPECT_TRUE(Contents(folder) == before) << "the read-only folder was changed";
        const Saved after = ReadSaved(folder);
        EXPECT_EQ(after.stage, saved.stage);
        EXPECT_EQ(after.gold, saved.gold);
    }
}

// Gold saved as a float with a whole number in it (an older build, a hand edit) is the player's
// gold: the first stage pays on top of it, with no warning about the value.
TEST_F(AutoplayCommandTest, GoldSavedAsAWholeFloatIsThePlayersGold) {
    {
        engine::Engine engine;
        PrepareApplication(engine, data.string(), false);
        engine::PlayerPrefs::SetFloat(PlayerPrefsManager::kGold, 5000.0f);
    }
    GameProcess game;
    ASSERT_TRUE(game.Start({"--headless", "--autoplay", "1", "--data", data.string()}, Env()));
    ASSERT_EQ(game.Wait(), 0) << game.output();
    const std::vector<StageLine> lines = StageLines(game.output());
    ASSERT_EQ(lines.size(), 1u) << game.output();
    EXPECT_GE(lines[0].gold, 5100);
    EXPECT_EQ(game.output().find("does not hold a whole number"), std::string::npos)
        << game.output();
    EXPECT_EQ(ReadSaved(data).gold, lines[0].gold);
}

// The shipped plan with the line of one template replaced, and a line for each template of the
// stage table that it does not name, so that only that template's stage plays otherwise.
std::string PlanWith(const std::string& templateName, const std::string& entry) {
    std::ifstream file(AUTOPLAY_PLAN);
    EXPECT_TRUE(file) << "cannot read " << AUTOPLAY_PLAN;
    std::ostringstream plan;
    std::set<std::string> named;
    for (std::string line; std::getline(file, line);) {
        std::string first;
        std::istringstream(line) >> first;
        if (first.empty() || first[0] == '#' || first == "pose") {
            plan << line << '\n';
            continue;
        }
        named.insert(first);
        plan << (first == templateName ? templateName + " " + entry : line) << '\n';
    }
    EXPECT_TRUE(named.count(templateName)) << "the plan names no " << templateName;
    const content::StageTable table = content::StageTable::Load();
    std::size_t templates = 0;
    for (fight::StageType kind : {fight::StageType::Normal, fight::StageType::Bonus,
                                  fight::StageType::Vip, fight::StageType::Boss})
        for (const content::StageTemplateData& stage : table.Of(kind)) {
            ++templates;
            if (!named.count(stage.name)) plan << stage.name << " 0 strike_low\n";
        }
    EXPECT_GT(templates, 11u) << "the stage table did not load";
    return plan.str();
}

// A stage the plan does not win ends the run after that stage's line with its own exit code;
// the progress stays on that stage.
TEST_F(AutoplayCommandTest, AStageNotWonEndsTheRunWithItsOwnExitCode) {
    struct Case {
        const char* templateName;
        const char* entry;
        int level;
        const char* result;
    } cases[] = {
        // Braced back, the fighter holds its weapon too far up to reach the first enemy.
        {"meadow_open", "0 brace", 1, "draw"},
        // Standing, the fighter runs into the bar of the third stage.
        {"meadow_bar", "0 stand", 3, "lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        const fs::path folder = root / c.templateName;
        fs::create_directories(folder);
        const fs::path planPath = folder / "plan.txt";
        std::ofstream(planPath) << PlanWith(c.templateName, c.entry);
        const fs::path progress = folder / "data";
        GameProcess game;
        ASSERT_TRUE(game.Start({"--headless", "--autoplay", "5", "--plan", planPath.string(),
                                "--data", progress.string()},
                               Env()));
        EXPECT_EQ(game.Wait(), AutoPlayer::kNotWon) << game.output();
        EXPECT_NE(AutoPlayer::kNotWon, AutoPlayer::kFailed);

        const std::vector<StageLine> lines = StageLines(game.output());
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.level)) << game.output();
        for (int i = 0; i + 1 < c.level; ++i)
            EXPECT_EQ(lines[static_cast<size_t>(i)].result, "won");
        EXPECT_EQ(lines.back().level, c.level);
        EXPECT_EQ(lines.back().result, c.result);
        const std::string why = "autoplay: stage " + std::to_string(c.level) + " (level " +
                                std::to_string(c.level) + ", " + c.templateName +
                                ") was not won: " + c.result;
        EXPECT_NE(game.output().find(why), std::string::npos) << game.output();
        EXPECT_EQ(ReadSaved(progress).stage, c.level);
    }
    EXPECT_TRUE(fs::is_empty(xdg)) << "an automatic run wrote into the player's folder";
}

TEST(AutoplayPlanTest, ParsesTemplatesAndItsOwnPosesAndRefusesBadLines) {
    const std::string pose =
        "pose crouch 0 0 0.8 0  0 1.1 0.2  -0.14 0.9 0.3  0.14 0.8 0.2  -0.1 0.9 0.4  0.1 0.8 0.3"
        "  -0.1 0.1 0.2  0.1 0.1 -0.2  0 1.2 0.5\n";
    AutoplayPlan plan;
    ScriptError error;
    ASSERT_TRUE(AutoplayPlan::Parse("# a plan\n" + pose +
                                        "meadow_bar 1 crouch  # the bar\n"
                                        "boss_arena 0 boss_1 boss_2 boss_3\n",
                                    plan, error))
        << error.line << ": " << error.why;
    ASSERT_NE(plan.For("meadow_bar"), nullptr);
    EXPECT_EQ(plan.For("meadow_bar")->tile, 1);
    EXPECT_EQ(plan.For("meadow_bar")->poses, std::vector<std::string>{"crouch"});
    EXPECT_EQ(plan.For("boss_arena")->poses.size(), 3u);
    EXPECT_EQ(plan.For("unknown"), nullptr) << "a template the plan does not name has no line";
    ASSERT_NE(plan.poses.Find("crouch"), nullptr);
    EXPECT_FLOAT_EQ(plan.poses.Find("crouch")->positions[0].y, 0.8f);

    struct Case {
        const char* text;
        int line;
        const char* why;
    } cases[] = {
        {"meadow_open\n", 1, "the weapon tile"},
        {"# ok\nmeadow_open x strike\n", 2, "the weapon tile"},
        {"meadow_open 0\n", 1, "a pose name is missing"},
        {"pose broken 0 1 2\n", 1, "the pose table's format"},
        {"meadow_open 0 strike\nmeadow_open 1 lunge\n", 2, "a second line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(AutoplayPlan::Parse(c.text, plan, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.why.find(c.why), std::string::npos) << error.why;
    }
}

// A plan must name every template of the stage table, and nothing else, with poses that exist.
TEST(AutoplayPlanTest, CoversEveryTemplateOfTheStageTableAndNoOther) {
    content::PoseTable table;
    table.poses["strike"] = {};
    const std::vector<std::string> templates = {"meadow_open", "boss_arena"};
    struct Case {
        const char* text;
        bool covers;
        const char* why;
    } cases[] = {
        {"meadow_open 0 strike\nboss_arena 0 strike strike\n", true, ""},
        {"meadow_open 0 strike\n", false, "no line for the stage templates boss_arena"},
        {"meadow_open 0 strike\nboss_arena 0 strike\nsnow_bar 0 strike\n", false,
         "no template snow_bar"},
        {"meadow_open 0 strike\nboss_arena 0 lunge\n", false, "\"lunge\" of boss_arena"},
        {"default 0 strike\nmeadow_open 0 strike\nboss_arena 0 strike\n", false,
         "no template default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AutoplayPlan plan;
        ScriptError error;
        ASSERT_TRUE(AutoplayPlan::Parse(c.text, plan, error)) << error.why;
        EXPECT_EQ(plan.Covers(templates, table, error), c.covers);
        if (!c.covers) {
            EXPECT_NE(error.why.find(c.why), std::string::npos) << error.why;
        }
    }
}

TEST(DataFolderTest, ThePlayersFolderFollowsXdgDataHomeThenHome) {
    const char* xdgWas = std::getenv("XDG_DATA_HOME");
    const char* homeWas = std::getenv("HOME");
    const std::string xdgSaved = xdgWas ? xdgWas : "", homeSaved = homeWas ? homeWas : "";
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
        bool warns;
    } cases[] = {
        {"/tmp/xdg", "/home/p", "/tmp/xdg/Tarnwick/StickFighter", false},
        {"", "/home/p", "/home/p/.local/share/Tarnwick/StickFighter", false},
        {nullptr, "/home/p", "/home/p/.local/share/Tarnwick/StickFighter", false},
        // The XDG convention: a relative path is invalid and is ignored.
        {"xdg", "/home/p", "/home/p/.local/share/Tarnwick/StickFighter", true},
        {"./data/xdg", "/home/p", "/home/p/.local/share/Tarnwick/StickFighter", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "unset");
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        engine::LogCapture log;
        EXPECT_EQ(DefaultDataPath(), c.expected);
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_TRUE(log.Contains(
                engine::LogType::Warning,
                std::string("XDG_DATA_HOME \"") + c.xdg + "\" is not an absolute path"));
        }
    }
    if (xdgWas)
        setenv("XDG_DATA_HOME", xdgSaved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (homeWas) setenv("HOME", homeSaved.c_str(), 1);
}

// One holder at a time per folder, in this process as across processes; each folder has its
// own; a folder where no lock file can be made is no folder in use.
TEST(DataFolderTest, AFoldersLockHasOneHolderAtATime) {
    const fs::path root =
        fs::temp_directory_path() / ("data_folder_lock_" + std::to_string(getpid()));
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    std::string why;
    DataFolderLock first, second, other, nowhere;
    EXPECT_EQ(first.Acquire((root / "a").string(), why), DataFolderLock::Result::Held);
    EXPECT_EQ(second.Acquire((root / "a").string(), why), DataFolderLock::Result::InUse);
    EXPECT_NE(why.find((root / "a" / DataFolderLock::kFileName).string()), std::string::npos)
        << why;
    EXPECT_FALSE(second.held());
    EXPECT_EQ(other.Acquire((root / "b").string(), why), DataFolderLock::Result::Held);
    EXPECT_EQ(nowhere.Acquire((root / "missing").string(), why),
              DataFolderLock::Result::Unavailable);
    first.Release();
    EXPECT_EQ(second.Acquire((root / "a").string(), why), DataFolderLock::Result::Held);
    EXPECT_TRUE(second.held());
    fs::remove_all(root);
}

}  // namespace
}  // namespace app
