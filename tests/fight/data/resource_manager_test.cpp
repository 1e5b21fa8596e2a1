/*
 * Compares the weapon tables served by ResourceManager with copies written out here, and checks
 * the rules built on them: stances, stage rewards, weapon creation and the single live registry.
 * The accessors are static and answer from the registry component that the fixture creates, so one
 * must exist before the tables are read; the last test shows what they answer once it is gone. A
 * deliberate change to the game's presets has to be made in the tables here as well.
 */
#include "fight/data/resource_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"

namespace {

using engine::GameObject;
using fight::WeaponSet;
using game::ResourceManager;
using game::WeaponType;
using game::WeaponTypeName;

// One expected preset. Hands are given as text, so the comparison goes through WeaponTypeName()
// and a mismatch is reported by name; index is the position in the preset vector.
struct PresetRow {
    int index;
    const char* left;
    const char* right;
    int runType;
};

// The ordinary presets as the game's rules list them: hands by kind name, and the run type.
constexpr PresetRow kPresets[] = {
    {0, "None", "ShortSword", 3},
    {1, "None", "RoundSword", 3},
    {2, "WoodShield", "ShortSword", 2},
    {3, "None", "LongSword", 3},
    {4, "RoundShield", "Scimitar", 2},
    {5, "None", "Rapier", 1},
    {6, "ShortSword", "ShortSword", 3},
    {7, "None", "Katana", 3},
    {8, "TwoHanded", "GiantSword", 4},
    {9, "None", "Spear", 3},
    {10, "TwoHanded", "Blade", 4},
    {11, "KnightShield", "Lance", 2},
    {12, "TwoHanded", "PoleArm", 4},
    {13, "TowerShield", "MorningStar", 2},
    {14, "TwoHanded", "TwoHandSword", 4},
    {15, "RoundShield", "Spear", 2},
    {16, "LongSword", "LongSword", 3},
    {17, "WoodShield", "Dagger", 0},
    {18, "TwoHanded", "TwoHandSpear", 4},
    {19, "TwoHandSword", "TwoHandSword", 3},
    {20, "TwoHanded", "TwoHandAxe", 4},
    {21, "KnightShield", "Hammer", 2},
    {22, "TwoHanded", "TwoHandKnife", 4},
    {23, "TwoHanded", "TwoHandScythe", 4},
    {24, "TowerShield", "SpikeClub", 2},
    {25, "TwoHanded", "TwoHandHammer", 4},
    {26, "None", "SickleSword", 3},
    {27, "TwistDagger", "TwistDagger", 3},
    {28, "Tomahawk", "Tomahawk", 3},
    {29, "TwoHanded", "EonWoldo", 4},
    {30, "None", "Bow", 3},
    {31, "None", "CrossBow", 3},
    {32, "None", "Pistol", 3},
    {33, "None", "Assault", 3},
};

// Like PresetRow but without an index: the row's position in kSpecials is the position in both the
// preset list and the name list.
struct SpecialRow {
    const char* left;
    const char* right;
    int runType;
    const char* name;
};

constexpr SpecialRow kSpecials[] = {
    {"TwoHanded", "MasterSword", 4, "Master Saber"},
    {"None", "ThorHammer", 3, "Hammer of God"},
    {"TwoHanded", "Chainsaw", 4, "Eternal Vortex"},
    {"TwoHanded", "IceBlade", 4, "Perpetual Frozen"},
    {"TwoHanded", "FireBlade", 4, "End of Hell"},
    {"None", "LaserGun", 3, "Laser Gun"},
    {"None", "Goddess", 3, "Bow of goddess"},
};

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry_ = GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    }
    engine::Engine engine_;
    // Not owned: the component lives and dies with its game object.
    ResourceManager* registry_ = nullptr;
};

TEST_F(ResourceManagerTest, OrdinaryPresetsMatchTheTableRowForRow) {
    const auto& presets = ResourceManager::GetWeaponPresets();
    // Asserted before the loop, because the rows index straight into the vector.
    ASSERT_EQ(presets.size(), std::size(kPresets));
    for (const PresetRow& row : kPresets) {
        const WeaponSet& set = presets[static_cast<size_t>(row.index)];
        SCOPED_TRACE("preset " + std::to_string(row.index));
        EXPECT_EQ(WeaponTypeName(set.LeftWeaponType), row.left);
        EXPECT_EQ(WeaponTypeName(set.RightWeaponType), row.right);
        // The stance is worked out from the two hands and not read from the preset, so each row
        // also tests the stance rules.
        EXPECT_EQ(ResourceManager::GetWeaponStance(set), row.runType);
    }
}

TEST_F(ResourceManagerTest, SpecialPresetsMatchTheTableWithTheirNames) {
    const auto& presets = ResourceManager::GetSpecialPresets();
    const auto& names = ResourceManager::GetSpecialWeaponNames();
    ASSERT_EQ(presets.size(), std::size(kSpecials));
    // Presets and names are separate lists matched by position, so they must have the same length.
    ASSERT_EQ(names.size(), std::size(kSpecials));
    for (size_t i = 0; i < std::size(kSpecials); ++i) {
        SCOPED_TRACE("special " + std::to_string(i));
        EXPECT_EQ(WeaponTypeName(presets[i].LeftWeaponType), kSpecials[i].left);
        EXPECT_EQ(WeaponTypeName(presets[i].RightWeaponType), kSpecials[i].right);
        EXPECT_EQ(ResourceManager::GetWeaponStance(presets[i]), kSpecials[i].runType);
        EXPECT_EQ(names[i], kSpecials[i].name);
    }
}

TEST_F(ResourceManagerTest, KindValuesAndShieldsAreThoseOfTheTable) {
    EXPECT_EQ(static_cast<int>(WeaponType::None), -2);
    EXPECT_EQ(static_cast<int>(WeaponType::TwoHanded), -1);
    EXPECT_EQ(static_cast<int>(WeaponType::Assault), 32);
    // Count is the end marker of the ordinary kinds, one past Assault; the special kinds lie
    // beyond it.
    EXPECT_EQ(static_cast<int>(WeaponType::Count), 33);
    EXPECT_EQ(static_cast<int>(WeaponType::Goddess), 40);
    // Covers every value from -2 to 40, the end marker 33 included: each has a name, and "Shield"
    // occurs in the names of 15 to 18 only.
    for (int v = -2; v <= 40; ++v) {
        const std::string name(WeaponTypeName(static_cast<WeaponType>(v)));
        EXPECT_FALSE(name.empty()) << v;
        EXPECT_EQ(name.find("Shield") != std::string::npos, v >= 15 && v <= 18) << name;
    }
    // One step beyond either end gives an empty name instead of reading outside the table.
    EXPECT_TRUE(WeaponTypeName(static_cast<WeaponType>(41)).empty());
    EXPECT_TRUE(WeaponTypeName(static_cast<WeaponType>(-3)).empty());
}

// The first rule that matches decides: Dagger gives 0 and Rapier 1, then a shield in either hand
// gives 2, then TwoHanded on the left gives 4, and the rest is 3. Two TwoHandSwords therefore give
// 3, as neither hand holds the TwoHanded marker.
TEST_F(ResourceManagerTest, StanceRulesInTheirOrderLeaveTheSetAlone) {
    using W = WeaponType;
    struct Case {
        WeaponSet set;
        int stance;
    } cases[] = {
        {{W::WoodShield, W::Dagger}, 0},      // a dagger beats the shield
        {{W::Rapier, W::RoundShield}, 1},     // a rapier beats the shield
        {{W::None, W::KnightShield}, 2},      // shield on the right
        {{W::TwoHanded, W::TowerShield}, 2},  // a shield beats two-handed
        {{W::TwoHandSword, W::TwoHandSword}, 3}, {{W::None, W::None}, 3},
    };
    for (const Case& c : cases) {
        WeaponSet copy = c.set;
        EXPECT_EQ(ResourceManager::GetWeaponStance(copy), c.stance);
        // The set is compared with the original afterwards, so a stance rule that swaps or
        // rewrites the hands would fail here.
        EXPECT_EQ(copy, c.set);
    }
}

TEST_F(ResourceManagerTest, RewardMapsPairStagesAndPresetsBothWays) {
    const std::map<int, int> stageToPreset{{2, 8}, {13, 29}, {24, 22}, {35, 19}};
    const std::map<int, int> presetToStage{{8, 2}, {29, 13}, {22, 24}, {19, 35}};
    // The two maps are inverses: stage 2 gives preset 8, and preset 8 leads back to stage 2. A
    // reward added to one must be added to the other.
    EXPECT_EQ(ResourceManager::GetStageWeaponRewards(), stageToPreset);
    EXPECT_EQ(ResourceManager::GetWeaponRewardStages(), presetToStage);
    // A stage without a reward is simply absent; no placeholder value stands in for it.
    EXPECT_EQ(ResourceManager::GetStageWeaponRewards().count(3), 0u);
}

TEST_F(ResourceManagerTest, CreateWeaponBuildsFromTheKindsTemplateOnly) {
    int built = 0;
    // Templates are indexed by the kind's number. The builder runs when a weapon is created, so
    // the counter tells how many were really built.
    registry_->weaponTemplates[static_cast<size_t>(WeaponType::Dagger)] =
        engine::Prefab("Dagger", [&](GameObject&) { ++built; });
    GameObject* dagger = ResourceManager::CreateWeapon(WeaponType::Dagger);
    ASSERT_NE(dagger, nullptr);
    EXPECT_EQ(dagger->name(), "Dagger(Clone)");
    // The new weapon hangs under nothing; the caller decides where to attach it.
    EXPECT_EQ(dagger->transform()->parent(), nullptr);
    EXPECT_EQ(built, 1);

    // No template: the hands that hold nothing, the end marker, values beyond the table, and a
    // kind whose template content left empty.
    for (int v : {-2, -1, 33, 41, 99, -7, 1})
        EXPECT_EQ(ResourceManager::CreateWeapon(static_cast<WeaponType>(v)), nullptr) << v;
    // Still one, so the refused kinds built nothing. Negative kinds must be turned away before
    // they are used as an index, since -1 as a size_t is a huge number.
    EXPECT_EQ(built, 1);
}

TEST_F(ResourceManagerTest, ASecondRegistrySwitchesItselfOffAndTheFirstKeepsAnswering) {
    GameObject* second = GameObject::Create("Second");
    auto* other = second->AddComponent<ResourceManager>();
    // The newcomer gives way: its whole object is deactivated and the first registry stays the
    // instance.
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(ResourceManager::Instance(), registry_);
    EXPECT_NE(ResourceManager::Instance(), other);
    EXPECT_EQ(ResourceManager::GetStageWeaponRewards().size(), 4u);

    // Gone with its object: the accessors answer empty, nothing breaks.
    engine::Object::DestroyImmediate(registry_->gameObject());
    // The switched-off second registry is not promoted when the first one goes.
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
    // The accessor returns a usable empty list even now, so callers can loop over it without
    // asking for an instance first.
    EXPECT_TRUE(ResourceManager::GetWeaponPresets().empty());
    EXPECT_FALSE(ResourceManager::GetBlockEffect().valid());
    EXPECT_EQ(ResourceManager::CreateWeapon(WeaponType::Dagger), nullptr);
}

}  // namespace
