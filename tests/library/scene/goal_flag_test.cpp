/*
 * Builds a small flag in code and takes it through its two states. Init puts the blocks back where
 * they stood in the prefab and makes the bodies kinematic, and Touch releases them and drives them
 * apart.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "library/scene/goal_flag.h"

namespace tarnwick {
namespace {

using namespace engine;

TEST(GoalFlagTest, InitResetsTheStackAndTouchBlowsItApart) {
    Engine engine;
    Prefab flagPrefab("GoalFlag", [](GameObject& root) {
        GameObject* stack = GameObject::Create("Blocks", root.transform());
        for (int i = 0; i < 3; ++i) {
            GameObject* b = GameObject::Create("Block", stack->transform());
            b->transform()->SetLocalPosition({0, 0.5f + i, 0});
            b->AddComponent<BoxCollider>();
            b->AddComponent<Rigidbody>();
        }
        GameObject* hidden = GameObject::Create("Hidden", stack->transform());
        hidden->AddComponent<Rigidbody>();
        hidden->SetActive(false);  // inactive blocks are not part of the flag
        GameObject* pillar = GameObject::Create("Pillar", root.transform());
        pillar->transform()->SetLocalPosition({2, 1, 0});
        pillar->AddComponent<BoxCollider>();
        auto* flag = root.AddComponent<GoalFlag>();
        flag->blockParent = stack->transform();
        flag->pillars.emplace_back(pillar->AddComponent<Rigidbody>());
    });
    auto* flag = Instantiate<GoalFlag>(flagPrefab);
    // The prefab has four bodies under the block parent, but the inactive one is not collected.
    ASSERT_EQ(flag->blocks().size(), 3u);

    Rigidbody* top = flag->blocks()[2].get();
    // The block is displaced and turned first, so that Init has something to undo; its starting
    // height is 0.5 + 2 = 2.5.
    top->transform()->SetLocalPosition({5, 5, 5});
    top->transform()->SetLocalRotation(Euler(10, 20, 30));
    flag->Init();
    EXPECT_TRUE(top->isKinematic());
    EXPECT_TRUE(flag->pillars[0]->isKinematic());
    EXPECT_EQ(top->transform()->localPosition(), Vector3(0, 2.5f, 0));
    EXPECT_TRUE(Approximately(top->transform()->localRotation(), QuatIdentity()));
    // This covers 0.6 s of simulation, in which a body that was not kinematic would have moved
    // under gravity.
    engine.Run(30, 0.02f);
    EXPECT_EQ(top->transform()->localPosition(), Vector3(0, 2.5f, 0));  // held in place

    flag->Touch();
    EXPECT_FALSE(top->isKinematic());
    engine.Run(10, 0.02f);
    // The explosion sits 1 unit in front of the flag: everything flies back (+z) and away.
    EXPECT_GT(top->transform()->position().z, 0.05f);
    // The pillar started at x = 2, so a larger value means it was pushed outward.
    EXPECT_GT(flag->pillars[0]->transform()->position().x, 2.0f);
}

}  // namespace
}  // namespace tarnwick
