/*
 * Checks that SetLayer passes a layer down a tree of objects, that a flag decides whether inactive
 * children are included, with inclusion as the default, and that a null root is accepted.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "library/shell/game_object_extensions.h"

namespace tarnwick {
namespace {

using namespace engine;

TEST(GameObjectExtensionsTest, SetLayerReachesInactiveChildrenOnlyWhenAsked) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandChild = GameObject::Create("grand", child->transform());
    // This also makes the grandchild inactive in the hierarchy.
    child->SetActive(false);
    GameObjectExtensions::SetLayer(root, 9, false);
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(child->layer(), 0);
    GameObjectExtensions::SetLayer(root, 11);
    EXPECT_EQ(child->layer(), 11);
    EXPECT_EQ(grandChild->layer(), 11);
    GameObjectExtensions::SetLayer(nullptr, 3);
}

}  // namespace
}  // namespace tarnwick
