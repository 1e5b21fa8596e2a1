/*
 * Exercises a persistent key-value store through its getters and setters and through the SQLite
 * files it leaves on disk. The usual path is to write through one store, let it close, then open
 * the same path again and check the values, with a log capture counting the warnings of that
 * stretch. Situations that need a lowered file-size limit, dropped rights or a death without
 * closing run in a forked child, which reports through its exit code, often as a sum of fault
 * bits. Parameterized cases carry functions that damage, lock or prepare the file, so one test
 * body covers many failures.
 */
#include "engine/app/key_value_store.h"

#include <grp.h>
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
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <variant>
#include <vector>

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
        // mkdtemp replaces the X characters in place and creates the folder, so it needs a
        // writable buffer, and the final name is known only after the call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temp folder");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A destructor that throws ends the program, so a failed removal goes into ec and is
        // dropped.
        fs::remove_all(path_, ec);
    }
    // The object owns its folder. A copy would remove it while the other object still used it.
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
    // Opening with trunc drops all earlier contents, and the temporary stream closes at the end of
    // the statement, so whoever opens the path next sees the complete bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `body` in a forked child, which must end itself with _exit: no destructors, no atexit,
// nothing closed, just like a process that is killed. Answers the exit code.
int RunInChild(const std::function<void()>& body) {
    // The child works on a copy of this process's memory, so an expectation that failed there
    // would not be recorded in the parent. Bodies therefore report through their exit code.
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // Reached only when the body returned without ending itself. The fault bits used below sum
        // to 63 at most, so 100 cannot be mistaken for them.
        _exit(100);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal answers 128 plus the signal number, for example 139 for signal 11,
    // which keeps it apart from the codes the bodies choose.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
    // Becomes the last part of the test's name, so the names within one suite must be unique and
    // hold only letters, digits and underscores. It works for any case type with a name member.
    return test.param.name;
}

class KeyValueStoreFileTest : public ::testing::Test {
protected:
    // The folder does not exist yet: opening must create it.
    std::string StorePath() const { return (dir_.path() / "saves" / "prefs.db").string(); }
    // Each call makes a new store on the same path, owned by the caller. Tests put stores in
    // blocks of their own so that one is closed before the next is opened.
    std::unique_ptr<KeyValueStore> Open() const { return KeyValueStore::OpenFile(StorePath()); }

    // Outlives the stores a test body holds in local variables, so they are closed before the
    // folder is removed.
    TempDir dir_;
};

// --- Types and defaults -------------------------------------------------------------------------

constexpr int kIntDefault = -7;
// None of the cases stores one of these three defaults, so a default that comes back cannot be
// taken for a stored value.
constexpr float kFloatDefault = -7.5f;
const char* const kStringDefault = "default";

// One sequence of writes on a new in-memory store and the answers all the reads must then give.
struct TypeCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;  // on the key "k"
    bool has;
    int asInt;
    float asFloat;
    std::string asString;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(KeyValueStoreTypeTest, EachGetAnswersTheStoredValueOrItsDefault) {
    const TypeCase& c = GetParam();
    auto store = KeyValueStore::OpenInMemory();
    c.write(*store);
    // HasKey does not depend on the type: the string "12" counts as present although both number
    // getters answer their defaults for it.
    EXPECT_EQ(store->HasKey("k"), c.has);
    EXPECT_EQ(store->GetInt("k", kIntDefault), c.asInt);
    EXPECT_EQ(store->GetFloat("k", kFloatDefault), c.asFloat);
    EXPECT_EQ(store->GetString("k", kStringDefault), c.asString);
}

// The cases spell out the conversions: an int also reads as a float, a float reads as an int only
// when it is whole, and strings neither become numbers nor come from them.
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
        TypeCase{"WholeFloatReadsAsInt", [](KeyValueStore& s) { s.SetFloat("k", 3.0f); }, true, 3,
                 3.0f, kStringDefault},
        TypeCase{"String", [](KeyValueStore& s) { s.SetString("k", "hello"); }, true, kIntDefault,
                 kFloatDefault, "hello"},
        TypeCase{"NumericStringIsNoNumber", [](KeyValueStore& s) { s.SetString("k", "12"); }, true,
                 kIntDefault, kFloatDefault, "12"},
        TypeCase{"EmptyStringIsAValue", [](KeyValueStore& s) { s.SetString("k", ""); }, true,
                 kIntDefault, kFloatDefault, ""},
        TypeCase{"StringReplacesInt",
                 [](KeyValueStore& s) {
                     // A key holds one value of one type. After the second write GetInt must
                     // answer -7, the default, and not the 1 written first.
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
                     // Keys are compared whole and with their case, so neither a longer key nor
                     // the capital letter may answer for "k".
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
    // A store asked to live in memory has no path, unlike one that fell back to memory, which
    // keeps the path it was given (see FallsBackToMemoryWithAWarning).
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(store->path(), "");
}

// --- Persistence --------------------------------------------------------------------------------

uint32_t Bits(float f) {
    // Comparing bits tells -0.0f from 0.0f, which == treats as equal, so a lost sign shows up.
    return std::bit_cast<uint32_t>(f);
}

// Checks the key answers exactly `expected` and only through the getter of its type (and GetInt
// for a float that is a whole int).
void ExpectStored(const KeyValueStore& store, const std::string& key, const Value& expected) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_TRUE(store.HasKey(key));
    if (const int* i = std::get_if<int>(&expected)) {
        // ~x differs from x for every int, so the default can never pass for the stored value: for
        // 0 it is -1, for INT_MAX it is INT_MIN.
        EXPECT_EQ(store.GetInt(key, ~*i), *i);
        EXPECT_EQ(store.GetString(key, "none"), "none");
    } else if (const float* f = std::get_if<float>(&expected)) {
        // The default is chosen to fail the check that follows: NaN when a number is expected,
        // 1.0f when NaN is expected.
        const float got = store.GetFloat(key, std::isnan(*f) ? 1.0f : std::nanf(""));
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(Bits(got), Bits(*f)) << got << " != " << *f;
        }
        // The lower bound is included because -2^31 is INT_MIN, the upper one is not because 2^31
        // is one past INT_MAX. NaN fails the comparison with itself and infinity fails the range,
        // so the cast below runs only on values an int can hold: 5.0f gives 5, a third gives the
        // default.
        const bool whole = std::trunc(*f) == *f && *f >= -0x1p31f && *f < 0x1p31f;
        EXPECT_EQ(store.GetInt(key, 12345), whole ? static_cast<int>(*f) : 12345);
        EXPECT_EQ(store.GetString(key, "none"), "none");
    } else {
        const std::string& s = std::get<std::string>(expected);
        // Appending a character makes a default that differs from any stored string, the empty one
        // included.
        EXPECT_EQ(store.GetString(key, s + "?"), s);
        EXPECT_EQ(store.GetInt(key, 12345), 12345);
        EXPECT_EQ(store.GetFloat(key, 0.5f), 0.5f);
    }
}

TEST_F(KeyValueStoreFileTest, ReopenedFileAnswersEveryValueExactly) {
    // The values sit at the edges of their types, and the keys include an empty one, one with a
    // NUL, non-ASCII ones and one made of SQL. Strings with a NUL carry an explicit length, or
    // they would be cut there.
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
        // The loop below overwrites this int with text, so after reopening only the string getter
        // may answer for the key.
        store->SetInt("changed.type", 5);
        for (const auto& [key, value] : values) {
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The setter is picked by the exact type, and the branches for other types are
                    // discarded at compile time. Without that, the string case would not compile
                    // against SetInt.
                    if constexpr (std::is_same_v<T, int>) store->SetInt(k, v);
                    if constexpr (std::is_same_v<T, float>) store->SetFloat(k, v);
                    if constexpr (std::is_same_v<T, std::string>) store->SetString(k, v);
                },
                value);
        }
    }
    // The store that wrote the values is closed by now, so what follows can come only from the
    // file. The capture starts here and covers just the second opening.
    LogCapture log;
    auto store = Open();
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->path(), StorePath());
    for (const auto& [key, value] : values)
        ExpectStored(*store, key, value);
    EXPECT_FALSE(store->HasKey("nul"));  // the key with a NUL byte is not cut at it
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// GetInt of a float key answers the float when it is a whole number within int's range, else
// the default. Either way the float stays as it was stored: reopened, and after a later save of
// another key.
struct FloatAsIntCase {
    // A stored float and the int it must read as. The same case is checked in the writing session
    // and in two later ones.
    const char* name;
    float stored;
    std::optional<int> asInt;  // none: the default
};
void PrintTo(const FloatAsIntCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreFloatAsIntTest : public KeyValueStoreFileTest,
                                    public ::testing::WithParamInterface<FloatAsIntCase> {};

TEST_P(KeyValueStoreFloatAsIntTest, AWholeFloatReadsAsIntAndEveryFloatStaysAsStored) {
    const FloatAsIntCase& c = GetParam();
    const int expected = c.asInt.value_or(kIntDefault);
    // Shared by the two later sessions. It compares bits, except for NaN, so reading the value as
    // an int in an earlier session may not have rounded or retyped it.
    const auto expectTheFloat = [&](const KeyValueStore& store) {
        const float got = store.GetFloat("Gold", 1.0f);
        if (std::isnan(c.stored)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(Bits(got), Bits(c.stored)) << got;
        }
        EXPECT_EQ(store.GetInt("Gold", kIntDefault), expected);
        EXPECT_EQ(store.GetString("Gold", kStringDefault), kStringDefault);
    };
    {
        auto store = Open();
        store->SetFloat("Gold", c.stored);
        EXPECT_EQ(store->GetInt("Gold", kIntDefault), expected);
        // A second call with another default, -6 instead of -7, shows that the answer follows the
        // caller's argument and that the first call left no int behind under the key.
        EXPECT_EQ(store->GetInt("Gold", kIntDefault + 1), c.asInt.value_or(kIntDefault + 1));
    }
    {
        auto store = Open();
        expectTheFloat(*store);
        // Writing and saving another key gives the store a chance to touch the float as well. The
        // third session checks that it did not.
        store->SetInt("StageNum", 2);
        store->Save();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("StageNum"), 2);
    expectTheFloat(*store);
}

// The range cases are the floats next to the edge. Just below 2^31 floats are 128 apart, so the
// largest that fits is 2147483520; beyond -2^31 they are 256 apart, so the first that does not fit
// is -2147483904.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreFloatAsIntTest,
    ::testing::Values(
        FloatAsIntCase{"Whole", 5000.0f, 5000}, FloatAsIntCase{"Zero", 0.0f, 0},
        FloatAsIntCase{"NegativeZero", -0.0f, 0}, FloatAsIntCase{"NegativeWhole", -5000.0f, -5000},
        FloatAsIntCase{"IntMin", -0x1p31f, INT_MIN},
        FloatAsIntCase{"LargestFloatBelowIntMax", 2147483520.0f, 2147483520},
        FloatAsIntCase{"Fraction", 5000.5f, std::nullopt},
        FloatAsIntCase{"NegativeFraction", -0.5f, std::nullopt},
        FloatAsIntCase{"TinyFraction", std::numeric_limits<float>::denorm_min(), std::nullopt},
        FloatAsIntCase{"IntMaxPlusOne", 0x1p31f, std::nullopt},
        FloatAsIntCase{"BelowIntMin", -2147483904.0f, std::nullopt},
        FloatAsIntCase{"TooBig", 3e10f, std::nullopt},
        FloatAsIntCase{"TooNegative", -3e10f, std::nullopt},
        FloatAsIntCase{"NaN", std::numeric_limits<float>::quiet_NaN(), std::nullopt},
        FloatAsIntCase{"Infinity", std::numeric_limits<float>::infinity(), std::nullopt},
        FloatAsIntCase{"NegativeInfinity", -std::numeric_limits<float>::infinity(), std::nullopt}),
    CaseName<FloatAsIntCase>);

// An int read as a float answers the nearest float, and stays the int it is.
TEST_F(KeyValueStoreFileTest, AnIntReadAsAFloatStaysThatInt) {
    {
        auto store = Open();
        store->SetInt("big", INT_MAX);
        store->SetInt("negative", -7);
        // A float has 24 significant bits, too few for 2147483647, so the nearest float is 2^31.
        // GetInt afterwards must still answer INT_MAX, which shows that the read did not replace
        // the stored int.
        EXPECT_EQ(store->GetFloat("big"), 0x1p31f);
        EXPECT_EQ(store->GetFloat("negative"), -7.0f);
        EXPECT_EQ(store->GetInt("big"), INT_MAX);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("big"), INT_MAX);
    EXPECT_EQ(store->GetInt("negative"), -7);
    EXPECT_EQ(store->GetFloat("negative"), -7.0f);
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
        // The deletion is followed by a write in the same session. The third opening must find
        // that write and none of the older keys, so both the deletion and the order of the two
        // have to reach the file.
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
        // Leaving with _exit skips the store's destructor. Code 1 reports a store that had fallen
        // back to memory, which would make the check in the parent meaningless.
        _exit(store->inMemory() ? 1 : 0);
    });
    ASSERT_EQ(code, 0);

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Stick");
    // Picking up after a session that died is ordinary work for the store and must not warn.
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// How a game gets its failed writes saved once the disk has room again.
struct ResumeCase {
    const char* name;
    // Called once the limit is lifted. Both variants must bring back all the failed changes, not
    // only the latest one.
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
        // Without this the first write past the limit would kill the child. Signal action and
        // limits belong to the child alone, so neither is restored for the parent.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        // The disk is full: a file size limit stops the WAL where it ends now.
        const auto fillDisk = [&] {
            rlimit full = normal;
            // With the limit at the WAL's present size nothing can be appended. The side file
            // exists only while the store is open, so this has to run after the store was opened
            // and written to.
            full.rlim_cur = fs::file_size(path + "-wal");
            setrlimit(RLIMIT_FSIZE, &full);
        };
        const auto freeDisk = [&] { setrlimit(RLIMIT_FSIZE, &normal); };
        // A second store on the same path sees only what is in the files, not what the first store
        // still holds in memory.
        const auto onDisk = [&] { return KeyValueStore::OpenFile(path); };
        int faults = 0;
        auto store = KeyValueStore::OpenFile(path);
        store->SetInt("removed", 1);
        store->SetInt("cleared", 2);

        // The capture spans both full-disk stretches, so its counts add up: one warning after the
        // first, two after the second.
        LogCapture log;
        fillDisk();
        store->DeleteKey("removed");
        // Two writes fail in this stretch, a deletion and a long string, yet only one warning
        // naming the file is expected.
        store->SetString("text", text);
        if (log.Count(LogType::Warning) != 1 || !log.Contains(LogType::Warning, path)) faults |= 1;
        // While nothing can be written the store still answers with the new state: the text is
        // there and the deleted key is gone.
        if (store->GetString("text") != text || store->HasKey("removed")) faults |= 2;
        freeDisk();
        GetParam().resume(*store);
        // Both changes must have been caught up on. A store that retried only its last write would
        // leave "removed" in the file.
        if (onDisk()->GetString("text") != text || onDisk()->HasKey("removed")) faults |= 4;

        fillDisk();  // a second stretch warns again, and a failed DeleteAll is caught up on too
        store->DeleteAll();
        store->SetInt("coins", 3);
        if (log.Count(LogType::Warning) != 2) faults |= 8;
        if (store->GetInt("coins") != 3 || store->HasKey("cleared")) faults |= 16;
        freeDisk();
        GetParam().resume(*store);
        // Recovery is announced as an ordinary log line, so the number of warnings stays at two.
        if (log.Count(LogType::Warning) != 2 || !log.Contains(LogType::Log, "works again")) {
            faults |= 32;
        }
        _exit(faults);
    });
    ASSERT_EQ(code, 0) << "fault bits of the child";

    LogCapture log;
    // Opened by the parent after the child left without closing its store. "text" was saved after
    // the first stretch, so its absence shows that the failed DeleteAll reached the file too.
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_FALSE(store->HasKey("cleared"));
    EXPECT_FALSE(store->HasKey("text"));
    EXPECT_FALSE(store->HasKey("removed"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// The two ways to resume: any later write carries the earlier ones along, or an explicit Save does
// so without a new value.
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
        // As in the disk-full test, the limit equals the WAL's size at this moment, so the two
        // changes that follow stay unsaved.
        full.rlim_cur = fs::file_size(path + "-wal");
        setrlimit(RLIMIT_FSIZE, &full);
        store->SetString("text", text);
        store->DeleteKey("gone");
        if (freed) setrlimit(RLIMIT_FSIZE, &normal);
        // Destroys the store while the capture still listens, because the last attempt and the
        // warning about losses happen on closing.
        store.reset();

        int faults = 0;
        // The loss message must appear exactly when the disk stayed full. Comparing with == flags
        // both mistakes: a message although the disk was freed, and none although it was not.
        if (log.Contains(LogType::Warning, "2 unsaved changes") == freed) faults |= 1;
        // The first failed write gives one warning in both cases; closing on a full disk adds the
        // second.
        if (log.Count(LogType::Warning) != (freed ? 1 : 2)) faults |= 2;
        _exit(faults);
    });
    ASSERT_EQ(code, 0) << "fault bits of the child";

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 1);
    // Compared inside EXPECT_TRUE so that a failure does not print 100000 characters.
    EXPECT_TRUE(store->GetString("text") == (freed ? text : ""));
    // On a disk that stayed full the deletion is lost as well, so the key from before is still in
    // the file.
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
    // 300 values of 200 bytes are 60000 bytes, more than 14 pages of 4096, so damage to a later
    // page or to the second half hits real rows. The store closes on return, and callers work on a
    // finished file.
    auto store = KeyValueStore::OpenFile(path);
    store->SetInt("old", 1);
    for (int i = 0; i < 300; ++i) {
        store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
}

void Overwrite(std::string& bytes, size_t from, size_t to) {
    // Fills the half-open range from..to and stops at the end of the data, so a range past the end
    // is cut short and never grows the file.
    for (size_t i = from; i < to && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xa5);
}

// SQLite's default page size. The helpers below turn page numbers into byte offsets with it, so
// their damage would miss the page edges if the store used another size.
constexpr size_t kPageSize = 4096;

void WriteRandomBytes(const std::string& path) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(10000, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    WriteFile(path, bytes);
}

void TruncateStoreFile(const std::string& path) {
    MakeStoreFile(path);
    // The header at the start of the file survives, but half of the pages it counts are gone.
    fs::resize_file(path, fs::file_size(path) / 2);
}

void OverwriteAPage(const std::string& path) {
    MakeStoreFile(path);
    std::string bytes = ReadFile(path);
    // SQLite numbers pages from 1, so bytes 8192 to 12287 are page 3. The header in page 1 stays
    // whole, and the file still looks like a database.
    Overwrite(bytes, 2 * kPageSize, 3 * kPageSize);
    WriteFile(path, bytes);
}

// Freed pages nobody reads until a later write reuses them.
void CorruptTheFreeList(const std::string& path) {
    MakeStoreFile(path);
    {
        auto store = KeyValueStore::OpenFile(path);
        // Emptying the store releases the pages of its 300 rows to the free list. The one row
        // written afterwards gives the file valid data next to them.
        store->DeleteAll();
        store->SetInt("old", 1);
    }
    std::string bytes = ReadFile(path);
    size_t trunk = 0;  // the first free-list page, big-endian at offset 32 of the header
    // Builds the page number from its four bytes, highest first: 00 00 00 05 gives 5, and the
    // overwrite below then covers bytes 16384 to 20479. The cast to uint8_t keeps a byte of 0x80
    // or more from turning negative.
    for (size_t i = 32; i < 36; ++i)
        trunk = trunk << 8 | static_cast<uint8_t>(bytes[i]);
    // Zero would mean that there is no free list, and page 1 holds the header. In either case the
    // overwrite would not produce the damage this case is about.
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
    // Closing the last connection normally copies the WAL into the database and deletes it. With
    // this setting both files stay, as the check below confirms.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(path + "-wal"));
}

struct DamageCase {
    // A way to produce an unusable file at the given path, run before any store has opened it in
    // the test.
    const char* name;
    std::function<void(const std::string& path)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreDamageTest : public KeyValueStoreFileTest,
                                public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KeyValueStoreDamageTest, IsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    // Some damage functions write the file directly, and an output stream does not create missing
    // folders.
    fs::create_directories(fs::path(StorePath()).parent_path());
    GetParam().damage(StorePath());
    std::map<std::string, std::string> original;  // side file -> bytes
    for (const char* side : {"", "-wal"}) {
        // Only side files that exist are recorded, so the comparison below asks for a moved -wal
        // just in the case that left one.
        if (fs::exists(StorePath() + side)) original[side] = ReadFile(StorePath() + side);
    }
    ASSERT_TRUE(original.count(""));
    {
        LogCapture log;
        auto store = Open();
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(
            log.Contains(LogType::Warning, "'" + StorePath() + "' is damaged or unreadable"));
        // The damaged files made from a real store did contain "old", so its absence shows a fresh
        // start and not a partial rescue.
        EXPECT_FALSE(store->HasKey("old"));
        store->SetInt("fresh", 5);
    }
    for (const auto& [side, bytes] : original) {
        SCOPED_TRACE("side file '" + side + "'");
        // The suffix goes in front of the side file's ending: the WAL of prefs.db becomes
        // prefs.db.damaged-1-wal. Database and WAL thus still belong together under the new name,
        // with their bytes untouched.
        EXPECT_EQ(ReadFile(StorePath() + ".damaged-1" + side), bytes);
    }
    LogCapture log;
    // A second opening without a warning shows that the replacement is a sound file and that the
    // damage is not met again.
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
        // In the second round this overwrites the good file which the first opening put in place,
        // so the same path is damaged twice.
        WriteFile(StorePath(), std::string(text) + std::string(5000, '#'));
        LogCapture log;
        EXPECT_FALSE(Open()->inMemory());
    }
    // The first copy must survive the second incident, so the number has to go up instead of
    // reusing a taken name.
    EXPECT_EQ(ReadFile(StorePath() + ".damaged-1").substr(0, 13), "first garbage");
    EXPECT_EQ(ReadFile(StorePath() + ".damaged-2").substr(0, 14), "second garbage");
}

// --- Damaged while open -------------------------------------------------------------------------

// Another connection checkpoints the WAL into the file: everything is then read from the file,
// and the store drops its page cache, so its next write reads whatever the file holds by then.
void CheckpointFromOutside(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // TRUNCATE copies the WAL's pages into the database file and then cuts the WAL to zero bytes,
    // so no second copy of the data is left there.
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct OpenDamageCase {
    const char* name;
    // Runs while the store still has the file open, after the checkpoint has moved the data into
    // it.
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
    // A model of what the store should hold. The case's write updates it next to the store, and
    // the reopened file is compared with it at the end.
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
    // Must come before the damage. With the values still in the WAL, the store could go on without
    // reading the damaged pages.
    CheckpointFromOutside(StorePath());
    GetParam().damage(StorePath());
    // Taken after the damage and before the next write, to compare with the copy that is moved
    // aside.
    const std::string damaged = ReadFile(StorePath());
    {
        LogCapture log;
        // This single write meets the damage and has to do three things: move the file aside,
        // build a new one, and put all the values in it, not just its own.
        GetParam().write(*store, expected);
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(log.Contains(LogType::Warning, "'" + StorePath() + "'"));
        EXPECT_TRUE(log.Contains(LogType::Warning, "'" + StorePath() + ".damaged-1'"));
        // One warning carries both the file's path and the name it was moved to.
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
    // The loop above only proves that expected keys are there. This one also finds keys that came
    // back although they were deleted, such as "key150" or the whole set after DeleteAll.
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
                           // Starts at the second page, so the header stays readable and the
                           // damage lies in the contents.
                           Overwrite(bytes, kPageSize, bytes.size());
                           WriteFile(path, bytes);
                       },
                       [](KeyValueStore& s, std::map<std::string, Value>& expected) {
                           s.DeleteAll();
                           s.SetInt("coins", 7);
                           // All the earlier entries are dropped from the model, so the check of
                           // the 300 keys then demands that each one is absent.
                           expected = {{"coins", 7}};
                       }}),
    CaseName<OpenDamageCase>);

// --- Processes sharing one file ------------------------------------------------------------------

struct SharedOpenCase {
    const char* name;
    bool fileExists;  // a saved file, or one that the first process to get there makes
};
void PrintTo(const SharedOpenCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreSharedFileTest : public KeyValueStoreFileTest,
                                    public ::testing::WithParamInterface<SharedOpenCase> {};

// Processes that open one file at the same moment (two games started together, a game and a
// tool reading its file) wait for each other's locks: each works on the file, none falls back
// to memory, and every value of each is in the file afterwards.
TEST_P(KeyValueStoreSharedFileTest, ProcessesOpeningItAtOnceAllSaveTheirValues) {
    constexpr int kProcesses = 20;
    constexpr int kWrites = 10;
    const std::string path = StorePath();
    if (GetParam().fileExists) MakeStoreFile(path);
    // The folder is made up front, so with a new file the processes compete over the database
    // itself and not over its folder.
    fs::create_directories(fs::path(path).parent_path());
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            // The child inherited a copy of the write end. While any copy is open the read below
            // does not see end of file, so a child keeping its own would wait for itself.
            close(gate[1]);
            char byte = 0;
            // The read ends when the parent closes its end: every process starts at once.
            if (read(gate[0], &byte, 1) != 0) _exit(120);
            LogCapture log;
            auto store = KeyValueStore::OpenFile(path);
            int faults = store->inMemory() ? 1 : 0;
            // Each process writes keys of its own, such as "p3.7" with the value 7, so no process
            // can hide another's lost write by overwriting it.
            for (int n = 0; n < kWrites; ++n)
                store->SetInt("p" + std::to_string(i) + "." + std::to_string(n), n);
            // Closed before the warnings are counted, so trouble on closing counts as a fault as
            // well.
            store.reset();
            if (log.Count(LogType::Warning) != 0) faults |= 2;
            _exit(faults);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    close(gate[0]);
    // Closes the parent's write end, the last one once the children have dropped theirs, and so
    // releases all the waiting reads.
    close(gate[1]);
    for (const pid_t pid : children) {
        int status = 0;
        // All the children are waited for before the file is checked, so no writer is still at
        // work then.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "fault bits of a child (1: in memory, 2: warned)";
    }
    LogCapture log;
    auto store = Open();
    // Counts wrong answers among the 200 keys instead of reporting each one. The default -1 is
    // never written, so a missing key always counts.
    int missing = 0;
    for (int i = 0; i < kProcesses; ++i)
        for (int n = 0; n < kWrites; ++n)
            missing += store->GetInt("p" + std::to_string(i) + "." + std::to_string(n), -1) != n;
    EXPECT_EQ(missing, 0);
    // "old" exists only in a file made by MakeStoreFile. With a new file GetInt answers its own
    // default, 0.
    EXPECT_EQ(store->GetInt("old"), GetParam().fileExists ? 1 : 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreSharedFileTest,
                         ::testing::Values(SharedOpenCase{"SavedFile", true},
                                           SharedOpenCase{"NewFile", false}),
                         CaseName<SharedOpenCase>);

// --- Files that cannot be written
// -----------------------------------------------------------------

// Root writes through every permission bit, so a child that is to meet them drops to this user.
constexpr uid_t kUnprivileged = 65534;  // nobody
// Neither 100, which RunInChild uses, nor a possible sum of fault bits, so the caller can tell a
// missing right from a failure and skip the test.
constexpr int kCannotDropRoot = 99;

// RunInChild as a user the permission bits bind: this one, or nobody when the test runs as root
// (the folders it must reach are opened to others). kCannotDropRoot when root cannot be dropped.
int RunUnprivileged(const std::function<void()>& body) {
    return RunInChild([&] {
        // The order matters: once the user id has changed, the process no longer has the right to
        // change its groups. The user therefore goes last, and a failure of any step stops the
        // body from running with too many rights.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 ||
                               setuid(kUnprivileged) != 0)) {
            _exit(kCannotDropRoot);
        }
        body();
    });
}

struct ReadOnlyCase {
    const char* name;
    fs::perms file;    // of the store file and its side files
    fs::perms folder;  // of the folder that holds them
    // The last session ended without closing the store, as when the game is killed: its last
    // changes are in the -wal file (with its -shm, unless that is gone too).
    bool killed;
    // Looked at only when the session was killed.
    bool withoutShm;
    bool lastSessionRead;  // what the store can read of that session
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueStoreReadOnlyTest : public KeyValueStoreFileTest,
                                  public ::testing::WithParamInterface<ReadOnlyCase> {};

// A saved file the store cannot write is read anyway: the progress is there, one warning says
// nothing will be saved, later writes stay in memory without a word, and the file is left as it
// was.
TEST_P(KeyValueStoreReadOnlyTest, LoadsTheValuesWarnsOnceAndLeavesTheFileAsItWas) {
    const ReadOnlyCase& c = GetParam();
    const std::string path = StorePath();
    const fs::path folder = fs::path(path).parent_path();
    {
        auto store = Open();
        store->SetInt("coins", 1234);
        store->SetString("name", "Stick");
        store->SetFloat("volume", 0.25f);
        store->SetInt("stage", 5);
    }
    if (c.killed) {
        // The first session left stage 5 in a closed file. This one writes stage 6 and "late" and
        // ends without closing, so those two changes are the ones at stake in the WAL.
        ASSERT_EQ(RunInChild([&] {
                      auto store = KeyValueStore::OpenFile(path);
                      store->SetInt("stage", 6);
                      store->SetInt("late", 1);
                      _exit(store->inMemory() ? 1 : 0);
                  }),
                  0);
        // Confirms that the WAL really holds something, or the killed cases would pass without
        // testing it.
        ASSERT_GT(fs::file_size(path + "-wal"), 0u);
        if (c.withoutShm) fs::remove(path + "-shm");
    }
    std::map<std::string, std::string> before;  // file -> bytes
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The bytes are read before the permissions change, so they are the state the store must
        // leave behind.
        before[entry.path().string()] = ReadFile(entry.path().string());
        fs::permissions(entry.path(), c.file);
    }
    // mkdtemp makes a folder only its owner may enter. The execute bits let another user pass
    // through it to the store's folder without listing it.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_exec |
                                     fs::perms::others_exec);  // reachable by the child
    fs::permissions(folder, c.folder);

    const int code = RunUnprivileged([&] {
        int faults = 0;
        LogCapture log;
        auto store = KeyValueStore::OpenFile(path);
        // A store that only reads is a state of its own: it is tied to the file, so it must not
        // claim to be in memory.
        if (store->inMemory() || !store->readOnly()) faults |= 1;
        // 6 when the WAL of the killed session could be read, 5 when only the database file could.
        const int stage = c.lastSessionRead ? 6 : 5;
        if (store->GetInt("coins") != 1234 || store->GetString("name") != "Stick" ||
            store->GetFloat("volume") != 0.25f || store->GetInt("stage") != stage ||
            store->HasKey("late") != c.lastSessionRead) {
            faults |= 2;
        }
        if (log.Count(LogType::Warning) != 1 || !log.Contains(LogType::Warning, "'" + path + "'") ||
            !log.Contains(LogType::Warning, "nothing will be saved")) {
            faults |= 4;
        }
        // The two sides must agree: "-wal" is mentioned exactly when there was a killed session
        // and its changes are out of reach.
        if (log.Contains(LogType::Warning, "-wal") != (c.killed && !c.lastSessionRead)) {
            faults |= 8;  // the warning names the changes it cannot read, and only those
        }
        store->SetInt("coins", 1);
        store->DeleteKey("name");
        store->Save();
        if (store->GetInt("coins") != 1 || store->HasKey("name")) faults |= 16;
        store.reset();
        // Counted after closing, so the store may not warn again about the changes it dropped, as
        // it does when a disk stays full.
        if (log.Count(LogType::Warning) != 1) faults |= 32;
        _exit(faults);
    });
    // Restored before the skip and the assertion below, which may leave the test early; the folder
    // can then still be removed.
    fs::permissions(folder, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
    if (code == kCannotDropRoot) GTEST_SKIP() << "running as root, and root cannot be dropped";
    ASSERT_EQ(code, 0) << "fault bits of the child";

    // Compared before the store is opened again, because a normal opening may itself change these
    // files.
    for (const auto& [file, bytes] : before) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(ReadFile(file) == bytes) << "a file the store may not write was changed";
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetString("name"), "Stick");
}

constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWritable =
    kReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
// A folder needs its execute bits to be entered at all, so "read-only" means 0555 for a folder and
// 0444 for a file.
constexpr fs::perms kReadOnlyFolder =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr fs::perms kWritableFolder = kReadOnlyFolder | kWritable;

// The three flags are killed, withoutShm and lastSessionRead. The last two cases differ in the
// -shm file: with it the WAL can be read, without it, in a folder where none can be made, only the
// database file is available.
INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ClosedFileInAReadOnlyFolder", kReadOnly,
                                                        kReadOnlyFolder, false, false, false},
                                           ReadOnlyCase{"WritableFileInAReadOnlyFolder", kWritable,
                                                        kReadOnlyFolder, false, false, false},
                                           ReadOnlyCase{"ReadOnlyFileInAWritableFolder", kReadOnly,
                                                        kWritableFolder, false, false, false},
                                           ReadOnlyCase{"KilledSessionInAReadOnlyFolder", kReadOnly,
                                                        kReadOnlyFolder, true, false, true},
                                           ReadOnlyCase{
                                               "KilledSessionWithoutItsShmInAReadOnlyFolder",
                                               kReadOnly, kReadOnlyFolder, true, true, false}),
                         CaseName<ReadOnlyCase>);

// Asked to, the store only reads: the values are there, writes stay in memory, the file is never
// changed and a missing one is not made. The caller says why nothing is saved.
TEST_F(KeyValueStoreFileTest, AReadOnlyOpenReadsTheFileAndNeverWritesIt) {
    {
        auto store = Open();
        store->SetInt("coins", 1234);
        store->SetString("name", "Stick");
    }
    const std::string before = ReadFile(StorePath());
    {
        LogCapture log;
        // Here the caller chose reading, although the file itself could be written.
        auto store = KeyValueStore::OpenFile(StorePath(), KeyValueStore::Access::ReadOnly);
        EXPECT_TRUE(store->readOnly());
        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->GetInt("coins"), 1234);
        EXPECT_EQ(store->GetString("name"), "Stick");
        store->SetInt("coins", 1);
        // Clears only the values in memory: "coins" is gone for this store, while the comparison
        // of bytes below shows that the file still has it.
        store->DeleteAll();
        store->SetString("new", "x");
        store->Save();
        EXPECT_EQ(store->GetString("new"), "x");
        EXPECT_FALSE(store->HasKey("coins"));
        store.reset();
        // Unlike a file that turns out not to be writable, a requested read-only store gives no
        // warning, not even when it closes with dropped changes.
        EXPECT_EQ(log.Count(LogType::Warning), 0);
    }
    EXPECT_TRUE(ReadFile(StorePath()) == before);
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("coins"), 1234);
        EXPECT_FALSE(store->HasKey("new"));
    }

    // The folder is missing too, so the check at the end also catches a store that creates only
    // the folder.
    const fs::path missing = dir_.path() / "none" / "prefs.db";
    LogCapture log;
    auto store = KeyValueStore::OpenFile(missing.string(), KeyValueStore::Access::ReadOnly);
    EXPECT_TRUE(store->readOnly());
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
    store.reset();
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// --- No usable location -------------------------------------------------------------------------

struct LocationCase {
    const char* name;
    // Sets up an unusable place inside the test's folder and answers the path to open there.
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
        // The path that was asked for is still reported, although nothing is stored there.
        EXPECT_EQ(store->path(), path);
        EXPECT_TRUE(log.Contains(LogType::Warning, path));
        store->SetInt("coins", 3);
        store->SetString("name", "x");
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_EQ(store->GetString("name"), "x");
        EXPECT_EQ(log.Count(LogType::Warning), 1);  // the writes themselves stay quiet
    }
    std::error_code ec;  // lets the temp folder be removed
    // Only one case makes this folder. For the others the call fails, and ec takes the error
    // instead of an exception.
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
                                       // Read and execute without write: the folder can be entered
                                       // and listed, but no file can be created in it.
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
    // Read before the lock-out, which may take away the right to read it.
    const std::string original = ReadFile(StorePath());
    const std::function<void()> undo = GetParam().lockOut(StorePath());
    {
        LogCapture log;
        auto store = Open();
        EXPECT_TRUE(store->inMemory());
        EXPECT_TRUE(log.Contains(LogType::Warning, "'" + StorePath() + "'"));
        // Being unable to use the file is not a sign of damage. Reporting it as damage would go
        // with moving a good file aside.
        EXPECT_FALSE(log.Contains(LogType::Warning, "damaged"));
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        store->SetInt("old", 2);
        EXPECT_EQ(store->GetInt("old"), 2);
    }
    // Has to come before the checks below, which need the permissions back to look into the folder
    // and read the file.
    undo();
    EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1"));
    EXPECT_TRUE(ReadFile(StorePath()) == original);

    LogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->inMemory());
    // The answer is 1 from the file, not the 2 that was set while the store ran in memory.
    // "key299", the last row written, shows that the far end of the data is intact as well.
    EXPECT_EQ(store->GetInt("old"), 1);
    EXPECT_EQ(store->GetString("key299"), std::string(200, 'v'));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

std::function<void()> TakeAwayPermissions(const fs::path& path) {
    const fs::perms before = fs::status(path).permissions();
    fs::permissions(path, fs::perms::none);
    // Path and permissions are captured by value, because the returned function runs after this
    // one has ended and its parameter may be gone.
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
                                      // The transaction is left open on purpose: the lock lasts as
                                      // long as the connection, which the returned function keeps
                                      // and later rolls back and closes.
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
