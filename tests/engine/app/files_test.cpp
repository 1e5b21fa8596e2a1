// File helpers: reads, folders, atomic writes that keep the old file on any failure, and the
// join of an outside name that never leaves its folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/app/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("files-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in `folder`, to see that no temporary file was left behind.
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(FilesTest, WrittenBytesReadBackIntactAsBytesAndText) {
    const std::string data("a\0b\xFF\r\n\xEF\xBB", 8);
    ASSERT_TRUE(files::WriteTextAtomic(dir / "blob.bin", data));
    auto bytes = files::ReadBytes(dir / "blob.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), data);
    EXPECT_EQ(files::ReadText(dir / "blob.bin").value_or(""), data);
    ASSERT_TRUE(files::WriteTextAtomic(dir / "empty", ""));
    EXPECT_EQ(files::ReadText(dir / "empty").value_or("x"), "");
}

TEST_F(FilesTest, UnreadablePathsWarnAndAnswerNothing) {
    fs::create_directories(dir / "folder");
    for (const fs::path& p : {dir / "missing.txt", dir / "folder"}) {
        LogCapture log;
        EXPECT_FALSE(files::ReadText(p)) << p;
        EXPECT_FALSE(files::ReadBytes(p)) << p;
        EXPECT_EQ(log.Count(LogType::Warning), 2) << p;
        EXPECT_TRUE(log.Contains(p.string())) << p;
    }
}

TEST_F(FilesTest, FoldersAreCreatedWithTheirParents) {
    EXPECT_TRUE(files::CreateFolders(dir / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(files::CreateFolders(dir / "a" / "b"));  // already there
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    EXPECT_FALSE(files::CreateFolders(dir / "file" / "sub"));
    EXPECT_FALSE(files::CreateFolders(dir / "file"));
    EXPECT_FALSE(files::CreateFolders(""));
    EXPECT_EQ(log.Count(LogType::Warning), 3);
}

TEST_F(FilesTest, AtomicWriteReplacesTheOldFileAndLeavesNoTemporary) {
    std::ofstream(dir / "save.json") << "old";
    ASSERT_TRUE(files::WriteTextAtomic(dir / "save.json", "new"));
    EXPECT_EQ(Slurp(dir / "save.json"), "new");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, FailedAtomicWritesKeepWhatWasThere) {
    fs::create_directories(dir / "taken" / "inside");
    std::ofstream(dir / "taken" / "inside" / "keep") << "kept";
    std::ofstream(dir / "plain") << "plain";
    struct Case {
        const char* name;
        fs::path target;
    };
    const Case cases[] = {
        {"folder missing", dir / "nowhere" / "save.json"},
        {"target is a folder", dir / "taken"},
        {"a file where the folder should be", dir / "plain" / "save.json"},
        {"no file name", dir / ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(files::WriteTextAtomic(c.target, "new")) << c.name;
        EXPECT_EQ(log.Count(LogType::Warning), 1) << c.name;
        EXPECT_EQ(Entries(dir), (std::vector<std::string>{"plain", "taken"})) << c.name;
    }
    EXPECT_EQ(Slurp(dir / "plain"), "plain");
    EXPECT_EQ(Slurp(dir / "taken" / "inside" / "keep"), "kept");
    EXPECT_EQ(Entries(dir / "taken"), std::vector<std::string>{"inside"});
}

// A write that fails half way (here: the file-size limit, as a full disk would) must not touch
// the old file.
TEST_F(FilesTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
    std::ofstream(dir / "save.json") << "old contents";
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    bool written = files::WriteTextAtomic(dir / "save.json", std::string(64 * 1024, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(LogType::Warning, "the old file is kept"));
    EXPECT_EQ(Slurp(dir / "save.json"), "old contents");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, OutsideNamesThatCouldLeaveTheFolderAreRefused) {
    const std::string unsafe[] = {
        "",
        ".",
        "..",
        "...",
        "../save.json",
        "..\\save.json",
        "a/b",
        "/etc/passwd",
        "a\\b",
        "C:\\x",
        "C:x",
        "save.json:stream",
        std::string("save\0.json", 10),
        "a\nb",
        "tab\t",
        "\x7f",
        " ",
        "   ",
        ". .",
        ".. ",
        " ..",
        " name",
        "name ",
        "name.",
        "name..",
        std::string(256, 'a'),
    };
    for (const std::string& name : unsafe) {
        LogCapture log;
        EXPECT_FALSE(files::JoinUntrustedName(dir, name)) << "[" << name << "]";
        EXPECT_EQ(log.Count(LogType::Warning), 1) << "[" << name << "]";
        EXPECT_FALSE(files::WhyUnsafeName(name).empty()) << "[" << name << "]";
    }
}

TEST_F(FilesTest, PlainNamesJoinTheFolder) {
    const std::string safe[] = {
        "save.json",   "progress_2",       ".hidden", "a..b",
        "level-1.txt", "\xE5\x90\x8D.txt", "x y",     std::string(255, 'a'),
    };
    for (const std::string& name : safe) {
        auto joined = files::JoinUntrustedName(dir, name);
        ASSERT_TRUE(joined) << name;
        EXPECT_EQ(*joined, dir / name);
        EXPECT_EQ(joined->parent_path(), dir);
    }
    LogCapture log;
    EXPECT_FALSE(files::JoinUntrustedName("", "save.json"));  // no folder: not the working one
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

}  // namespace
}  // namespace engine
