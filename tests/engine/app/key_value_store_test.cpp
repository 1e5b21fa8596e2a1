#include "engine/app/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <stdexcept>
#include <variant>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "key-value-store-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temp folder");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `body` in a forked child, which must end itself with _exit: no destructors, no atexit,
// nothing closed, just like a process that is killed. Answers the exit code.
int RunInChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(100);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

class KeyValueStoreFileTest : public ::testing::Test {
protected:
    // The folder does not exist yet: opening must create it.
    std::string StorePath() const { return (dir_.path() / "saves" / "prefs.db").string(); }
    std::unique_ptr<KeyValueStore> Open() const { return KeyValueStore::OpenFile(StorePath()); }

    TempDir dir_;
};

// --- Types and defaults -------------------------------------------------------------------------

constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
const char* const kStringDefault = "default";

struct TypeCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;  // on the key "k"
    bool has;
    int asInt;
    float asFloat;
    std::string asString;
};
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(KeyValueStoreTypeTest, EachGetAnswersTheStoredValueOrItsDefault) {
    const TypeCase& c = GetParam();
    auto store = KeyValueStore::OpenInMemory();
    c.write(*store);
    EXPECT_EQ(store->HasKey("k"), c.has);
    EXPECT_EQ(store->GetInt("k", kIntDefault), c.asInt);
    EXPECT_EQ(store->GetFloat("k", kFloatDefault), c.asFloat);
    EXPECT_EQ(store->GetString("k", kStringDefault), c.asString);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreTypeTest,
    ::testing::Values(
        TypeCase{"Missing", [](KeyValueStore&) {}, false, kIntDefault, kFloatDefault,
                 kStringDefault},
        TypeCase{"Int", [](KeyValueStore& s) { s.SetInt("k", 42); }, true, 42, 42.0f,
                 kStringDefault},
        TypeCase{"NegativeIntReadAsFloat", [](KeyValueStore& s) { s.SetInt("k", -3); }, true, -3,
                 -3.0f, kStringDefault},
        TypeCase{"Float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, true, kIntDefault, 2.5f,
                 kStringDefault},
        TypeCase{"WholeFloatIsNoInt", [](KeyValueStore& s) { s.SetFloat("k", 3.0f); }, true,
                 kIntDefault, 3.0f, kStringDefault},
        TypeCase{"String", [](KeyValueStore& s) { s.SetString("k", "hello"); }, true, kIntDefault,
                 kFloatDefault, "hello"},
        TypeCase{"NumericStringIsNoNumber", [](KeyValueStore& s) { s.SetString("k", "12"); }, true,
                 kIntDefault, kFloatDefault, "12"},
        TypeCase{"EmptyStringIsAValue", [](KeyValueStore& s) { s.SetString("k", ""); }, true,
                 kIntDefault, kFloatDefault, ""},
        TypeCase{"StringReplacesInt",
                 [](KeyValueStore& s) {
                     s.SetInt("k", 1);
                     s.SetString("k", "x");
                 },
                 true, kIntDefault, kFloatDefault, "x"},
        TypeCase{"FloatReplacesInt",
                 [](KeyValueStore& s) {
                     s.SetInt("k", 1);
                     s.SetFloat("k", 0.5f);
                 },
                 true, kIntDefault, 0.5f, kStringDefault},
        TypeCase{"IntReplacesString",
                 [](KeyValueStore& s) {
                     s.SetString("k", "x");
                     s.SetInt("k", 9);
                 },
                 true, 9, 9.0f, kStringDefault},
        TypeCase{"DeletedKey",
                 [](KeyValueStore& s) {
                     s.SetInt("k", 1);
                     s.DeleteKey("k");
                 },
                 false, kIntDefault, kFloatDefault, kStringDefault},
        TypeCase{"OtherKeysDoNotLeak",
                 [](KeyValueStore& s) {
                     s.SetInt("k2", 1);
                     s.SetString("K", "x");
                 },
                 false, kIntDefault, kFloatDefault, kStringDefault}),
    CaseName<TypeCase>);

TEST(KeyValueStoreTest, DefaultArgumentsAreZeroAndEmpty) {
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetFloat("none"), 0.0f);
    EXPECT_EQ(store->GetString("none"), "");
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(store->path(), "");
}

// --- Persistence --------------------------------------------------------------------------------

uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Checks the key answers exactly `expected` and only through the getter of its type.
void ExpectStored(const KeyValueStore& store, const std::string& key, const Value& expected) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_TRUE(store.HasKey(key));
    if (const int* i = std::get_if<int>(&expected)) {
        EXPECT_EQ(store.GetInt(key, ~*i), *i);
        EXPECT_EQ(store.GetString(key, "none"), "none");
    } else if (const float* f = std::get_if<float>(&expected)) {
        const float got = store.GetFloat(key, std::isnan(*f) ? 1.0f : std::nanf(""));
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(Bits(got), Bits(*f)) << got << " != " << *f;
        }
        EXPECT_EQ(store.GetInt(key, 12345), 12345);
        EXPECT_EQ(store.GetString(key, "none"), "none");
    } else {
        const std::string& s = std::get<std::string>(expected);
        EXPECT_EQ(store.GetString(key, s + "?"), s);
        EXPECT_EQ(store.GetInt(key, 12345), 12345);
        EXPECT_EQ(store.GetFloat(key, 0.5f), 0.5f);
    }
}

TEST_F(KeyValueStoreFileTest, ReopenedFileAnswersEveryValueExactly) {
    const std::map<std::string, Value> values = {
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"int.zero", 0},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.negative-denormal", -std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.-inf", -std::numeric_limits<float>::infinity()},
        {"float.negative-zero", -0.0f},
        {"float.third", 1.0f / 3.0f},
        {"float.whole", 5.0f},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.unicode", std::string("Grüße, 世界 🎮")},
        {"string.nul", std::string("before\0after", 12)},
        {"string.long", std::string(100000, 'z')},
        {"string.sql", std::string("'); DROP TABLE prefs; --")},
        {"", 17},
        {"ключ", std::string("значение")},
        {"鍵🔑", 0.25f},
        {std::string("nul\0key", 7), 3},
        {"'); DROP TABLE prefs; --", std::string("still here")},
        {"changed.type", std::string("now text")},
    };
    {
        auto store = Open();
        ASSERT_FALSE(store->inMemory());
        store->SetInt("changed.type", 5);
        for (const auto& [key, value] : values) {
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) store->SetInt(k, v);
                    if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
                    if constexpr (std::is_same_v<T, std::string>) store->SetString(k, v);
                },
                value);
        }
    }
    LogCapture log;
    auto store = Open();
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->path(), StorePath());
    for (const auto& [key, value] : values)
        ExpectStored(*store, key, value);
    EXPECT_FALSE(store->HasKey("nul"));  // the key with a NUL byte is not cut at it
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(KeyValueStoreFileTest, DeletionsReachTheFile) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetFloat("b", 2.0f);
        store->SetString("c", "3");
        store->DeleteKey("b");
        store->DeleteKey("never-set");  // harmless
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("c"), "3");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("c"));
        store->SetInt("after", 1);
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(KeyValueStoreFileTest, WritesSurviveAProcessThatDiesWithoutClosing) {
    const std::string path = StorePath();
    const int code = RunInChild([&] {
        auto store = KeyValueStore::OpenFile(path);
        store->SetInt("coins", 1234);
        store->SetFloat("volume", 0.25f);
        store->SetString("name", "Stick");
        _exit(store->inMemory() ? 1 : 0);
    });
    ASSERT_EQ(code, 0);

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Stick");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// How a game gets its failed writes saved once the disk has room again.
struct ResumeCase {
    const char* name;
    std::function<void(KeyValueStore&)> resume;
};
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreDiskFullTest : public KeyValueStoreFileTest,
                                  public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(KeyValueStoreDiskFullTest, FailedWritesWarnOnceKeepTheirValuesAndAreSavedLater) {
    const std::string path = StorePath();
    const std::string text(100000, 'x');
    const int code = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        // The disk is full: a file size limit stops the WAL where it ends now.
        const auto fillDisk = [&] {
            rlimit full = normal;
            full.rlim_cur = fs::file_size(path + "-wal");
            setrlimit(RLIMIT_FSIZE, &full);
        };
        const auto freeDisk = [&] { setrlimit(RLIMIT_FSIZE, &normal); };
        const auto onDisk = [&] { return KeyValueStore::OpenFile(path); };
        int faults = 0;
        auto store = KeyValueStore::OpenFile(path);
        store->SetInt("removed", 1);
        store->SetInt("cleared", 2);

        LogCapture log;
        fillDisk();
        store->DeleteKey("removed");
        store->SetString("text", text);
        if (log.Count(LogType::Warning) != 1 || !log.Contains(LogType::Warning, path)) faults |= 1;
        if (store->GetString("text") != text || store->HasKey("removed")) faults |= 2;
        freeDisk();
        GetParam().resume(*store);
        if (onDisk()->GetString("text") != text || onDisk()->HasKey("removed")) faults |= 4;

        fillDisk();  // a second stretch warns again, and a failed DeleteAll is caught up on too
        store->DeleteAll();
        store->SetInt("coins", 3);
        if (log.Count(LogType::Warning) != 2) faults |= 8;
        if (store->GetInt("coins") != 3 || store->HasKey("cleared")) faults |= 16;
        freeDisk();
        GetParam().resume(*store);
        if (log.Count(LogType::Warning) != 2 || !log.Contains(LogType::Log, "works again")) {
            faults |= 32;
        }
        _exit(faults);
    });
    ASSERT_EQ(code, 0) << "fault bits of the child";

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_FALSE(store->HasKey("cleared"));
    EXPECT_FALSE(store->HasKey("text"));
    EXPECT_FALSE(store->HasKey("removed"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreDiskFullTest,
    ::testing::Values(ResumeCase{"NextWrite", [](KeyValueStore& s) { s.SetInt("later", 4); }},
                      ResumeCase{"Save", [](KeyValueStore& s) { s.Save(); }}),
    CaseName<ResumeCase>);

// Closing after writes failed: one last try, and what still cannot be written is counted.
struct CloseCase {
    const char* name;
    bool diskFreedBeforeClose;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreCloseTest : public KeyValueStoreFileTest,
                               public ::testing::WithParamInterface<CloseCase> {};

TEST_P(KeyValueStoreCloseTest, SavesFailedWritesOrWarnsHowManyAreLost) {
    const std::string path = StorePath();
    const std::string text(100000, 'x');
    const bool freed = GetParam().diskFreedBeforeClose;
    const int code = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        auto store = KeyValueStore::OpenFile(path);
        store->SetInt("coins", 1);
        store->SetInt("gone", 2);

        LogCapture log;
        rlimit full = normal;  // the disk is full: the WAL cannot grow
        full.rlim_cur = fs::file_size(path + "-wal");
        setrlimit(RLIMIT_FSIZE, &full);
        store->SetString("text", text);
        store->DeleteKey("gone");
        if (freed) setrlimit(RLIMIT_FSIZE, &normal);
        store.reset();

        int faults = 0;
        if (log.Contains(LogType::Warning, "2 unsaved changes") == freed) faults |= 1;
        if (log.Count(LogType::Warning) != (freed ? 1 : 2)) faults |= 2;
        _exit(faults);
    });
    ASSERT_EQ(code, 0) << "fault bits of the child";

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 1);
    EXPECT_TRUE(store->GetString("text") == (freed ? text : ""));
    EXPECT_EQ(store->HasKey("gone"), !freed);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreCloseTest,
                         ::testing::Values(CloseCase{"DiskFreedAgain", true},
                                           CloseCase{"DiskStillFull", false}),
                         CaseName<CloseCase>);

// --- Damaged files ------------------------------------------------------------------------------

// A real store file holding "old" and enough other rows to span many pages.
void MakeStoreFile(const std::string& path) {
    auto store = KeyValueStore::OpenFile(path);
    store->SetInt("old", 1);
    for (int i = 0; i < 300; ++i) {
        store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
}

void Overwrite(std::string& bytes, size_t from, size_t to) {
    for (size_t i = from; i < to && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xa5);
}

constexpr size_t kPageSize = 4096;

void WriteRandomBytes(const std::string& path) {
    std::mt19937 random(7);
    std::string bytes(10000, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    WriteFile(path, bytes);
}

void TruncateStoreFile(const std::string& path) {
    MakeStoreFile(path);
    fs::resize_file(path, fs::file_size(path) / 2);
}

void OverwriteAPage(const std::string& path) {
    MakeStoreFile(path);
    std::string bytes = ReadFile(path);
    Overwrite(bytes, 2 * kPageSize, 3 * kPageSize);
    WriteFile(path, bytes);
}

// Freed pages nobody reads until a later write reuses them.
void CorruptTheFreeList(const std::string& path) {
    MakeStoreFile(path);
    {
        auto store = KeyValueStore::OpenFile(path);
        store->DeleteAll();
        store->SetInt("old", 1);
    }
    std::string bytes = ReadFile(path);
    size_t trunk = 0;  // the first free-list page, big-endian at offset 32 of the header
    for (size_t i = 32; i < 36; ++i)
        trunk = trunk << 8 | static_cast<uint8_t>(bytes[i]);
    ASSERT_GT(trunk, 1u);
    Overwrite(bytes, (trunk - 1) * kPageSize, trunk * kPageSize);
    WriteFile(path, bytes);
}

// Another program's database, left with its WAL as a process that died would.
void MakeWrongLayoutWithWal(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE prefs(name TEXT, amount INTEGER);"
                 "INSERT INTO prefs VALUES('old', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(path + "-wal"));
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreDamageTest : public KeyValueStoreFileTest,
                                public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KeyValueStoreDamageTest, IsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    fs::create_directories(fs::path(StorePath()).parent_path());
    GetParam().damage(StorePath());
    std::map<std::string, std::string> original;  // side file -> bytes
    for (const char* side : {"", "-wal"}) {
        if (fs::exists(StorePath() + side)) original[side] = ReadFile(StorePath() + side);
    }
    ASSERT_TRUE(original.count(""));
    {
        LogCapture log;
        auto store = Open();
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(
            log.Contains(LogType::Warning, "'" + StorePath() + "' is damaged or unreadable"));
        EXPECT_FALSE(store->HasKey("old"));
        store->SetInt("fresh", 5);
    }
    for (const auto& [side, bytes] : original) {
        SCOPED_TRACE("side file '" + side + "'");
        EXPECT_EQ(ReadFile(StorePath() + ".damaged-1" + side), bytes);
    }
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("fresh"), 5);
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreDamageTest,
                         ::testing::Values(DamageCase{"RandomBytes", WriteRandomBytes},
                                           DamageCase{"TruncatedDatabase", TruncateStoreFile},
                                           DamageCase{"OverwrittenPage", OverwriteAPage},
                                           DamageCase{"CorruptFreeList", CorruptTheFreeList},
                                           DamageCase{"WrongTableLayoutWithItsWal",
                                                      MakeWrongLayoutWithWal}),
                         CaseName<DamageCase>);

TEST_F(KeyValueStoreFileTest, EachDamagedFileIsKeptUnderItsOwnName) {
    fs::create_directories(fs::path(StorePath()).parent_path());
    for (const char* text : {"first garbage", "second garbage"}) {
        WriteFile(StorePath(), std::string(text) + std::string(5000, '#'));
        LogCapture log;
        EXPECT_FALSE(Open()->inMemory());
    }
    EXPECT_EQ(ReadFile(StorePath() + ".damaged-1").substr(0, 13), "first garbage");
    EXPECT_EQ(ReadFile(StorePath() + ".damaged-2").substr(0, 14), "second garbage");
}

// --- Damaged while open -------------------------------------------------------------------------

// Another connection checkpoints the WAL into the file: everything is then read from the file,
// and the store drops its page cache, so its next write reads whatever the file holds by then.
void CheckpointFromOutside(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct OpenDamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    // The write that meets the damage; it updates `expected` to what the store must then hold.
    std::function<void(KeyValueStore&, std::map<std::string, Value>& expected)> write;
};
void PrintTo(const OpenDamageCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreDamagedWhileOpenTest : public KeyValueStoreFileTest,
                                          public ::testing::WithParamInterface<OpenDamageCase> {};

TEST_P(KeyValueStoreDamagedWhileOpenTest, NextWriteMovesItAsideAndSavesEveryValueAnew) {
    std::map<std::string, Value> expected = {{"old", 1}, {"volume", 0.5f}};
    auto store = Open();
    ASSERT_FALSE(store->inMemory());
    store->SetInt("old", 1);
    store->SetFloat("volume", 0.5f);
    for (int i = 0; i < 300; ++i) {
        const std::string key = "key" + std::to_string(i);
        store->SetString(key, std::string(200, 'v'));
        expected[key] = std::string(200, 'v');
    }
    CheckpointFromOutside(StorePath());
    GetParam().damage(StorePath());
    const std::string damaged = ReadFile(StorePath());
    {
        LogCapture log;
        GetParam().write(*store, expected);
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(log.Contains(LogType::Warning, "'" + StorePath() + "'"));
        EXPECT_TRUE(log.Contains(LogType::Warning, "'" + StorePath() + ".damaged-1'"));
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        store->SetInt("later", 3);  // the new file takes writes as usual
        expected["later"] = 3;
        EXPECT_EQ(log.Count(LogType::Warning), 1);
    }
    store.reset();
    EXPECT_TRUE(ReadFile(StorePath() + ".damaged-1") == damaged);  // kept as it was found

    LogCapture log;
    store = Open();
    for (const auto& [key, value] : expected)
        ExpectStored(*store, key, value);
    for (int i = 0; i < 300; ++i) {
        const std::string key = "key" + std::to_string(i);
        EXPECT_EQ(store->HasKey(key), expected.count(key) == 1) << key;
    }
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreDamagedWhileOpenTest,
    ::testing::Values(
        OpenDamageCase{"OverwrittenWithGarbageThenSet", WriteRandomBytes,
                       [](KeyValueStore& s, std::map<std::string, Value>& expected) {
                           s.SetString("name", "Stick");
                           expected["name"] = std::string("Stick");
                       }},
        OpenDamageCase{"EmptiedThenSet", [](const std::string& path) { fs::resize_file(path, 0); },
                       [](KeyValueStore& s, std::map<std::string, Value>& expected) {
                           s.SetInt("old", 2);
                           expected["old"] = 2;
                       }},
        OpenDamageCase{"TruncatedToItsFirstPageThenDelete",
                       [](const std::string& path) { fs::resize_file(path, kPageSize); },
                       [](KeyValueStore& s, std::map<std::string, Value>& expected) {
                           s.DeleteKey("key150");
                           expected.erase("key150");
                       }},
        OpenDamageCase{"PagesOverwrittenThenDeleteAll",
                       [](const std::string& path) {
                           std::string bytes = ReadFile(path);
                           Overwrite(bytes, kPageSize, bytes.size());
                           WriteFile(path, bytes);
                       },
                       [](KeyValueStore& s, std::map<std::string, Value>& expected) {
                           s.DeleteAll();
                           s.SetInt("coins", 7);
                           expected = {{"coins", 7}};
                       }}),
    CaseName<OpenDamageCase>);

// --- No usable location -------------------------------------------------------------------------

struct LocationCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> prepare;  // answers the store path
    bool needsNonRoot;                                        // root writes through permission bits
};
void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreLocationTest : public ::testing::TestWithParam<LocationCase> {
protected:
    TempDir dir_;
};

TEST_P(KeyValueStoreLocationTest, FallsBackToMemoryWithAWarning) {
    if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
    const std::string path = GetParam().prepare(dir_.path());
    {
        LogCapture log;
        auto store = KeyValueStore::OpenFile(path);
        EXPECT_TRUE(store->inMemory());
        EXPECT_EQ(store->path(), path);
        EXPECT_TRUE(log.Contains(LogType::Warning, path));
        store->SetInt("coins", 3);
        store->SetString("name", "x");
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_EQ(store->GetString("name"), "x");
        EXPECT_EQ(log.Count(LogType::Warning), 1);  // the writes themselves stay quiet
    }
    std::error_code ec;  // lets the temp folder be removed
    fs::permissions(dir_.path() / "locked", fs::perms::owner_all, fs::perm_options::add, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreLocationTest,
    ::testing::Values(LocationCase{"ParentIsAFile",
                                   [](const fs::path& dir) {
                                       WriteFile((dir / "file").string(), "not a folder");
                                       return (dir / "file" / "prefs.db").string();
                                   },
                                   false},
                      LocationCase{"PathIsAFolder",
                                   [](const fs::path& dir) {
                                       fs::create_directory(dir / "prefs.db");
                                       return (dir / "prefs.db").string();
                                   },
                                   false},
                      LocationCase{"ReadOnlyFolder",
                                   [](const fs::path& dir) {
                                       fs::create_directory(dir / "locked");
                                       fs::permissions(dir / "locked", fs::perms::owner_read |
                                                                           fs::perms::owner_exec);
                                       return (dir / "locked" / "prefs.db").string();
                                   },
                                   true}),
    CaseName<LocationCase>);

// A good file the store may not use now (permissions, another program's lock) is no damage: the
// store runs in memory and the file stays where it is, as it is.
struct LockOutCase {
    const char* name;
    // Locks the store out of the file at `path`; answers what undoes that.
    std::function<std::function<void()>(const std::string& path)> lockOut;
    bool needsNonRoot;
};
void PrintTo(const LockOutCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreLockedOutTest : public KeyValueStoreFileTest,
                                   public ::testing::WithParamInterface<LockOutCase> {};

TEST_P(KeyValueStoreLockedOutTest, RunsInMemoryAndLeavesTheFileAlone) {
    if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
    MakeStoreFile(StorePath());
    const std::string original = ReadFile(StorePath());
    const std::function<void()> undo = GetParam().lockOut(StorePath());
    {
        LogCapture log;
        auto store = Open();
        EXPECT_TRUE(store->inMemory());
        EXPECT_TRUE(log.Contains(LogType::Warning, "'" + StorePath() + "'"));
        EXPECT_FALSE(log.Contains(LogType::Warning, "damaged"));
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        store->SetInt("old", 2);
        EXPECT_EQ(store->GetInt("old"), 2);
    }
    undo();
    EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1"));
    EXPECT_TRUE(ReadFile(StorePath()) == original);

    LogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->GetInt("old"), 1);
    EXPECT_EQ(store->GetString("key299"), std::string(200, 'v'));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

std::function<void()> TakeAwayPermissions(const fs::path& path) {
    const fs::perms before = fs::status(path).permissions();
    fs::permissions(path, fs::perms::none);
    return [path, before] { fs::permissions(path, before); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreLockedOutTest,
    ::testing::Values(LockOutCase{"FileWithoutPermissions",
                                  [](const std::string& path) { return TakeAwayPermissions(path); },
                                  true},
                      LockOutCase{"FolderWithoutPermissions",
                                  [](const std::string& path) {
                                      return TakeAwayPermissions(fs::path(path).parent_path());
                                  },
                                  true},
                      LockOutCase{"LockedByAnotherConnection",
                                  [](const std::string& path) -> std::function<void()> {
                                      sqlite3* db = nullptr;
                                      sqlite3_open(path.c_str(), &db);
                                      const int rc = sqlite3_exec(
                                          db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                                          nullptr, nullptr, nullptr);
                                      EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(db);
                                      return [db] {
                                          sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                                          sqlite3_close(db);
                                      };
                                  },
                                  false}),
    CaseName<LockOutCase>);

}  // namespace
}  // namespace engine
