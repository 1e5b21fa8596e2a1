// Opponent names and countries over small packaged lists of the test's own: list formats, the
// name pattern and its decoration, rounds without repeats that continue across runs, the
// country draw and the flag lookup.
#include "library/data/io_game_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/app/player_prefs.h"
#include "engine/app/resources.h"
#include "engine/core/random.h"
#include "engine/render/texture2d.h"
#include "library/shell/device_manager.h"
#include "tests/library/data/library_data_fixture.h"

namespace tarnwick {
namespace {

using engine::PlayerPrefs;
using testing::WriteFile;

// Each test has a temporary assets folder with four short lists, and a fixed seed so that the
// draws repeat from one test run to the next. A test that needs other lists calls Texts before
// NewRun, since the manager is to find them when it wakes.
class IoGameManagerTest : public testing::LibraryDataTest {
protected:
    IoGameManagerTest() {
        engine::Resources::SetAssetsDir(assets.str());
        engine::Random::InitState(20240315);
        Texts("A\nB\nC", "A", "Ann\nBob\nCid\nDan", "Zed");
    }
    // The static assets folder is reset in the destructor body, which runs before the member that
    // owns the temporary folder is destroyed.
    ~IoGameManagerTest() override { engine::Resources::SetAssetsDir(std::nullopt); }

    void Texts(const std::string& countries, const std::string& high, const std::string& make,
               const std::string& generated) {
        WriteFile(assets.path() / "Data" / "country_names.txt", countries);
        WriteFile(assets.path() / "Data" / "country_names_high.txt", high);
        WriteFile(assets.path() / "Data" / "english_names_make.txt", make);
        WriteFile(assets.path() / "Data" / "english_names_generated.txt", generated);
    }
    // A new run with the same store.
    IoGameManager* NewRun(std::shared_ptr<engine::SpriteAtlas> atlas = nullptr) {
        // The old manager is removed at once so that the new one doesn't meet it; PlayerPrefs
        // stay, and with them the used positions.
        if (object) engine::Object::DestroyImmediate(object.get());
        object = engine::GameObject::Create("IoGameManager");
        // Kept inactive until the atlas is set, because waking happens on activation.
        object->SetActive(false);
        auto* manager = object->AddComponent<IoGameManager>();
        manager->flagAtlas = std::move(atlas);
        object->SetActive(true);
        return manager;
    }
    // A Make-list draw, as GetRandomName takes it (without the decoration).
    static int DrawMake() {
        // The drawn index points into the list of unused places; the value found there is the
        // position in the name list. Recording it as used is what prevents a repeat. The list must
        // not be empty when this is called.
        const int index =
            engine::Random::Range(0, static_cast<int>(IoGameManager::UnusedNameMake().size()));
        const int position = IoGameManager::UnusedNameMake()[static_cast<size_t>(index)];
        IoGameManager::AddUsedNameMake(position);
        return position;
    }

    testing::TempFolder assets;
    engine::Ref<engine::GameObject> object;
};

TEST(IoGameManagerLists, ListFormatsReadAsPackaged) {
    // A country list keeps the empty entry after the last line end, so whoever draws from it must
    // skip it.
    EXPECT_EQ(IoGameManager::ParseCountryList("A\r\nB\n"),
              (std::vector<std::string>{"A", "B", ""}));
    // The byte order mark is a literal of its own because "A" is a hex digit and would be taken
    // into the escape before it.
    EXPECT_EQ(IoGameManager::ParseCountryList("\xEF\xBB\xBF"
                                              "A\nB"),
              (std::vector<std::string>{"A", "B"}));
    // A name list keeps the first column of each line and ends at the first empty line, so "Cid"
    // is not read.
    EXPECT_EQ(IoGameManager::ParseNameList("Ann\tx\nBob\n\nCid"),
              (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(IoGameManager::ParseNameList("\xEF\xBB\xBF"
                                           "Ann\r\nBob\t1\t2\r\n"),
              (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(IoGameManager::ParseNameList(""), (std::vector<std::string>{}));
}

TEST_F(IoGameManagerTest, GeneratedNamesAreElevenCharactersWithoutANine) {
    NewRun();
    bool letters = false, digits = false;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = IoGameManager::GenerateRandomName();
        // "Player" has 6 characters, which leaves 5 random ones out of a to z and 0 to 8.
        ASSERT_EQ(name.size(), 11u) << name;
        ASSERT_EQ(name.substr(0, 6), "Player");
        for (char c : name.substr(6)) {
            ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '8')) << name;
            // Letters come after digits in ASCII, so one comparison tells them apart. Over 1000
            // names both kinds have to turn up.
            letters |= c >= 'a';
            digits |= c <= '8';
        }
    }
    EXPECT_TRUE(letters);
    EXPECT_TRUE(digits);
}

TEST_F(IoGameManagerTest, ListNamesAreDecoratedNowAndThenAndCutToElevenCharacters) {
    // The same single name stands in both lists, so the form of a result doesn't depend on which
    // list was drawn.
    Texts("A\nB", "A", "Alexander", "Alexander");
    NewRun();
    std::map<std::string, int> forms;
    for (int i = 0; i < 10000; ++i) {
        const std::string name = IoGameManager::GetRandomName();
        ASSERT_LE(name.size(), 11u) << name;
        if (name.starts_with("Player")) {
            ++forms["pattern"];
        } else if (name == "Alexander") {
            ++forms["plain"];
        } else if (name.size() == 11 && name[9] == '_') {
            ++forms["underscore"];  // "_" and two digits, the last one cut
        } else if (name.size() == 11 && std::isdigit(static_cast<unsigned char>(name[9])) &&
                   std::isdigit(static_cast<unsigned char>(name[10]))) {
            ++forms["digits"];  // four digits, the last two cut
        } else {
            ADD_FAILURE() << name;
        }
    }
    // 50 % pattern; of the list half 10 % underscore, 30 % digits, 60 % plain.
    EXPECT_NEAR(forms["pattern"], 5000, 250);
    // Out of 10000 draws half use the lists: 5000 * 0.1 = 500, 5000 * 0.3 = 1500 and 5000 * 0.6 =
    // 3000. The margins are about five standard deviations or more, wide enough for chance but not
    // for a changed share.
    EXPECT_NEAR(forms["underscore"], 500, 120);
    EXPECT_NEAR(forms["digits"], 1500, 200);
    EXPECT_NEAR(forms["plain"], 3000, 250);
}

TEST_F(IoGameManagerTest, SavedUsedPositionsCancelTheirPlacesAndARoundStartsOverAcrossRuns) {
    // Positions 2 and 0 of the four names are used, which leaves 1 and 3.
    PlayerPrefs::SetString("UsedNameMake", "2,0");
    NewRun();
    EXPECT_EQ(IoGameManager::UnusedNameMake(), (std::vector<int>{1, 3}));
    const int a = DrawMake();
    const int b = DrawMake();
    EXPECT_EQ(std::set<int>({a, b}), std::set<int>({1, 3}));
    // New positions are appended in the order of the draws, so the saved text also tells the
    // sequence.
    EXPECT_EQ(IoGameManager::UsedNameMake(), "2,0," + std::to_string(a) + "," + std::to_string(b));

    // The next run finds the round used up: it starts over with position 0.
    NewRun();
    std::vector<int> round{DrawMake()};
    EXPECT_EQ(round[0], 0);
    // The old round has been cleared from the store: the saved text holds the new draw and nothing
    // before it.
    EXPECT_EQ(IoGameManager::UsedNameMake(), "0");
    for (int i = 0; i < 3; ++i) {
        if (i == 1) NewRun();  // a restart in the middle continues from the saved positions
        round.push_back(DrawMake());
    }
    // One draw after the first, a restart and two more draws must together cover the four
    // positions without a repeat.
    EXPECT_EQ(std::set<int>(round.begin(), round.end()), std::set<int>({0, 1, 2, 3}));
}

TEST_F(IoGameManagerTest, EveryNameIsDrawnOnceBeforeAnyRepeats) {
    // Builds "Namea" to "Namel", twelve different names.
    std::string names;
    for (int i = 0; i < 12; ++i)
        names += (i ? "\n" : "") + std::string("Name") + static_cast<char>('a' + i);
    Texts("A\nB", "A", names, names);
    NewRun();
    for (int round = 0; round < 3; ++round) {
        std::set<int> seen;
        for (int i = 0; i < 12; ++i) {
            // The restart comes after five draws of each round. Rounds 2 and 3 otherwise begin
            // without one, so a used-up round must also start over within a run.
            if (i == 5) NewRun();
            // The insertion fails on a position already seen in this round.
            ASSERT_TRUE(seen.insert(DrawMake()).second) << "round " << round;
        }
        EXPECT_EQ(seen.size(), 12u);
    }
}

TEST_F(IoGameManagerTest, ADamagedSavedListFallsBackWithAWarning) {
    // 1 and 2 are valid and count as used. "x" and the empty piece are skipped and 9 lies beyond
    // the four names, so 0 and 3 remain.
    PlayerPrefs::SetString("UsedNameMake", "1,x,,9,2");
    engine::LogCapture log;
    NewRun();
    EXPECT_EQ(IoGameManager::UnusedNameMake(), (std::vector<int>{0, 3}));  // 9 is no position
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no numbers"));
}

TEST_F(IoGameManagerTest, EmptyNameListsGiveThePatternName) {
    Texts("A", "A", "", "");
    NewRun();
    // About half of the draws ask for a list name. With 200 of them, a missing fallback for empty
    // lists would hardly go unnoticed.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(IoGameManager::GetRandomName().starts_with("Player"));
}

TEST_F(IoGameManagerTest, CountriesFavourTheDeviceAndTheFrequentOnesAndNeverDrawAnEmptyEntry) {
    DeviceManager::SetCountryName("Korea");
    struct Case {
        const char* name;
        std::string full, high;
        std::map<std::string, double> expected;  // share of 10 000 draws
    };
    // In the usual case the device's country gets 30 %, the frequent list 60 % shared by X and Y,
    // and the rest of the full list 10 %. If no rest is left, its 10 % go to the device: 0.3 + 0.1
    // = 0.4. Without a frequent list the full one shares 70 %, 0.35 each. The line end after Z
    // makes the empty entry that must not be drawn.
    const Case cases[] = {
        {"usual", "X\nY\nZ\n", "X\nY", {{"Korea", 0.3}, {"X", 0.3}, {"Y", 0.3}, {"Z", 0.1}}},
        {"full equals high", "X\nY", "X\nY", {{"Korea", 0.4}, {"X", 0.3}, {"Y", 0.3}}},
        {"no high list", "X\nY", "", {{"Korea", 0.3}, {"X", 0.35}, {"Y", 0.35}}},
        {"no lists", "", "", {{"Korea", 1.0}}},
    };
    for (const Case& c : cases) {
        Texts(c.full, c.high, "Ann", "Bob");
        NewRun();
        std::map<std::string, int> counts;
        for (int i = 0; i < 10000; ++i)
            ++counts[IoGameManager::GetRandomCountryName()];
        // This catches draws that nobody expected, the empty name among them.
        for (const auto& [country, count] : counts)
            EXPECT_TRUE(c.expected.count(country)) << c.name << ": " << country;
        // Runs second because counts[country] adds a zero entry for a country that was never
        // drawn.
        for (const auto& [country, share] : c.expected)
            EXPECT_NEAR(counts[country] / 10000.0, share, 0.02) << c.name << ": " << country;
    }
}

TEST_F(IoGameManagerTest, FlagsAreFoundUnderTheirNamesWithAccentsOfTwoNamesIgnored) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto atlas = std::make_shared<engine::SpriteAtlas>("Flags");
    // Two of these flags are stored without the accents of their countries, while the last keeps
    // its cedilla.
    for (const char* name : {"Reunion", "Cote d\u2019Ivoire", "Chad", "Cura\u00e7ao"})
        atlas->Add(
            engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {0, 0, 0, 0}, name));
    IoGameManager* manager = NewRun(atlas);
    EXPECT_TRUE(manager->flagList().count("Chad"));  // the atlas hands out "Chad(Clone)"
    // Turns a missing flag into the text "none", so found and missing flags are compared the same
    // way.
    auto name = [](const std::string& country) {
        auto flag = IoGameManager::GetCountryFlag(country);
        return flag ? flag->name() : std::string("none");
    };
    EXPECT_EQ(name("R\u00e9union"), "Reunion(Clone)");
    EXPECT_EQ(name("Reunion"), "Reunion(Clone)");
    EXPECT_EQ(name("C\u00f4te d\u2019Ivoire"), "Cote d\u2019Ivoire(Clone)");
    EXPECT_EQ(name("Cura\u00e7ao"), "Cura\u00e7ao(Clone)");  // other names keep their accents
    // Accents are not dropped in general: the flag is stored with its cedilla, so the plain
    // spelling finds nothing.
    EXPECT_EQ(name("Curacao"), "none");
    EXPECT_EQ(name("Atlantis"), "none");
}

}  // namespace
}  // namespace tarnwick
