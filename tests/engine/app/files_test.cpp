// File helpers: reads, folders, atomic writes that keep the old file on any failure, and the
// join of an outside name that never leaves its folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "engine/app/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, so a test can compare Entries(dir) with an exact
// list of names and notice any stray file.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs running at the same time apart, and the static
        // counter keeps the tests of one process apart: process 812 uses files-test-812-0, then
        // files-test-812-1.
        dir = fs::temp_directory_path() /
              ("files-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // This overload reports a failed removal through ec instead of throwing out of the
        // teardown.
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
        // A directory iterator gives entries in no fixed order, so they are sorted to be
        // comparable with a literal list.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(FilesTest, WrittenBytesReadBackIntactAsBytesAndText) {
    // The length 8 is given because the literal holds a NUL that would otherwise end the string
    // after one byte. The last two bytes begin a three-byte UTF-8 sequence without ending it, so a
    // reader that repaired text would change them.
    const std::string data("a\0b\xFF\r\n\xEF\xBB", 8);
    ASSERT_TRUE(files::WriteTextAtomic(dir / "blob.bin", data));
    auto bytes = files::ReadBytes(dir / "blob.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), data);
    EXPECT_EQ(files::ReadText(dir / "blob.bin").value_or(""), data);
    ASSERT_TRUE(files::WriteTextAtomic(dir / "empty", ""));
    // The fallback "x" differs from the contents, so an empty file must come back as a present,
    // empty value and not as a failed read.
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

// A FIFO without a writer would hold an open for reading for ever; a device is no file either.
TEST_F(FilesTest, NonRegularFilesAreRefusedWithoutWaitingOnThem) {
    const fs::path fifo = dir / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::function<bool(const fs::path&)> readers[] = {
        [](const fs::path& p) { return files::ReadText(p).has_value(); },
        [](const fs::path& p) { return files::ReadBytes(p).has_value(); },
    };
    for (const fs::path& p : {fifo, fs::path("/dev/null")}) {
        for (const auto& read : readers) {
            LogCapture log;
            // The async policy forces a thread of its own, which leaves this one free to time out.
            // A deferred task would only run inside get() and could block there for good.
            std::future<bool> answer = std::async(std::launch::async, read, p);
            // Only a broken build gets here with the read still waiting: a writer lets it go so
            // the test fails instead of hanging.
            bool waited = answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready;
            // A non-blocking open for writing succeeds on a FIFO only while a reader has it open
            // or waits to. Closing it at once gives that reader end of file, so get() below can
            // return.
            if (waited) ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
            EXPECT_FALSE(waited) << p;
            EXPECT_FALSE(answer.get()) << p;
            EXPECT_TRUE(log.Contains(LogType::Warning, p.string() + ": not a regular file")) << p;
        }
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
    // One warning for each refusal above: a file in the middle of the path, a file at its end, and
    // an empty path.
    EXPECT_EQ(log.Count(LogType::Warning), 3);
}

TEST_F(FilesTest, AtomicWriteReplacesTheOldFileAndLeavesNoTemporary) {
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // old contents are on disk before the replacement starts.
    std::ofstream(dir / "save.json") << "old";
    ASSERT_TRUE(files::WriteTextAtomic(dir / "save.json", "new"));
    EXPECT_EQ(Slurp(dir / "save.json"), "new");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"save.json"});
}

// The temporary of a long name must still fit in a folder entry, cut between characters; the
// three lengths of three-byte characters put the cut at every place inside one, whatever the
// length of the temporary's suffix.
TEST_F(FilesTest, NamesUpToTheLongestAllowedAreWrittenAndReadBack) {
    const std::string wide = "\xE5\x90\x8D";  // three bytes in UTF-8
    std::string wides;
    // 84 characters of three bytes make 252 bytes, so the names below come to 255, 253 and 254
    // bytes, with their character boundaries shifted by zero, one and two bytes.
    for (int i = 0; i < 84; ++i)
        wides += wide;
    const std::string names[] = {
        std::string(241, 'a'), std::string(255, 'b'), wides + wide, "c" + wides, "cc" + wides,
    };
    // Non-blocking, so the read loop below ends once the queue is empty. Only creations are
    // watched: the final rename is a move event, which leaves one event for each write, the one of
    // its temporary.
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
    for (const std::string& name : names) {
        ASSERT_TRUE(files::WhyUnsafeName(name).empty()) << name.size();
        for (const char* text : {"first", "second"}) {  // a new file, then one replaced
            LogCapture log;
            ASSERT_TRUE(files::WriteTextAtomic(dir / name, text)) << name.size();
            EXPECT_EQ(files::ReadText(dir / name).value_or(""), text) << name.size();
            EXPECT_EQ(log.Count(LogType::Warning), 0) << name.size();
        }
        EXPECT_EQ(Entries(dir), std::vector<std::string>{name}) << name.size();
        fs::remove(dir / name);
    }
    // Every temporary was a start of its target's name that ends between two characters.
    std::vector<std::string> temporaries;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            if (event->len > 0) temporaries.emplace_back(event->name);
            // An event is a fixed header followed by len bytes of NUL-padded name, so the next one
            // starts after both.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    // Five names written twice give ten events in order, which is why i / 2 finds the target
    // below: events 6 and 7 belong to names[3].
    ASSERT_EQ(temporaries.size(), 2 * std::size(names));
    for (size_t i = 0; i < temporaries.size(); ++i) {
        const std::string& name = names[i / 2];
        const std::string& temp = temporaries[i];
        size_t stem = temp.rfind(".tmp-");
        ASSERT_NE(stem, std::string::npos) << temp;
        EXPECT_LE(temp.size(), 255u);
        EXPECT_EQ(name.compare(0, stem, temp, 0, stem), 0) << temp;
        if (stem < name.size()) {  // cut: between characters, and no more than that needs
            // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte left out is not
            // one of them, the cut fell between two characters.
            EXPECT_NE(static_cast<unsigned char>(name[stem]) & 0xC0, 0x80) << temp;
            // Backing off to the start of a three-byte character gives up at most two bytes of the
            // 255 allowed, hence 253.
            EXPECT_GE(temp.size(), 253u) << temp;
        }
    }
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
        // The extra parentheses keep the macro from splitting the braced list at its comma.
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
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // fails with an error the code under test can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // 64 KiB against a limit of 4096 bytes: the start can be written and the rest cannot. The
    // limit is process-wide, so it is lifted before any check can leave the test.
    bool written = files::WriteTextAtomic(dir / "save.json", std::string(64 * 1024, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(LogType::Warning, "the old file is kept"));
    EXPECT_EQ(Slurp(dir / "save.json"), "old contents");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, OutsideNamesThatCouldLeaveTheFolderAreRefused) {
    // The name with a NUL needs its explicit length of 10; without it the string would be just
    // "save", a name that is accepted. The 256-byte name is one byte past the longest accepted one
    // in PlainNamesJoinTheFolder.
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
