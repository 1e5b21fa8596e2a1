/*
 * Runs the content builders for the towers, the catapult, the fire gauge and the tower widgets,
 * then checks the shape and wiring a tower stage depends on. An engine has to be alive before an
 * object is created, so two tests open with a local one and the UI tests take theirs, along with a
 * canvas to build under, from a fixture. Towers and the gauge come out of their builders inactive,
 * and the tests switch them on before setting them up or pressing the button.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "content/level/catapult_builder.h"
#include "content/level/tower_builder.h"
#include "content/screens/fire_gauge_builder.h"
#include "content/screens/tower_widgets_builder.h"
#include "content/screens/ui_parts.h"
#include "engine/core/core.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "fight/tower/catapult.h"
#include "fight/tower/tower.h"
#include "game/progress/tower_content.h"
#include "game/progress/tower_progress_bar.h"
#include "game/screens/fire_guage.h"

namespace {

using namespace engine;
using content::CatapultBuilder;
using content::TowerBuilder;

TEST(TowerContentTest, EveryTowerHasFiveStackedPartsThatTheFractureCuts) {
    Engine engine;
    GameObject* parent = GameObject::Create("Towers");
    const auto towers = TowerBuilder::BuildTowers(parent->transform());
    ASSERT_EQ(static_cast<int>(towers.size()), TowerBuilder::kTowerCount);
    // Holds exact colour values, so two towers with the same top-part colour collapse into one
    // entry and the final count falls short of kTowerCount.
    std::set<std::tuple<float, float, float>> colours;
    for (fight::Tower* tower : towers) {
        EXPECT_FALSE(tower->gameObject()->activeSelf());
        ASSERT_EQ(tower->partCount(), 5);
        tower->gameObject()->SetActive(true);
        // Listed from the top down: each part stands on the next, the last on the ground.
        float below = 0;
        // Runs from index 4 to 0, from the ground up. Each part's top becomes the height the next
        // one must start at, so a gap fails as surely as an overlap once it exceeds 0.02.
        for (int i = 4; i >= 0; --i) {
            GameObject* part = tower->parts[i].get();
            ASSERT_TRUE(part->GetComponent<MeshFilter>()->sharedMesh());
            const Bounds b = part->GetComponent<MeshRenderer>()->bounds();
            EXPECT_NEAR(b.min().y, below, 0.02f) << i;
            below = b.max().y;
            EXPECT_NEAR(b.center.x, TowerBuilder::kPosition.x, 1e-3f);
            if (i < 4) {
                EXPECT_LT(TowerBuilder::PartWidth(i), TowerBuilder::PartWidth(i + 1));
            }
        }
        tower->SetupTower(0);
        // Two sets belong to the current part and the one after it in the list, the pair a perfect
        // shot breaks.
        ASSERT_EQ(tower->preparedParts.size(), 2u);
        for (const auto& set : tower->preparedParts) {
            EXPECT_GE(set.fragments.size(), 4u);
            for (const auto& f : set.fragments) {
                ASSERT_TRUE(f->GetComponent<MeshRenderer>());
                EXPECT_GT(f->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), 0);
            }
        }
        const Color c = tower->parts[0]->GetComponent<MeshRenderer>()->sharedMaterial()->color();
        colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(static_cast<int>(colours.size()), TowerBuilder::kTowerCount);
}

TEST(CatapultContentTest, ArmSwingsInTheFightPlaneWithTheSeatNearTheWalkEnd) {
    Engine engine;
    fight::Catapult* catapult = CatapultBuilder::Build(nullptr);
    // Read before the loop below overwrites the arm's rotation, so this is the seat in the pose
    // Build leaves.
    const Vector3 seat = catapult->bulletPoint->position();
    EXPECT_NEAR(seat.x, 9, 0.1f);
    EXPECT_NEAR(seat.y, 1.5f, 0.1f);
    EXPECT_NEAR(seat.z, 0, 1e-4f);
    // The angles make a swing, and at every angle the seat stays at depth 0.
    EXPECT_NE(catapult->initRotX, catapult->fireRotX);
    EXPECT_NE(catapult->loadRotX, catapult->fireRotX);
    float lastX = -1e9f;
    // Steps of 5 up from the loading angle, which must be the smaller one; a span of 12 would be
    // sampled at offsets 0, 5 and 10.
    for (float a = catapult->loadRotX; a <= catapult->fireRotX; a += 5) {
        catapult->movePart->SetLocalRotation(Euler(a, 0, 0));
        const Vector3 p = catapult->bulletPoint->position();
        EXPECT_NEAR(p.z, 0, 1e-4f) << a;
        EXPECT_GT(p.x, lastX) << a;  // swinging forward, towards the tower
        lastX = p.x;
    }
}

class TowerUiContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created with a RectTransform, which is what makes the static_cast below valid.
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        canvas_ = static_cast<RectTransform*>(canvas->transform());
    }
    Engine engine_;
    RectTransform* canvas_ = nullptr;
};

TEST_F(TowerUiContentTest, FireGaugeIsWiredToItsButtonAndMarks) {
    game::FireGuage* gauge = content::FireGaugeBuilder::Build(canvas_);
    EXPECT_FALSE(gauge->gameObject()->activeSelf());
    for (const auto* m :
         {&gauge->perfect, &gauge->cool, &gauge->notbad, &gauge->mistake, &gauge->perfectEffect})
        ASSERT_TRUE(*m);
    ASSERT_TRUE(gauge->rotatePart);
    ASSERT_TRUE(gauge->fireButton);
    int fired = 0;
    gauge->onFire = [&](bool) { ++fired; };
    gauge->gameObject()->SetActive(true);
    gauge->InitFireGauge();
    engine_.Run(10, 1.f / 60);
    gauge->fireButton->onClick.Invoke();
    // The press stops the gauge at once, but onFire may come later: 70 frames allow about 1.17
    // seconds, and a count of exactly 1 also rules out a repeat.
    EXPECT_TRUE(gauge->isStopped());
    engine_.Run(70, 1.f / 60);
    EXPECT_EQ(fired, 1);
}

TEST_F(TowerUiContentTest, TowerWidgetsHaveOneItemPerTowerAndFiveMarks) {
    game::TowerContent* picture = content::TowerWidgetsBuilder::BuildTowerContent(canvas_);
    game::TowerProgressBar* bar = content::TowerWidgetsBuilder::BuildTowerProgressBar(canvas_);
    // Fatal on a mismatch, because items are indexed directly further down.
    ASSERT_EQ(static_cast<int>(picture->items.size()), TowerBuilder::kTowerCount);
    for (const auto& item : picture->items)
        EXPECT_EQ(item.Parts.size(), 5u);
    EXPECT_EQ(bar->checks.size(), 5u);
    EXPECT_EQ(bar->nows.size(), 5u);
    ASSERT_TRUE(bar->Chest());
    EXPECT_EQ(bar->chestHome, bar->Chest()->anchoredPosition());
    EXPECT_GT(bar->chestHome.x, 0);
    // Shows the item at index 2 with a count of 3: Parts[2] is visible and Parts[3] is hidden.
    picture->ShowTower(2, 3);
    EXPECT_TRUE(picture->items[2].Root->activeInHierarchy());
    EXPECT_TRUE(picture->items[2].Parts[2]->activeInHierarchy());
    EXPECT_FALSE(picture->items[2].Parts[3]->activeInHierarchy());
}

}  // namespace
