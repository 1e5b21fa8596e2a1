/*
 * Takes one set of pointers through adds, repeats and removals and checks its items after each
 * stage. The integers serve just as distinct addresses; their values play no part.
 */
#include <gtest/gtest.h>

#include "engine/render/render_registry.h"

namespace engine {
namespace {

TEST(OrderedSetTest, KeepsAddingOrderThroughRemovalsAndReAdds) {
    int a = 0, b = 0, c = 0;
    OrderedSet<int> set;
    set.Add(&a);
    set.Add(&b);
    set.Add(&c);
    set.Add(&b);  // once only
    set.Remove(&b);
    set.Remove(&b);  // harmless
    EXPECT_EQ(set.items(), (std::vector<int*>{&a, &c}));
    set.Add(&b);  // enabled again: goes last
    set.Remove(&a);
    EXPECT_EQ(set.items(), (std::vector<int*>{&c, &b}));
    set.Remove(&c);
    set.Add(&c);
    EXPECT_EQ(set.items(), (std::vector<int*>{&b, &c}));
}

}  // namespace
}  // namespace engine
