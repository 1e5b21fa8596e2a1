/*
 * Builds small stage trees by hand and checks what Stage reports about them. Build makes a root
 * with one BonusItem per given x, keeps the items in items_ and returns the Stage, which the tests
 * then query for the player's start, the farthest item, hit counts and default values. Hits are
 * made by calling Hit on the kept items, so item state and the Stage's count can be compared
 * directly.
 */
#include "fight/level/stage.h"

#include <gtest/gtest.h>

#include "fight/data/weapon_set.h"
#include "fight/fighter/costume_set.h"
#include "fight/level/stage_records.h"
#include "tests/fight/weapons/weapon_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using fight::BonusItem;
using fight::Stage;

class StageTest : public fixture::WeaponScene {
protected:
    // A stage template root with bonus items at the given x, in scene order.
    Stage* Build(std::initializer_list<float> itemXs, bool withPoint = false) {
        GameObject* root = GameObject::Create("Stage");
        // The root stays inactive until the items, the Stage and its start point are all in place,
        // so nothing in the tree becomes active half built.
        root->SetActive(false);
        for (float x : itemXs) {
            GameObject* item = GameObject::Create("Item", root->transform());
            item->transform()->SetPosition({x, 2, 0});
            GameObject* model = GameObject::Create("Model", item->transform());
            model->AddComponent<engine::BoxCollider>();
            // Items pile up across Build calls in one test, so an index such as items_[1] refers
            // to the first stage built.
            items_.push_back(item->AddComponent<BonusItem>());
        }
        auto* stage = root->AddComponent<Stage>();
        if (withPoint) {
            GameObject* point = GameObject::Create("LocalActorPoint", root->transform());
            point->transform()->SetPosition({-7, 0.5f, 0});
            stage->localActorPoint = point->transform();
        }
        root->SetActive(true);
        return stage;
    }
    std::vector<BonusItem*> items_;
};

TEST_F(StageTest, ThePlayerStartsAtItsPointOrTenUnitsToTheLeft) {
    EXPECT_EQ(Build({})->GetLocalActorPosition(), Vector3(-10, 0, 0));
    EXPECT_EQ(Build({}, true)->GetLocalActorPosition(), Vector3(-7, 0.5f, 0));
}

TEST_F(StageTest, TheFarthestItemIsTheFirstOfTheGreatestXAboveMinusAHundred) {
    // Items 1 and 2 tie at x = 7 and the earlier one wins. The item at -150 still counts in
    // bonusItems() but cannot be the farthest, since it lies below -100.
    Stage* stage = Build({3, 7, 7, -150});
    ASSERT_EQ(stage->bonusItems().size(), 4u);
    EXPECT_EQ(stage->GetFarthestBonusItem(), items_[1]);
    EXPECT_EQ(Build({})->GetFarthestBonusItem(), nullptr);
    // A stage can have items and still give null here, so callers need to handle null in both
    // cases.
    EXPECT_EQ(Build({-150})->GetFarthestBonusItem(), nullptr);
}

TEST_F(StageTest, ResetGivesEveryItemTheLatestCallbackAndCountsFromZero) {
    Stage* stage = Build({1, 2, 3});
    int a = 0, b = 0;
    EXPECT_EQ(stage->ResetBonusItems([&] { ++a; }), 3);
    // The second reset replaces the first callback instead of adding to it: one hit afterwards
    // raises b to 1 and leaves a at 0.
    EXPECT_EQ(stage->ResetBonusItems([&] { ++b; }), 3);
    items_[0]->Hit();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    items_[2]->Hit();
    EXPECT_EQ(stage->CountHitBonusItems(), 2);
    stage->ResetBonusItems([] {});
    EXPECT_EQ(stage->CountHitBonusItems(), 0);
    Stage* empty = Build({});
    EXPECT_EQ(empty->ResetBonusItems([] {}), 0);
    EXPECT_EQ(empty->CountHitBonusItems(), 0);
}

TEST_F(StageTest, RecordsStartWithTheirDefaults) {
    Stage* stage = Build({});
    EXPECT_EQ(stage->skyboxIndex, 0);
    EXPECT_EQ(stage->weaponTypeLeft, -2);
    EXPECT_EQ(stage->GetWeaponTypeRight(), -2);
    EXPECT_FALSE(stage->GetUseCustomDashViewInfo());
    EXPECT_EQ(stage->GetObstacle(), nullptr);
    const auto& dash = stage->GetDashViewInfo();
    EXPECT_FLOAT_EQ(dash.Height, 1.2f);
    EXPECT_FLOAT_EQ(dash.Length, 7.f);
    EXPECT_EQ(dash.Angles, Vector3(15, -50, 0));
    EXPECT_EQ(dash.Offset, Vector3(0, 0, 0));
    EXPECT_TRUE(dash.Name.empty());

    const fight::WeaponTypePair pair;
    EXPECT_EQ(pair.WeaponTypeLeft, -2);
    EXPECT_EQ(pair.WeaponTypeRight, -2);
    // Unset weapon types differ by record: WeaponSet starts at 0, while Stage and WeaponTypePair
    // start at -2.
    const fight::WeaponSet set;
    EXPECT_EQ(static_cast<int>(set.LeftWeaponType), 0);
    EXPECT_EQ(static_cast<int>(set.RightWeaponType), 0);
    EXPECT_TRUE(fight::StageIconSet{}.types.empty());
    EXPECT_TRUE(fight::CostumeSet{}.list.empty());
    const fight::GradientColors colors;
    EXPECT_EQ(colors.Color1.a, 0.f);
    EXPECT_EQ(colors.Color2.r, 0.f);
}

}  // namespace
