// Property lists through libplist: XML and binary documents read into our value tree, bad or
// hostile bytes give nothing and one warning, and trees round-trip through both formats.
#include "platform/plist/property_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogType;
using Bytes = std::vector<uint8_t>;

// Together with the opening tag added by Xml this gives a complete document. The header is 142
// characters long, which matters to the bad-input case that cuts a document at 150: what is left
// ends inside the opening plist tag.
constexpr const char* kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string Xml(const std::string& body) {
    return std::string(kXmlHeader) + "<plist version=\"1.0\">" + body + "</plist>";
}

std::string Repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// A binary plist assembled by hand: `objects` are encoded objects, references one byte wide
// (two when there are more than 255 objects).
Bytes BinaryPlist(const std::vector<Bytes>& objects, uint64_t top = 0) {
    // Lays out the header, the objects, the table of their offsets and a 32-byte trailer. A single
    // two-byte object sits at offset 8, the table at 10 and the trailer at 14, 46 bytes in all.
    // Nothing checks the references, so callers can build broken documents on purpose.
    Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<uint64_t> offsets;
    for (const Bytes& o : objects) {
        offsets.push_back(out.size());
        out.insert(out.end(), o.begin(), o.end());
    }
    const uint64_t table = out.size();
    for (uint64_t at : offsets) {
        // Offsets are written in four bytes, highest first. The offset size in the trailer has to
        // match this loop.
        for (int i = 3; i >= 0; --i)
            out.push_back(static_cast<uint8_t>(at >> (8 * i)));
    }
    auto be64 = [&out](uint64_t v) {
        for (int i = 7; i >= 0; --i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Six filler bytes, two size bytes and three 8-byte numbers make up the 32 bytes that a reader
    // finds by counting back from the end of the file.
    out.insert(out.end(), 6, 0);
    out.push_back(4);                             // offset size
    // Must agree with the wide flag given to ArrayObject, or the reader would split the references
    // at the wrong places.
    out.push_back(objects.size() > 255 ? 2 : 1);  // reference size
    be64(objects.size());
    be64(top);
    be64(table);
    return out;
}

// An array object referring to `refs`, with the reference width BinaryPlist picks.
Bytes ArrayObject(const std::vector<uint16_t>& refs, bool wide) {
    Bytes o;
    // Up to 14 references, the count fits into the low four bits of the marker: two give 0xA2.
    // From 15 on, the marker is 0xAF and the count follows in two bytes, highest first, so 300 is
    // stored as 01 2C.
    if (refs.size() < 15) {
        o.push_back(static_cast<uint8_t>(0xA0 | refs.size()));
    } else {
        o = {0xAF, 0x11, static_cast<uint8_t>(refs.size() >> 8), static_cast<uint8_t>(refs.size())};
    }
    for (uint16_t r : refs) {
        if (wide) o.push_back(static_cast<uint8_t>(r >> 8));
        o.push_back(static_cast<uint8_t>(r));
    }
    return o;
}

// `count` arrays, each holding the next one `fanOut` times; the last is empty.
Bytes ChainedArrays(int count, int fanOut) {
    std::vector<Bytes> objects;
    // The same threshold as in BinaryPlist, which picks the reference size from the number of
    // objects.
    const bool wide = count > 255;
    for (int i = 0; i < count; ++i) {
        // Object i refers only to object i + 1, so there is no cycle, and the copies multiply by
        // fanOut at each level. With fanOut 2, 10 objects expand to 1023 arrays and 40 objects to
        // 2^40 - 1, although the file itself stays tiny. Indices are 16 bits wide, which limits
        // count to 65536.
        std::vector<uint16_t> refs;
        if (i + 1 < count)
            refs.assign(static_cast<std::size_t>(fanOut), static_cast<uint16_t>(i + 1));
        objects.push_back(ArrayObject(refs, wide));
    }
    return BinaryPlist(objects);
}

std::string AsText(const Bytes& b) {
    // Built from iterators, so zero bytes inside the document are kept rather than ending the
    // string.
    return std::string(b.begin(), b.end());
}

// The keys are deliberately not in alphabetical order, so a reader that sorted them would fail.
// The two large integers do not fit into 32 bits, and the data contains zero bytes, which must not
// cut it short.
TEST(PropertyListTest, ReadsEveryTypeFromXmlInDocumentOrder) {
    LogCapture log;
    const auto plist = PropertyList::Parse(
        Xml("<dict>"
            "<key>zeta</key><string>Caf\xC3\xA9 &amp; &#x263A;</string>"
            "<key>alpha</key><integer>1099511627776</integer>"
            "<key>negative</key><integer>-5000000000</integer>"
            "<key>ratio</key><real>0.25</real>"
            "<key>on</key><true/><key>off</key><false/>"
            "<key>blob</key><data>AAEAAgA=</data>"
            "<key>when</key><date>2020-06-15T12:00:00Z</date>"
            "<key>levels</key><array><dict><key>hp</key><integer>3</integer></dict>"
            "<array><string>deep</string></array><array/></array>"
            "</dict>"),
        "Info.plist");
    ASSERT_TRUE(plist.has_value());
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    ASSERT_TRUE(plist->IsDictionary());
    std::vector<std::string> keys;
    for (const auto& entry : plist->AsDictionary())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "negative", "ratio", "on", "off",
                                              "blob", "when", "levels"}));
    EXPECT_EQ(plist->GetString("zeta"), "Caf\xC3\xA9 & \xE2\x98\xBA");
    EXPECT_EQ(plist->GetInteger("alpha"), int64_t{1} << 40);
    EXPECT_EQ(plist->GetInteger("negative"), -5000000000);
    EXPECT_DOUBLE_EQ(plist->GetReal("ratio"), 0.25);
    EXPECT_TRUE(plist->GetBool("on"));
    // The default passed here is true, so a false result shows that the value was read and not
    // replaced by the default.
    EXPECT_FALSE(plist->GetBool("off", true));
    EXPECT_EQ((*plist)["blob"].AsData(), (Bytes{0, 1, 0, 2, 0}));
    // Dates are seconds since the start of 1970 in UTC.
    EXPECT_DOUBLE_EQ((*plist)["when"].AsDate(), 1592222400.0);
    EXPECT_EQ((*plist)["levels"][0].GetInteger("hp"), 3);
    EXPECT_EQ((*plist)["levels"][1][0].AsString(), "deep");
    EXPECT_EQ((*plist)["levels"][2].type(), PlistValue::Type::Array);
    EXPECT_EQ((*plist)["levels"].size(), 3u);
}

// Object 0 is the dictionary: its first four references are the keys, objects 1 to 4, and the next
// four are their values in the same order, objects 5 to 8. So "n" at 1 belongs to the integer at
// 5. The integer takes eight bytes in two's complement, ending in FB for -5.
TEST(PropertyListTest, ReadsAHandMadeBinaryPlist) {
    // {"n": -5, "s": "é☺" as UTF-16, "d": <00 ff 00>, "t": true}
    const Bytes plist = BinaryPlist({
        {0xD4, 1, 2, 3, 4, 5, 6, 7, 8},
        {0x51, 'n'},
        {0x51, 's'},
        {0x51, 'd'},
        {0x51, 't'},
        {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB},
        {0x62, 0x00, 0xE9, 0x26, 0x3A},
        {0x43, 0x00, 0xFF, 0x00},
        {0x09},
    });
    LogCapture log;
    const auto value = PropertyList::Parse(std::span<const uint8_t>(plist), "state.bin");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->GetInteger("n"), -5);
    EXPECT_EQ(value->GetString("s"), "\xC3\xA9\xE2\x98\xBA");
    EXPECT_EQ((*value)["d"].AsData(), (Bytes{0, 0xFF, 0}));
    EXPECT_TRUE(value->GetBool("t"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Each byte that is not part of valid UTF-8 becomes one replacement character, EF BF BD. An
// encoded surrogate (ED A0 80) therefore gives three, and a code point above U+10FFFF (F4 90 80
// 80) gives four. Keys are repaired like values, and no warning is logged.
TEST(PropertyListTest, StringsReadAndWriteAsValidUtf8) {
    // A byte string holding 0x80, which libplist passes through as it is.
    const Bytes stray = BinaryPlist({{0xA1, 1}, {0x53, 'a', 0x80, 'b'}});
    LogCapture log;
    const auto value = PropertyList::Parse(std::span<const uint8_t>(stray), "stray");
    ASSERT_TRUE(value.has_value());
    // The expected text is split in two because a hex escape takes in every hex digit after it,
    // and the letter b is one.
    EXPECT_EQ((*value)[0].AsString(),
              "a\xEF\xBF\xBD"
              "b");
    const PlistValue broken = PlistValue::MakeDictionary(
        {{"k\xC0", PlistValue::String("\xED\xA0\x80 ok \xF4\x90\x80\x80")}});
    const Bytes binary = PropertyList::Write(broken, PlistFormat::Binary);
    const auto back = PropertyList::Parse(std::span<const uint8_t>(binary), "written");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->GetString("k\xEF\xBF\xBD"),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD ok \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "\xEF\xBF\xBD");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// Ten objects in which each array holds the next one twice expand to 1023 separate arrays. The
// tree has no shared nodes, so a small file can grow greatly, and the reader limits that growth.
TEST(PropertyListTest, SharedObjectsWithinTheLimitsAreCopied) {
    LogCapture log;
    const auto value = PropertyList::Parse(AsText(ChainedArrays(10, 2)), "shared");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->size(), 2u);
    EXPECT_EQ((*value)[1][0][1].size(), 2u);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

struct BadPlist {
    const char* name;
    // A std::string rather than a C string, since binary documents contain zero bytes.
    std::string bytes;
    const char* reason;  // part of the warning
};

// Each case runs as its own test, named after the case, so names must be unique and made of
// letters, digits or underscores.
class PropertyListBadInputTest : public ::testing::TestWithParam<BadPlist> {};

TEST_P(PropertyListBadInputTest, GivesNothingAndOneWarningNamingTheSource) {
    LogCapture log;
    EXPECT_FALSE(PropertyList::Parse(GetParam().bytes, "save.plist").has_value());
    // An assertion, not an expectation: the lines below read the first log entry, which must
    // exist.
    ASSERT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "save.plist"));
    EXPECT_TRUE(log.Contains(LogType::Warning, GetParam().reason)) << log.Entries()[0].message;
}

std::string ValidBinary() {
    // A default value is null, and the first Set turns it into a dictionary.
    PlistValue v;
    v.Set("name", PlistValue::String("fighter"));
    v.Set("coins", PlistValue::Integer(120));
    return AsText(PropertyList::Write(v, PlistFormat::Binary));
}

// Takes the string by value, so the caller's document stays intact. The position must lie inside
// the string. Replacing offset 7 with '9' turns the version bplist00 into bplist09.
std::string Corrupt(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// The cases go from wrong format through damaged structure to breached limits. The depth cases use
// 257 levels, one past the limit, and then 60000 or 200000, where a reader that recursed before
// checking could run out of stack. The array referring to object 0 contains itself, and the pair 1
// and 0 closes a loop over two objects. The size case is one byte over kMaxBytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListBadInputTest,
    ::testing::Values(
        BadPlist{"Empty", "", "is empty"}, BadPlist{"Garbage", "\x01\x02garbage", "neither"},
        BadPlist{"Json", "{\"a\": 1}", "neither"},
        BadPlist{"WrongBinaryVersion", Corrupt(ValidBinary(), 7, '9'), "bplist00"},
        BadPlist{"BinaryHeaderOnly", "bplist00", "too short"},
        BadPlist{"TruncatedBinary", ValidBinary().substr(0, ValidBinary().size() - 5), "damaged"},
        BadPlist{"BinaryTrailerPastTheEnd", Corrupt(ValidBinary(), ValidBinary().size() - 1, 'x'),
                 "damaged"},
        BadPlist{"SelfContainingArray", AsText(BinaryPlist({{0xA1, 0x00}})), "contains itself"},
        BadPlist{"MutuallyContainingArrays", AsText(BinaryPlist({{0xA1, 0x01}, {0xA1, 0x00}})),
                 "contains itself"},
        BadPlist{"ReferenceOutOfRange", AsText(BinaryPlist({{0xA1, 0x07}})), "out of range"},
        BadPlist{"SharedObjectsExpandTooFar", AsText(ChainedArrays(40, 2)), "more than"},
        BadPlist{"BinaryTooDeep", AsText(ChainedArrays(PropertyList::kMaxDepth + 1, 1)),
                 "deeper than 256"},
        BadPlist{"BinaryVeryDeep", AsText(ChainedArrays(60000, 1)), "deeper than 256"},
        BadPlist{"BinaryKeyWithNul",
                 AsText(BinaryPlist({{0xD1, 1, 2}, {0x53, 'a', 0, 'b'}, {0x09}})), "NUL"},
        BadPlist{"XmlWithNul", Xml(std::string("<dict><key>a\0b</key><true/></dict>", 32)), "NUL"},
        BadPlist{"TruncatedXml", Xml("<dict><key>a</key><integer>1</integer>").substr(0, 150),
                 "not a valid XML"},
        BadPlist{"UnclosedXml", Xml("<dict><key>a</key>"), "not a valid XML"},
        BadPlist{"XmlTooDeep",
                 Xml(Repeat("<array>", PropertyList::kMaxDepth + 1) +
                     Repeat("</array>", PropertyList::kMaxDepth + 1)),
                 "deeper than 256"},
        BadPlist{"XmlVeryDeepDictionaries",
                 Xml(Repeat("<dict><key>k</key>", 200000) + "<true/>" + Repeat("</dict>", 200000)),
                 "deeper than 256"},
        BadPlist{"TooLarge", std::string(PropertyList::kMaxBytes + 1, '<'), "limit"}),
    [](const auto& p) { return std::string(p.param.name); });

// The tree for the round-trip and file tests, which compare it with ==. It holds the values most
// easily lost: the largest 64-bit integer, a real near the bottom of the range, a four-byte UTF-8
// character, characters that XML must escape, data with zero bytes, and empty containers.
PlistValue EveryType() {
    PlistValue v;
    v.Set("name", PlistValue::String("Caf\xC3\xA9 \xF0\x9F\x98\x80 <&>"));
    v.Set("wide", PlistValue::Integer(-(int64_t{1} << 50)));
    v.Set("max", PlistValue::Integer(INT64_MAX));
    v.Set("ratio", PlistValue::Real(0.1));
    v.Set("tiny", PlistValue::Real(-1.5e-300));
    v.Set("on", PlistValue::Bool(true));
    v.Set("blob", PlistValue::Data({0, 1, 0, 0xFF, 0}));
    v.Set("empty", PlistValue::Data({}));
    // Both dates are whole seconds, because XML drops fractions and the comparison after the round
    // trip is exact.
    v.Set("when", PlistValue::Date(1592222400.0));
    // This is the start of 1999. Binary property lists count dates from the start of 2001, so it
    // is stored as a negative number, -63158400.
    v.Set("before2001", PlistValue::Date(915148800.0));
    // Set returns a reference to the value stored in the tree, so the appends below change the
    // tree itself. This is the last entry, and v gains no other while the reference is in use.
    PlistValue& levels = v.Set("levels", PlistValue::MakeArray());
    levels.Append(PlistValue::Integer(1));
    levels.Append(PlistValue::MakeDictionary({{"b", PlistValue::Bool(false)}}));
    levels.Append(PlistValue::MakeArray({PlistValue::MakeArray()}));
    return v;
}

// The binary document is written from the tree read back from XML, so the second comparison covers
// the whole chain. The format checks come first, so that writing the wrong format cannot pass
// unnoticed.
TEST(PropertyListTest, RoundTripsBetweenXmlAndBinary) {
    LogCapture log;
    const PlistValue original = EveryType();
    const Bytes xml = PropertyList::Write(original, PlistFormat::Xml);
    ASSERT_EQ(PropertyList::DetectFormat(xml), PlistFormat::Xml);
    const auto fromXml = PropertyList::Parse(std::span<const uint8_t>(xml), "xml");
    ASSERT_TRUE(fromXml.has_value());
    EXPECT_EQ(*fromXml, original);

    const Bytes binary = PropertyList::Write(*fromXml, PlistFormat::Binary);
    ASSERT_EQ(PropertyList::DetectFormat(binary), PlistFormat::Binary);
    const auto fromBinary = PropertyList::Parse(std::span<const uint8_t>(binary), "binary");
    ASSERT_TRUE(fromBinary.has_value());
    EXPECT_EQ(*fromBinary, original);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST(PropertyListTest, BinaryKeepsFractionsOfSecondsAndXmlWholeSeconds) {
    // Quarters of a second are exact in a double, so the difference measured comes from the
    // format. The dates lie on either side of the start of 2001, where the stored number changes
    // sign.
    for (double when : {1592222400.25, 915148800.75}) {
        PlistValue v = PlistValue::MakeArray({PlistValue::Date(when)});
        // The span views a temporary vector, which lives until the end of this full expression and
        // therefore until Parse has returned.
        const auto binary = PropertyList::Parse(
            std::span<const uint8_t>(PropertyList::Write(v, PlistFormat::Binary)), "b");
        ASSERT_TRUE(binary.has_value());
        EXPECT_NEAR((*binary)[0].AsDate(), when, 1e-6);
        const auto xml = PropertyList::Parse(
            std::span<const uint8_t>(PropertyList::Write(v, PlistFormat::Xml)), "x");
        ASSERT_TRUE(xml.has_value());
        // A tolerance of one second accepts both rounding and cutting off the fraction.
        EXPECT_NEAR((*xml)[0].AsDate(), when, 1.0);
    }
}

struct Unwritable {
    const char* name;
    PlistValue value;
    const char* reason;
};

class PropertyListUnwritableTest : public ::testing::TestWithParam<Unwritable> {};

// Writing fails as a whole: one bad value deep in the tree leaves no partial document. The log
// capture is made anew for each format, so the single warning is required of both.
TEST_P(PropertyListUnwritableTest, GivesNoBytesAndOneWarning) {
    for (PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        LogCapture log;
        EXPECT_TRUE(PropertyList::Write(GetParam().value, format).empty());
        ASSERT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(LogType::Warning, GetParam().reason)) << log.Entries()[0].message;
    }
}

PlistValue Nest(int depth) {
    // Starts with one empty array and wraps it depth times, giving depth + 1 levels. Nest(256) is
    // thus 257 deep, the first depth that is refused.
    PlistValue v = PlistValue::MakeArray();
    for (int i = 0; i < depth; ++i)
        v = PlistValue::MakeArray({v});
    return v;
}

// A warning about a null gives the path to it: "list/1" is the second element of the array under
// the key "list". Strings with a zero byte are built with an explicit length, since the plain
// constructor would stop at that byte. The date 1e12 falls around the year 33658.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListUnwritableTest,
    ::testing::Values(
        Unwritable{"Null", PlistValue(), "null"},
        Unwritable{"NullInside",
                   PlistValue::MakeDictionary(
                       {{"list", PlistValue::MakeArray({PlistValue::Bool(true), PlistValue()})}}),
                   "list/1/a null"},
        Unwritable{"NulInString",
                   PlistValue::MakeArray({PlistValue::String(std::string("a\0b", 3))}), "NUL"},
        Unwritable{"NulInKey",
                   PlistValue::MakeDictionary({{std::string("a\0b", 3), PlistValue::Bool(true)}}),
                   "NUL"},
        Unwritable{"DateOutOfRange", PlistValue::MakeArray({PlistValue::Date(1e12)}), "date"},
        Unwritable{"NotANumberDate", PlistValue::MakeArray({PlistValue::Date(NAN)}), "date"},
        Unwritable{"TooDeep", Nest(PropertyList::kMaxDepth), "deeper than 256"}),
    [](const auto& p) { return std::string(p.param.name); });

// Reads never fail: a missing key or a value of another kind gives the default, or an empty or
// null value. Integers can be read as reals, but strings are not converted to numbers, nor numbers
// to strings.
TEST(PlistValueTest, ReadsOfTheWrongKindGiveDefaults) {
    const PlistValue v = PlistValue::MakeDictionary({{"n", PlistValue::Integer(7)},
                                                     {"s", PlistValue::String("x")},
                                                     {"n", PlistValue::Integer(9)}});
    EXPECT_EQ(v.size(), 2u);  // the later "n" replaced the first in its place
    EXPECT_EQ(v.AsDictionary()[0].first, "n");
    EXPECT_EQ(v.GetInteger("n"), 9);
    EXPECT_DOUBLE_EQ(v.GetReal("n"), 9.0);
    EXPECT_EQ(v.GetInteger("s", -1), -1);
    EXPECT_EQ(v.GetString("n", "d"), "d");
    // Looking up something inside a null value gives null again, so a path can be followed without
    // checking every step.
    EXPECT_TRUE(v["missing"]["deeper"][3].IsNull());
    EXPECT_EQ(v.Find("missing"), nullptr);
    EXPECT_TRUE(v.AsArray().empty());
    EXPECT_TRUE(v["s"].AsData().empty());
    EXPECT_EQ(v["s"].AsDate(-1.0), -1.0);
    // The dictionary has two entries, but positions apply to arrays, so this is null and not the
    // first entry.
    EXPECT_TRUE(v[std::size_t{0}].IsNull());
}

// Both formats are saved under the same name, so the second save must replace the first file
// completely. Load is not told the format. The one warning expected at the end comes from the
// absent file, and it must name that file.
TEST(PropertyListTest, SavesAndLoadsFiles) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("property_list_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    LogCapture log;
    for (PlistFormat format : {PlistFormat::Xml, PlistFormat::Binary}) {
        ASSERT_TRUE(PropertyList::Save(EveryType(), dir / "save.plist", format));
        const auto loaded = PropertyList::Load(dir / "save.plist");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, EveryType());
    }
    EXPECT_FALSE(PropertyList::Load(dir / "absent.plist").has_value());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "absent.plist"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
