// The pendulums of the shipped stages, as the level controller builds them: each one's head is
// the weight that swings across the run, hinged at its pivot, in the fight plane, and it keeps its
// reach however long the player takes to pose; its turns are what a player times START by.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "fight/level/stage.h"
#include "fight/props/pendulum.h"
#include "tests/content/world_fixture.h"

namespace {

using content::WorldScene_;
using engine::Vector3;

class StagePendulumTest : public WorldScene_ {};

TEST_F(StagePendulumTest, ThePendulumsHeadSwingsAboutItsPivotAndKeepsItsReach) {
    struct Row {
        int level;
        const char* stage;
        float length;
    };
    const Row rows[] = {
        {7, "desert_pendulum", 2.1f},
        {14, "snow_pendulum", 2.1f},
    };
    constexpr float kStartAngle = 50.f * 3.14159265f / 180.f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        Load(r.level);
        ASSERT_EQ(world_->currentStage->gameObject()->name(), std::string(r.stage) + "(Clone)");
        auto* pendulum = world_->currentStage->GetComponentInChildren<fight::Pendulum>();
        ASSERT_NE(pendulum, nullptr);
        engine::Rigidbody* head = pendulum->head.get();
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->transform()->parent(), pendulum->transform());
        EXPECT_FALSE(head->isKinematic());
        // It kills the player it meets, as the bar does.
        EXPECT_EQ(head->gameObject()->layer(), engine::LayerMask::NameToLayer("Obstacle"));
        const Vector3 pivot = pendulum->transform()->position();
        const float startHeight = pivot.y - std::cos(kStartAngle) * r.length;
        // Twenty seconds of posing.
        float left = 0, right = 0, lastVx = head->velocity().x, lowestTurn = pivot.y;
        int turns = 0;
        for (int i = 0; i < 64 * 20; ++i) {
            Frames(1);
            const Vector3 at = head->transform()->position();
            ASSERT_NEAR(engine::Distance(at, pivot), r.length, 0.01f) << "at frame " << i;
            ASSERT_NEAR(at.z, 0.f, 1e-3f);
            left = std::min(left, at.x - pivot.x);
            right = std::max(right, at.x - pivot.x);
            const float vx = head->velocity().x;
            if ((lastVx < 0) != (vx < 0)) {
                ++turns;
                lowestTurn = std::min(lowestTurn, at.y);
            }
            lastVx = vx;
        }
        const float reach = std::sin(kStartAngle) * r.length;
        EXPECT_NEAR(left, -reach, 0.05f);
        EXPECT_NEAR(right, reach, 0.05f);
        // A swing of about three seconds: two turns each.
        EXPECT_GE(turns, 12);
        EXPECT_LE(turns, 15);
        EXPECT_NEAR(lowestTurn, startHeight, 0.1f);
    }
}

}  // namespace
