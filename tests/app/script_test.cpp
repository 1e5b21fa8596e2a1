// Reading scripts: every command with its arguments, comments and blank lines, and each faulty
// line reported by its number before anything runs.
#include "app/script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandWithItsLineAndSkipsCommentsAndBlankLines) {
    const char* text =
        "# the title, then a drag\n"
        "wait 2.5\n"
        "\n"
        "   tap  Start Button  \n"
        "\t# an indented comment\n"
        "drag Handle Left -40 +12.5 0.5\n"
        "key back\r\n"
        "shot out/title.PNG\n"
        "expect Stage 1 # of 12\n"
        "wait 0";  // no newline at the end
    Script script;
    ScriptError error;
    ASSERT_TRUE(Script::Parse(text, script, error)) << error.line << ": " << error.why;
    const std::vector<ScriptCommand>& c = script.commands();
    // The checks below index the list up to 6, so a wrong count has to end the test here.
    ASSERT_EQ(c.size(), 7u);

    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_FLOAT_EQ(c[0].seconds, 2.5f);

    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[1].name, "Start Button");  // names may hold spaces
    // The source is trimmed at both ends but keeps its inner double space, while the name starts
    // after the whole gap.
    EXPECT_EQ(c[1].source, "tap  Start Button");

    EXPECT_EQ(c[2].kind, Kind::Drag);
    EXPECT_EQ(c[2].line, 6);
    // The last three words are the numbers and what stands between them and the command is the
    // name, so a name of two words needs no quotes.
    EXPECT_EQ(c[2].name, "Handle Left");
    EXPECT_FLOAT_EQ(c[2].dx, -40);
    EXPECT_FLOAT_EQ(c[2].dy, 12.5f);
    EXPECT_FLOAT_EQ(c[2].seconds, 0.5f);

    EXPECT_EQ(c[3].kind, Kind::KeyBack);  // a Windows line end is a blank
    EXPECT_EQ(c[3].line, 7);

    EXPECT_EQ(c[4].kind, Kind::Shot);
    EXPECT_EQ(c[4].name, "out/title.PNG");

    EXPECT_EQ(c[5].kind, Kind::Expect);
    EXPECT_EQ(c[5].name, "Stage 1 # of 12");  // '#' only starts a comment at the line's start

    // The last line is read although no newline ends it, and 0 is accepted as the lower end of the
    // range for seconds.
    EXPECT_EQ(c[6].line, 10);
    EXPECT_FLOAT_EQ(c[6].seconds, 0);
}

// Text without commands parses as a success with an empty list, so a caller cannot take an empty
// list for a failure.
TEST(ScriptTest, AnEmptyScriptIsValid) {
    for (const char* text : {"", "\n\n", "# nothing\n  \n"}) {
        Script script;
        ScriptError error;
        EXPECT_TRUE(Script::Parse(text, script, error)) << text;
        EXPECT_TRUE(script.commands().empty());
    }
}

// Each case puts one faulty line among good ones and checks the line number, a part of the reason
// and that no command survives.
TEST(ScriptTest, AFaultyLineIsReportedByNumberAndNothingIsKept) {
    struct Case {
        const char* line;
        const char* why;  // found in the reason
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "wait needs the seconds"},
        {"wait soon", "seconds must be a number"},
        {"wait 1 2", "wait takes one number"},
        {"wait -1", "between 0 and 3600"},
        {"wait 4000", "between 0 and 3600"},
        {"wait nan", "must be a number"},
        {"wait inf", "must be a number"},
        {"wait 1s", "must be a number"},
        {"tap", "tap needs a name"},
        {"drag", "drag needs"},
        {"drag Handle", "drag needs"},
        {"drag Handle 10 20", "drag needs a name, DX, DY and seconds"},
        {"drag 10 20 1", "drag needs"},
        {"drag Handle x 20 1", "DX and DY must be numbers"},
        {"drag Handle 10 20 -1", "between 0 and 3600"},
        {"drag Handle 10 20 later", "seconds must be a number"},
        {"key", "the only key is back"},
        {"key home", "the only key is back"},
        {"key back back", "the only key is back"},
        {"shot", "shot needs a file"},
        {"shot title.jpg", "ends in .png"},
        {"shot .png", "ends in .png"},
        {"expect", "expect needs a text"},
        {"expect   ", "expect needs a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Good lines before the faulty one, so the number counts them.
        const std::string text = "# check\nwait 1\n\n" + std::string(c.line) + "\nwait 1\n";
        Script script;
        ScriptError error;
        EXPECT_FALSE(Script::Parse(text, script, error));
        EXPECT_EQ(error.line, 4);
        EXPECT_NE(error.why.find(c.why), std::string::npos) << error.why;
        EXPECT_TRUE(script.commands().empty());
    }
}

// Faults of the file as a whole belong to no line, and the reason alone tells them apart.
TEST(ScriptTest, LoadReportsFilesThatAreNoScriptsAsLineZero) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("script_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Script script;
    ScriptError error;

    EXPECT_FALSE(Script::Load((dir / "missing.txt").string(), script, error));
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.why.find("cannot read"), std::string::npos);

    const fs::path binary = dir / "binary.txt";
    // The length of 9 is needed: without it the string would end at the zero byte, after 7
    // characters, and the file would be plain text.
    std::ofstream(binary, std::ios::binary) << std::string("wait 1\n\0\n", 9);
    EXPECT_FALSE(Script::Load(binary.string(), script, error));
    EXPECT_NE(error.why.find("not a text file"), std::string::npos);

    const fs::path big = dir / "big.txt";
    // One byte over the limit, and nothing but newlines, which would parse as a valid empty
    // script, so the size alone can refuse it.
    std::ofstream(big) << std::string((1 << 20) + 1, '\n');
    EXPECT_FALSE(Script::Load(big.string(), script, error));
    EXPECT_NE(error.why.find("larger than 1 MiB"), std::string::npos);

    const fs::path good = dir / "good.txt";
    std::ofstream(good) << "wait 1\nexpect x\n";
    // The same script and error objects went through three failures, which must not spoil a good
    // load.
    EXPECT_TRUE(Script::Load(good.string(), script, error));
    EXPECT_EQ(script.commands().size(), 2u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
