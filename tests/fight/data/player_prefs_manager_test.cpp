/*
 * Checks the typed getters and setters of PlayerPrefsManager against the PlayerPrefs store beneath
 * them. Tests plant values through one side and read them through the other: raw writes followed
 * by getters show how bad data is answered, setters followed by raw reads show what is really
 * stored. The fixture supplies what the ranges depend on, a static tower count and a
 * ResourceManager whose number of character images is the number of skins, so both must be set
 * before a getter is called. Warnings are counted with a LogCapture that is created after the
 * values are planted.
 */
#include "fight/data/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/key_value_store.h"
#include "engine/app/player_prefs.h"
#include "engine/core/core.h"
#include "fight/data/resource_manager.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::PlayerPrefs;
using game::LockState;
using P = game::PlayerPrefsManager;

// One saved key: a value other than its default, written through the setter, and what the
// getter answers on a fresh store and after the write.
struct IntKey {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
    int fresh;
    int written;
};

// Setters and getters that work with a bool or a LockState are wrapped in lambdas to fit the int
// signature, and Weapon7 and Skin4 stand for their numbered families. Each written value has to be
// in range for the fixture's 3 towers and 9 skins; TowerNum 3, for example, would come back
// changed and fail the round trip.
std::vector<IntKey> IntKeys() {
    return {
        {"Gold", P::SetGold, P::GetGold, 0, 1234},
        {"StageNum", P::SetStageNum, P::GetStageNum, 1, 17},
        {"NormalStageOrder", P::SetNormalStageOrder, P::GetNormalStageOrder, 0, 9},
        {"NormalizedStageIndex", P::SetNormalizedStageIndex, P::GetNormalizedStageIndex, 0, 10},
        {"StaminaLevel", P::SetStaminaLevel, P::GetStaminaLevel, 1, 4},
        {"ResultSkin", P::SetResultSkin, P::GetResultSkin, 0, 3},
        {"ResultSkinGauge", P::SetResultSkinGauge, P::GetResultSkinGauge, 16, 48},
        {"BuyGoldWeaponNum", P::SetBuyGoldWeaponNum, P::GetBuyGoldWeaponNum, 0, 2},
        {"TowerBreakNum", P::SetTowerBreakNum, P::GetTowerBreakNum, 0, 3},
        {"TowerNum", P::SetTowerNum, P::GetTowerNum, 0, 2},
        {"ShowRateMe", P::SetShowRateMe, [] { return P::GetShowRateMe() ? 1 : 0; }, 0, 1},
        {"SelectedSkin", P::SetSelectedSkin, P::GetSelectedSkin, -1, 5},
        {"SelectedWeaponPreset", P::SetSelectedWeaponPreset, P::GetSelectedWeaponPreset, 0, 29},
        {"Weapon7", [](int v) { P::SetWeaponState(7, static_cast<LockState>(v)); },
         [] { return static_cast<int>(P::GetWeaponState(7)); }, 0, 1},
        {"Skin4", [](int v) { P::SetSkinState(4, static_cast<LockState>(v)); },
         [] { return static_cast<int>(P::GetSkinState(4)); }, 0, 1},
    };
}

class PlayerPrefsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        P::towerCount = 3;
        auto* registry =
            GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
        // Only the number of entries matters here: nine empty images make skins 0 to 8 valid.
        registry->characterImages.resize(9);
        GameObject::Create("PlayerPrefsManager")->AddComponent<P>();
    }
    // The count is static and outlives the fixture, so it is reset to keep it from leaking into
    // later tests.
    void TearDown() override { P::towerCount = 0; }
    // Changes the number of skins in the middle of a test, as if content had been added or
    // removed.
    static void Skins(int n) { game::ResourceManager::Instance()->characterImages.resize(n); }

    engine::Engine engine_;
};

TEST_F(PlayerPrefsManagerTest, AFreshStoreAnswersTheDefaults) {
    for (const IntKey& k : IntKeys())
        EXPECT_EQ(k.get(), k.fresh) << k.key;
    EXPECT_EQ(P::GetUserName(), "YOU");
    EXPECT_EQ(P::GetOfflineLevel(), 1);
    // The rate is 100 + 10 x level, so the default level 1 gives 110.
    EXPECT_EQ(P::GetOfflineGoldPerHour(), 110);
    EXPECT_EQ(P::GetWeaponState(5), LockState::Lock);
    EXPECT_EQ(P::GetSkinState(-1), LockState::Lock);  // the key "Skin-1"
}

TEST_F(PlayerPrefsManagerTest, EveryKeyRoundTripsThroughARealStoreFile) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "player_prefs_manager_test";
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "prefs.db").string();
    PlayerPrefs::UseStore(engine::KeyValueStore::OpenFile(path));
    // A store held in memory would lose everything at the swap below, and the test would no longer
    // be about files; it stops here instead.
    ASSERT_FALSE(PlayerPrefs::store()->inMemory());

    for (const IntKey& k : IntKeys())
        k.set(k.written);
    P::SetUserName("Ann");
    // Reopened from the file: nothing was kept only in memory.
    PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
    // The default, not the 1234 just written: the swap took effect and the getter keeps no copy of
    // its own.
    EXPECT_EQ(P::GetGold(), 0);
    PlayerPrefs::UseStore(engine::KeyValueStore::OpenFile(path));
    for (const IntKey& k : IntKeys()) {
        EXPECT_EQ(k.get(), k.written) << k.key;
        // Looks the key up by its literal name, so a setter and getter that agree on a misspelt
        // key are caught too.
        EXPECT_TRUE(PlayerPrefs::HasKey(k.key)) << k.key;
    }
    EXPECT_EQ(P::GetUserName(), "Ann");
    // The file store is replaced before its folder is deleted, so the current store is not left
    // without its file.
    PlayerPrefs::UseStore(engine::KeyValueStore::OpenInMemory());
    std::filesystem::remove_all(dir);
}

TEST_F(PlayerPrefsManagerTest, ReadsGoToTheStoreEveryTime) {
    PlayerPrefs::SetInt("Gold", 77);
    EXPECT_EQ(P::GetGold(), 77);
    // The second raw write catches a getter that remembers its first answer.
    PlayerPrefs::SetInt("Gold", 78);
    EXPECT_EQ(P::GetGold(), 78);
    PlayerPrefs::SetString("UserName", "Bo");
    EXPECT_EQ(P::GetUserName(), "Bo");
}

TEST_F(PlayerPrefsManagerTest, AValueOfTheWrongTypeFallsBackToTheDefaultWithAWarning) {
    PlayerPrefs::SetString("Gold", "lots");
    PlayerPrefs::SetFloat("StageNum", 3.5f);
    PlayerPrefs::SetInt("UserName", 12);
    // The text "1" is not converted to the number 1: a string under an int key counts as the wrong
    // type.
    PlayerPrefs::SetString("Weapon3", "1");
    LogCapture log;
    EXPECT_EQ(P::GetGold(), 0);
    EXPECT_EQ(P::GetStageNum(), 1);
    EXPECT_EQ(P::GetUserName(), "YOU");
    EXPECT_EQ(P::GetWeaponState(3), LockState::Lock);
    // One warning for each of the four reads above.
    EXPECT_EQ(log.Count(LogType::Warning), 4);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"Gold\""));
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"UserName\""));
}

// Two kinds of repair show in the table. Indices that go round are wrapped, negatives included:
// with 9 skins ResultSkin 11 gives 2 and -2 gives 7, and NormalizedStageIndex goes round at 11, so
// 13 gives 2 and -1 gives 10. Others go to a limit or to their default: a gauge of 140 becomes 99,
// and an unknown SelectedSkin becomes -1.
TEST_F(PlayerPrefsManagerTest, OutOfRangeValuesAreWrappedOrClampedWithAWarning) {
    struct Case {
        const char* key;
        int stored;
        std::function<int()> get;
        int answer;
    } cases[] = {
        {"StageNum", 0, P::GetStageNum, 1},
        {"StageNum", -4, P::GetStageNum, 1},
        {"NormalizedStageIndex", 13, P::GetNormalizedStageIndex, 2},
        {"NormalizedStageIndex", -1, P::GetNormalizedStageIndex, 10},
        {"NormalStageOrder", -3, P::GetNormalStageOrder, 0},
        {"StaminaLevel", 0, P::GetStaminaLevel, 1},
        {"ResultSkin", 11, P::GetResultSkin, 2},  // 9 skins
        {"ResultSkin", -2, P::GetResultSkin, 7},
        {"ResultSkinGauge", 140, P::GetResultSkinGauge, 99},
        {"ResultSkinGauge", -5, P::GetResultSkinGauge, 0},
        {"TowerBreakNum", 7, P::GetTowerBreakNum, 4},
        {"TowerNum", 5, P::GetTowerNum, 2},  // 3 towers
        {"TowerNum", -1, P::GetTowerNum, 2},
        {"SelectedSkin", 9, P::GetSelectedSkin, -1},
        {"SelectedSkin", -2, P::GetSelectedSkin, -1},
        {"SelectedWeaponPreset", 34, P::GetSelectedWeaponPreset, 0},
        {"SelectedWeaponPreset", -1, P::GetSelectedWeaponPreset, 0},
        {"BuyGoldWeaponNum", -3, P::GetBuyGoldWeaponNum, 0},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(c.key, c.stored);
        // Created inside the loop, after the write, so a warning from an earlier row with the same
        // key cannot satisfy this one.
        LogCapture log;
        EXPECT_EQ(c.get(), c.answer) << c.key << " = " << c.stored;
        EXPECT_TRUE(log.Contains(LogType::Warning, c.key)) << c.key << " = " << c.stored;
        // Read only: the stored value stays for the writer to replace.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored);
    }
    // Values in range pass without a word.
    PlayerPrefs::SetInt("SelectedSkin", 8);
    // 99 is the top of the gauge, as 8 is the last of nine skins: both limits are inclusive.
    PlayerPrefs::SetInt("ResultSkinGauge", 99);
    LogCapture log;
    EXPECT_EQ(P::GetSelectedSkin(), 8);
    EXPECT_EQ(P::GetResultSkinGauge(), 99);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(PlayerPrefsManagerTest, TowerNumIsWrittenModuloTheTowerCount) {
    P::towerCount = 5;
    P::SetTowerNum(5);
    // Read raw, because the getter does its own wrapping and would hide what the setter stored.
    EXPECT_EQ(PlayerPrefs::GetInt("TowerNum"), 0);
    P::SetTowerNum(7);
    EXPECT_EQ(PlayerPrefs::GetInt("TowerNum"), 2);
    P::SetTowerNum(-7);
    // The C++ remainder takes the sign of the dividend: -7 % 5 is -2, not 3. The getter wraps
    // negatives when it reads.
    EXPECT_EQ(PlayerPrefs::GetInt("TowerNum"), -2);  // truncating, as the game has it

    // No tower count yet: stored as given, with a warning instead of a division by zero.
    P::towerCount = 0;
    LogCapture log;
    P::SetTowerNum(6);
    EXPECT_EQ(PlayerPrefs::GetInt("TowerNum"), 6);
    EXPECT_TRUE(log.Contains(LogType::Warning, "TowerNum"));
}

TEST_F(PlayerPrefsManagerTest, ShowRateMeStoresOneWhateverItIsGiven) {
    P::SetShowRateMe(0);
    // The argument is ignored, so the setter cannot clear the mark again; even 0 stores 1.
    EXPECT_EQ(PlayerPrefs::GetInt("ShowRateMe"), 1);
    EXPECT_TRUE(P::GetShowRateMe());
}

// The search is relative to the stored ResultSkin, goes round past the last skin, and gives -1
// when nothing is locked.
TEST_F(PlayerPrefsManagerTest, NextLockedSkinWrapsAndCountsForeignNumbersAsLocked) {
    Skins(5);
    PlayerPrefs::SetInt("ResultSkin", 2);
    // Writes the state of all five skins every time, so nothing carries over from one case to the
    // next.
    auto unlockAllBut = [](std::initializer_list<int> locked) {
        for (int i = 0; i < 5; ++i) {
            const bool isLocked = std::find(locked.begin(), locked.end(), i) != locked.end();
            P::SetSkinState(i, isLocked ? LockState::Lock : LockState::Unlock);
        }
    };
    unlockAllBut({3, 4});
    // Both 3 and 4 are locked; the nearer one after skin 2 wins.
    EXPECT_EQ(P::GetNextLockedSkin(), 3);
    unlockAllBut({});
    EXPECT_EQ(P::GetNextLockedSkin(), -1);
    unlockAllBut({2});
    // The current skin counts as well when it is the only one locked.
    EXPECT_EQ(P::GetNextLockedSkin(), 2);
    unlockAllBut({0});
    EXPECT_EQ(P::GetNextLockedSkin(), 0);  // past the end
    unlockAllBut({});
    // Planted raw: 2 is neither of the stored states used here, and such a skin is treated as
    // locked.
    PlayerPrefs::SetInt("Skin4", 2);
    EXPECT_EQ(P::GetNextLockedSkin(), 4);
    Skins(0);
    // Without skins there is nothing to go round, and the answer must come without a remainder by
    // zero.
    EXPECT_EQ(P::GetNextLockedSkin(), -1);
}

TEST_F(PlayerPrefsManagerTest, TheAllSkinsOwnedMarkReadsBackWithoutAWarning) {
    Skins(5);
    for (int i = 0; i < 5; ++i)
        P::SetSkinState(i, LockState::Unlock);
    // Stores the search's own "none left" answer. -1 is a legal mark here, unlike -2, which is
    // wrapped with a warning.
    P::SetResultSkin(P::GetNextLockedSkin());
    ASSERT_EQ(PlayerPrefs::GetInt("ResultSkin"), -1);
    LogCapture log;
    EXPECT_EQ(P::GetResultSkin(), -1);
    EXPECT_EQ(P::GetNextLockedSkin(), -1);
    // A skin that is locked again (content that grew) is found from the first one.
    Skins(7);
    // Skins 5 and 6 have no stored state and so read as locked; from the mark the search starts at
    // the beginning and meets 5 first.
    EXPECT_EQ(P::GetNextLockedSkin(), 5);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(PlayerPrefsManagerTest, OfflineGoldFollowsTheStoredLevel) {
    PlayerPrefs::SetInt("OfflineLevel", 3);
    EXPECT_EQ(P::GetOfflineGoldPerHour(), 130);
    // Any stored level, however large, gives a rate inside the int range.
    const struct {
        int level;
        int perHour;
    } cases[] = {
        {0, 100},
        {-10, 0},
        {214748354, 2147483640},
        {214748355, INT_MAX},
        {INT_MAX, INT_MAX},
        {-214748374, -2147483640},
        {-214748375, INT_MIN},
        {INT_MIN, INT_MIN},
    };
    // 214748354 gives 2147483540 + 100 and just fits; one level more would pass INT_MAX and is
    // held there. At -214748374 the product alone is below INT_MIN although the sum is not, so the
    // sum has to be done in a wider type.
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("OfflineLevel", c.level);
        EXPECT_EQ(P::GetOfflineGoldPerHour(), c.perHour) << c.level;
    }
}

TEST_F(PlayerPrefsManagerTest, ASecondInstanceDeactivatesItsObject) {
    P* first = P::Instance();
    ASSERT_NE(first, nullptr);
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<P>();
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(P::Instance(), first);
    // Destroyed at once, not at the end of a frame, so the next line can see it. The second
    // instance does not take over.
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(P::Instance(), nullptr);
}

}  // namespace
