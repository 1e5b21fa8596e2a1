// JSON at the edge: documents parse to the right values, bad text gives nothing and one
// warning naming its source, and field accessors fall back to defaults without throwing.
#include "platform/json/json_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogType;
using nlohmann::json;

// Nested(3) gives "[[[]]]": valid JSON whose nesting depth equals the argument, so a rejection can
// only be about depth. The argument must not be negative, since the cast would turn it into a huge
// length.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReaderTest, ParsesNestedValuesUnicodeAndWideNumbers) {
    LogCapture log;
    const auto doc = ParseJson(R"({
        "name": "Caf\u00e9 \ud83d\ude00 ☺",
        "big": 5000000000, "negative": -9000000000, "max": 18446744073709551615,
        "ratio": 0.125, "on": true, "off": false, "none": null,
        "levels": [{"hp": 3, "tags": ["a", ["b", []]]}, {"hp": 7}],
        "duplicate": 1, "duplicate": 2
    })",
                               "levels.json");
    ASSERT_TRUE(doc.has_value());
    // The surrogate pair joins into one code point: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // which is the four bytes F0 9F 98 80.
    EXPECT_EQ(GetString(*doc, "name"), "Caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x98\xBA");
    // 5000000000 is above INT_MAX (2147483647), so a read that passed through a 32-bit int would
    // show here.
    EXPECT_EQ(GetInt64(*doc, "big"), 5000000000);
    EXPECT_EQ(GetInt64(*doc, "negative"), -9000000000);
    // This is 2^64 - 1, beyond what GetInt64 can return, so the value is read through the
    // library's own getter.
    EXPECT_EQ((*doc)["max"].get<uint64_t>(), 18446744073709551615u);
    // 0.125 is 2^-3, exact as both float and double, so neither accessor has a rounding error to
    // hide behind.
    EXPECT_DOUBLE_EQ(GetDouble(*doc, "ratio"), 0.125);
    EXPECT_FLOAT_EQ(GetFloat(*doc, "ratio"), 0.125f);
    EXPECT_TRUE(GetBool(*doc, "on"));
    // The default is true here, so a false result has to come from the document and not from the
    // fallback.
    EXPECT_FALSE(GetBool(*doc, "off", true));
    // With a repeated key the last value wins, without a warning.
    EXPECT_EQ(GetInt(*doc, "duplicate"), 2);
    const json& levels = GetArray(*doc, "levels");
    // Must stop the test on failure: indexing a const json array past its end is undefined, and
    // levels[1] is read next.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(GetInt(levels[1], "hp"), 7);
    EXPECT_EQ(GetArray(levels[0], "tags")[1][0], "b");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// The limit is inclusive: exactly kMaxJsonDepth levels parse without a warning, and the TooDeep
// case below covers one level more.
TEST(JsonReaderTest, NestingIsAcceptedUpToTheLimit) {
    LogCapture log;
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), "deep").has_value());
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Repeat("[", 3) gives "[[["; zero or fewer times gives an empty string.
std::string Repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// One rejected text. The name becomes part of the test's name, so it must be unique in the suite
// and made of letters and digits.
struct BadJson {
    const char* name;
    std::string text;
    const char* reason;  // part of the warning
};

class JsonBadInputTest : public ::testing::TestWithParam<BadJson> {};

TEST_P(JsonBadInputTest, GivesNothingAndOneWarningNamingTheSource) {
    LogCapture log;
    EXPECT_FALSE(ParseJson(GetParam().text, "remote.json").has_value());
    // Asserted because the failure message below reads Entries()[0], which needs an entry to
    // exist. With exactly one warning, the source and the reason must also both stand in that same
    // message.
    ASSERT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "remote.json"));
    EXPECT_TRUE(log.Contains(LogType::Warning, GetParam().reason)) << log.Entries()[0].message;
}

// Some cases also fix the order of the checks. TooLarge is all spaces and TooDeepObjects never
// closes its braces, so either would end as "unexpected end of input" if size and depth were not
// noticed first. In the UTF-8 cases, C3 needs a continuation byte and 28 is not one, and C0 AF is
// a two-byte spelling of '/', which UTF-8 forbids. 1e400 is past the largest double, about
// 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonBadInputTest,
    ::testing::Values(BadJson{"Empty", "", "unexpected end of input"},
                      BadJson{"OnlySpace", " \n\t", "unexpected end of input"},
                      BadJson{"Truncated", R"({"a": [1, 2)", "unexpected end of input"},
                      BadJson{"Garbage", "\x01\x02\xff", "not valid"},
                      BadJson{"TrailingText", "{} x", "not valid"},
                      BadJson{"SingleQuotes", "{'a': 1}", "not valid"},
                      BadJson{"Comment", "// note\n{}", "not valid"},
                      BadJson{"InvalidUtf8", "[\"\xC3\x28\"]", "UTF-8"},
                      BadJson{"OverlongUtf8", "[\"\xC0\xAF\"]", "UTF-8"},
                      BadJson{"LoneSurrogate", R"(["\ud800"])", "surrogate"},
                      BadJson{"NumberOverflow", "[1e400]", "not valid"},
                      BadJson{"TooDeep", Nested(kMaxJsonDepth + 1), "deeper than 256"},
                      BadJson{"TooDeepObjects", Repeat("{\"a\":", 100000), "deeper than 256"},
                      BadJson{"TooLarge", std::string(kMaxJsonBytes + 1, ' '), "limit"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(JsonReaderTest, LoadsFilesAndNamesTheMissingOne) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("json_reader_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / "tuning.json") << R"({"speed": 2.5})";
    LogCapture log;
    const auto doc = LoadJsonFile(dir / "tuning.json");
    ASSERT_TRUE(doc.has_value());
    EXPECT_FLOAT_EQ(GetFloat(*doc, "speed"), 2.5f);
    EXPECT_FALSE(LoadJsonFile(dir / "absent.json").has_value());
    // The capture spans both loads, so a count of one also shows that the successful load logged
    // nothing.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "absent.json"));
    std::filesystem::remove_all(dir);
}

// Reads one field of a fixed document; the result is compared as text to cover every type.
struct FieldCase {
    const char* name;
    // Takes the whole document, so a case can chain accessors, such as a field of an array.
    std::function<std::string(const json&)> read;
    std::string expected;
    // A missing or null field falls back silently (0); a value of the wrong type or out of range
    // falls back with a warning (1).
    int warnings;
};

class JsonFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(JsonFieldTest, ReadsWithDefaults) {
    // Parsed by the library directly, so these cases depend on the accessors alone and not on
    // ParseJson.
    const json doc = json::parse(R"({
        "s": "text", "i": 42, "whole": 3.0, "half": 3.5, "wide": 3000000000,
        "huge": 18446744073709551615, "minimum": -9223372036854775808, "tiny": -2147483649,
        "real": 1e300, "b": true, "a": [1], "o": {"k": 1}, "n": null
    })");
    LogCapture log;
    EXPECT_EQ(GetParam().read(doc), GetParam().expected);
    // The count tells apart cases whose text cannot: IntAsBool yields "1" because that is its
    // default, and only the warning shows that 42 was refused.
    EXPECT_EQ(log.Count(LogType::Warning), GetParam().warnings);
}

// For int and bool results; true becomes "1". The 64-bit cases call std::to_string themselves, as
// an int parameter would narrow them.
std::string Str(int v) {
    return std::to_string(v);
}

// Integer reads accept a real only if it is whole: 3.0 gives 3, while 3.5 gives the default -1 and
// a warning. "tiny" is one below INT_MIN and "huge" is above INT64_MAX. In the chained cases, a
// missing object reads as an empty one, so the inner lookup is just another missing key and stays
// silent; looking up a key in the array [1] is a type mismatch and warns once.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFieldTest,
    ::testing::Values(
        FieldCase{"String", [](const json& j) { return GetString(j, "s", "d"); }, "text", 0},
        FieldCase{"MissingString", [](const json& j) { return GetString(j, "x", "d"); }, "d", 0},
        FieldCase{"NullString", [](const json& j) { return GetString(j, "n", "d"); }, "d", 0},
        FieldCase{"NumberAsString", [](const json& j) { return GetString(j, "i", "d"); }, "d", 1},
        FieldCase{"Int", [](const json& j) { return Str(GetInt(j, "i", -1)); }, "42", 0},
        FieldCase{"WholeRealAsInt", [](const json& j) { return Str(GetInt(j, "whole", -1)); }, "3",
                  0},
        FieldCase{"HalfAsInt", [](const json& j) { return Str(GetInt(j, "half", -1)); }, "-1", 1},
        FieldCase{"WideAsInt", [](const json& j) { return Str(GetInt(j, "wide", -1)); }, "-1", 1},
        FieldCase{"BelowIntRange", [](const json& j) { return Str(GetInt(j, "tiny", -1)); }, "-1",
                  1},
        FieldCase{"RealBeyondInt", [](const json& j) { return Str(GetInt(j, "real", -1)); }, "-1",
                  1},
        FieldCase{"WideAsInt64",
                  [](const json& j) { return std::to_string(GetInt64(j, "wide", -1)); },
                  "3000000000", 0},
        FieldCase{"MinimumInt64",
                  [](const json& j) { return std::to_string(GetInt64(j, "minimum", -1)); },
                  "-9223372036854775808", 0},
        FieldCase{"HugeAsInt64",
                  [](const json& j) { return std::to_string(GetInt64(j, "huge", -1)); }, "-1", 1},
        FieldCase{"BoolAsInt", [](const json& j) { return Str(GetInt(j, "b", -1)); }, "-1", 1},
        FieldCase{"IntAsFloat",
                  [](const json& j) { return std::to_string(GetFloat(j, "i", -1.0f)); },
                  "42.000000", 0},
        FieldCase{"RealBeyondFloat",
                  [](const json& j) { return std::to_string(GetFloat(j, "real", -1.0f)); },
                  "-1.000000", 1},
        FieldCase{"RealAsDouble",
                  [](const json& j) { return std::to_string(GetDouble(j, "real") > 1e299); }, "1",
                  0},
        FieldCase{"StringAsDouble",
                  [](const json& j) { return std::to_string(GetDouble(j, "s", -1.0)); },
                  "-1.000000", 1},
        FieldCase{"Bool", [](const json& j) { return Str(GetBool(j, "b")); }, "1", 0},
        FieldCase{"IntAsBool", [](const json& j) { return Str(GetBool(j, "i", true)); }, "1", 1},
        FieldCase{"Array", [](const json& j) { return GetArray(j, "a").dump(); }, "[1]", 0},
        FieldCase{"ObjectAsArray", [](const json& j) { return GetArray(j, "o").dump(); }, "[]", 1},
        FieldCase{"MissingArray", [](const json& j) { return GetArray(j, "x").dump(); }, "[]", 0},
        FieldCase{"Object", [](const json& j) { return GetObject(j, "o").dump(); }, R"({"k":1})",
                  0},
        FieldCase{"ArrayAsObject", [](const json& j) { return GetObject(j, "a").dump(); }, "{}", 1},
        FieldCase{"FieldOfAnArray",
                  [](const json& j) { return GetString(GetArray(j, "a"), "k", "d"); }, "d", 1},
        FieldCase{"FieldOfMissingObject",
                  [](const json& j) { return Str(GetInt(GetObject(j, "x"), "k", 5)); }, "5", 0}),
    [](const auto& p) { return std::string(p.param.name); });

// A real converts to an integer only inside the type's range: the bounds are min() and
// max() + 1 (both exact as doubles), the upper one exclusive; NaN and infinities never convert.
TEST(JsonReaderTest, RealsBecomeIntegersOnlyInsideTheExactRange) {
    // A value is compared only when its fits flag is true; otherwise the zero is a filler and the
    // default is expected.
    struct Case {
        const char* text;  // the member's value as written in the document
        bool fits32;
        int value32;
        bool fits64;
        int64_t value64;
    };
    // A fraction rules out both widths, so 2147483647.5 fits neither although it lies inside the
    // 64-bit range. 4294967295.0 and -4294967296.0 would come out as -1 and 0 if cut down to their
    // low 32 bits, so a result of -7 shows the range was checked before converting.
    const Case cases[] = {
        {"2147483647.0", true, 2147483647, true, 2147483647},
        {"2147483648.0", false, 0, true, 2147483648},
        {"2147483647.5", false, 0, false, 0},
        {"-2147483648.0", true, INT_MIN, true, -2147483648LL},
        {"-2147483649.0", false, 0, true, -2147483649LL},
        {"-2147483648.5", false, 0, false, 0},
        {"2496111101.0", false, 0, true, 2496111101LL},
        {"4294967295.0", false, 0, true, 4294967295LL},
        {"-4294967296.0", false, 0, true, -4294967296LL},
        {"-0.0", true, 0, true, 0},
        {"1e9", true, 1000000000, true, 1000000000},
        // The largest double below 2^63, and 2^63 itself (what INT64_MAX rounds to).
        {"9223372036854774784.0", false, 0, true, 9223372036854774784LL},
        {"9223372036854775807.0", false, 0, false, 0},
        {"9223372036854775808.0", false, 0, false, 0},
        {"-9223372036854775808.0", false, 0, true, INT64_MIN},
        // The double next below -2^63.
        {"-9223372036854777856.0", false, 0, false, 0},
        {"1.8e19", false, 0, false, 0},
        {"-1.8e19", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        // The number's text doubles as the source name, so a parse warning points to its row in
        // the table.
        const auto doc = ParseJson(std::string(R"({"": )") + c.text + "}", c.text);
        // Records the failure and moves on, so one bad row does not keep the later ones from
        // running.
        if (!doc) {
            ADD_FAILURE() << c.text << " did not parse";
            continue;
        }
        // Each text has a fraction or an exponent, so the library stores a real. An integer here
        // would take a different path and prove nothing about real conversion.
        ASSERT_TRUE(doc->at("").is_number_float()) << c.text;
        // Created anew for each row and after parsing, so it counts only the two reads below.
        LogCapture log;
        // No row holds -7, so the fallback cannot be mistaken for a converted value.
        EXPECT_EQ(GetInt(*doc, "", -7), c.fits32 ? c.value32 : -7) << c.text;
        EXPECT_EQ(GetInt64(*doc, "", -7), c.fits64 ? c.value64 : -7) << c.text;
        // Each refused read warns once: 2147483648.0 fails only the 32-bit read (1 + 0), and
        // 1.8e19 fails both (1 + 1).
        EXPECT_EQ(log.Count(LogType::Warning), (c.fits32 ? 0 : 1) + (c.fits64 ? 0 : 1)) << c.text;
    }
    // Values a document built in memory can hold although JSON text cannot spell them (the
    // parser refuses a number beyond double's range).
    for (const double v : {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        const json doc = {{"v", v}};
        LogCapture log;
        EXPECT_EQ(GetInt(doc, "v", -7), -7) << v;
        EXPECT_EQ(GetInt64(doc, "v", -7), -7) << v;
        // One warning from each of the two reads.
        EXPECT_EQ(log.Count(LogType::Warning), 2) << v;
    }
}

TEST(JsonReaderTest, DumpReplacesInvalidUtf8AndRoundTrips) {
    LogCapture log;
    // The library stores the bytes unchecked; invalid UTF-8 matters only when dumping, where its
    // default is to throw.
    const json broken = {{"name", std::string("ab\xFF")}};
    // The lone FF byte becomes EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    EXPECT_EQ(DumpJson(broken), "{\"name\":\"ab\xEF\xBF\xBD\"}");

    const auto doc = ParseJson(R"({"a":[1,-2,3.25,"\u00e9",{"b":null}],"c":true})", "doc");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(DumpJson(*doc), R"({"a":[1,-2,3.25,"é",{"b":null}],"c":true})");
    // Both sides are optionals, so a dump that failed to parse would compare unequal to doc, which
    // holds a value.
    EXPECT_EQ(ParseJson(DumpJson(*doc, 2), "dump"), doc);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

}  // namespace
}  // namespace platform
