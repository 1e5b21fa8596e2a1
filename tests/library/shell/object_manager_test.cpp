// The object pool: first pull, reuse order, parking and delayed push.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "library/shell/object_manager.h"

namespace tarnwick {
namespace {

using namespace engine;

class ObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pool = GameObject::Create("Pool")->AddComponent<ObjectManager>();
        Time::SetFixedDeltaTime(1.0f);
    }
    Engine engine;
    ObjectManager* pool = nullptr;
    int built = 0;
    // The builder runs once for each copy made from the template, so built tells new copies from
    // reused ones.
    Prefab bullet{"Bullet", [this](GameObject&) { ++built; }};
};

TEST_F(ObjectManagerTest, FirstPullMakesTwoCopiesAndLeavesOneSpare) {
    // An empty pool makes two copies at the first pull, hands out one and keeps the other. The
    // second pull takes that spare, and the third has to build again, which brings the count to 3.
    GameObject* a = ObjectManager::Pull(bullet);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(a->name(), "Bullet");  // no "(Clone)"
    // A pulled object is handed out inactive; switching it on is left to the caller.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent()->name(), "Bullet");
    EXPECT_EQ(ObjectManager::objectPool()["Bullet"].Instaces.size(), 1u);
    ObjectManager::Pull(bullet);
    ObjectManager::Pull(bullet);  // the pool is empty: one more copy
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectManagerTest, PushedObjectsComeBackOldestFirstAndOnlyOnce) {
    GameObject* a = ObjectManager::Pull(bullet);
    GameObject* b = ObjectManager::Pull(bullet);
    // Taken out of the pool's tree, so the push has to bring it back under the parent of its set.
    a->transform()->SetParent(nullptr);
    a->SetActive(true);
    b->SetActive(true);
    // Both copies are out at this point. b goes back first and so comes out first, without a new
    // copy being built.
    ObjectManager::Push(b);
    ObjectManager::Push(a);
    ObjectManager::Push(a);  // twice keeps one entry
    auto& set = ObjectManager::objectPool()["Bullet"];
    EXPECT_EQ(set.Instaces.size(), 2u);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), set.Parent.get());
    EXPECT_EQ(ObjectManager::Pull(bullet), b);
    EXPECT_EQ(ObjectManager::Pull(bullet), a);
    EXPECT_EQ(built, 2);
}

TEST_F(ObjectManagerTest, PushAdoptsStrangersAndPushListEmptiesItsList) {
    // This object did not come from a pull. The push files it by its name and makes a set for that
    // name under the pool.
    GameObject* stranger = GameObject::Create("Coin");
    std::vector<GameObject*> list{stranger, GameObject::Create("Coin")};
    ObjectManager::PushList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ObjectManager::objectPool()["Coin"].Instaces.size(), 2u);
    EXPECT_EQ(stranger->transform()->parent()->parent(), pool->transform());
}

TEST_F(ObjectManagerTest, ReservePushInRealTimeWorksWhilePaused) {
    GameObject* a = ObjectManager::Pull(bullet);
    a->SetActive(true);
    Time::SetTimeScale(0);
    // The last argument picks real time. Six frames of 0.1 s pass the half second on that clock,
    // while game time stands still at scale 0.
    ObjectManager::ReservePush(a, 0.5f, true);
    GameObject* c = ObjectManager::Pull(bullet);
    c->SetActive(true);
    ObjectManager::ReservePush(c, 0.5f);  // game time: waits while paused
    engine.Run(6, 0.1f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(ObjectManagerTest, ASecondPoolDeactivatesItselfAndStaticCallsNeedAnInstance) {
    GameObject* second = GameObject::Create("Pool2");
    second->AddComponent<ObjectManager>();
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(ObjectManager::Instance(), pool);
    // Destroy takes effect with the next step. After that there is no instance, so Pull returns
    // null and Push does nothing.
    Object::Destroy(pool->gameObject());
    engine.Step(0.1f);
    EXPECT_EQ(ObjectManager::Instance(), nullptr);
    EXPECT_EQ(ObjectManager::Pull(bullet), nullptr);
    ObjectManager::Push(GameObject::Create("x"));  // nothing happens
}

}  // namespace
}  // namespace tarnwick
