/*
 * Checks that SaturatingAdd and SaturatingMul give the exact result when it fits the type, and
 * otherwise the limit on the side where the true result lies. Two tables of int operands walk up
 * to each limit and one step past it, in both operand orders where signs or limits are mixed. A
 * last test repeats the idea for 64-bit and unsigned operands and at compile time. The tests share
 * nothing but the row type, so rows can be added freely.
 */
#include "engine/core/saturating.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace engine {
namespace {

struct Case {
    int a;
    int b;
    int expected;
};

TEST(SaturatingTest, AddStopsAtEitherLimitAndIsExactInside) {
    const Case cases[] = {
        {0, 0, 0},
        {100, 250, 350},
        {-100, 30, -70},
        {INT_MAX - 100, 100, INT_MAX},
        {INT_MAX - 100, 99, INT_MAX - 1},
        {INT_MAX - 100, 101, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {1, INT_MAX, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {INT_MAX, INT_MIN, -1},
        {INT_MIN, INT_MAX, -1},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN + 5, -5, INT_MIN},
        {INT_MIN + 5, -6, INT_MIN},
        {INT_MIN, 1, INT_MIN + 1},
        {-2000000000, -2000000000, INT_MIN},
        {2000000000, 2000000000, INT_MAX},
        // Spending more than held keeps its negative balance: saturation only at the limits.
        {50, -500, -450},
    };
    // The operands are streamed into the message because the loop gives the rows one source line,
    // and a failure could not otherwise be tied to its row.
    for (const Case& c : cases)
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(SaturatingTest, MulStopsAtTheLimitOfTheProductsSign) {
    // The pairs of near-equal rows bracket the limit: 46340 squared is 2147395600 and fits, while
    // 46341 squared is 2147488281 and does not. INT_MIN times -1 is one more than INT_MAX, so it
    // saturates too.
    const Case cases[] = {
        {0, INT_MAX, 0},
        {INT_MIN, 0, 0},
        {214748364, 10, 2147483640},
        {214748365, 10, INT_MAX},
        {-214748364, 10, -2147483640},
        {-214748365, 10, INT_MIN},
        {-214748365, -10, INT_MAX},
        {INT_MAX, -1, -INT_MAX},
        {INT_MIN, -1, INT_MAX},
        {-1, INT_MIN, INT_MAX},
        {INT_MIN, 1, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX},
        {INT_MAX, INT_MIN, INT_MIN},
        {46341, 46341, INT_MAX},
        {46340, 46340, 2147395600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturatingMul(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

TEST(SaturatingTest, OtherWidthsSaturateAtTheirOwnLimits) {
    EXPECT_EQ(SaturatingAdd<int64_t>(INT64_MAX - 1, 5), INT64_MAX);
    // The explicit template argument widens both operands before the addition, so 2147483647 + 1
    // is exact here. The expected side widens first as well, since the same sum in int would
    // overflow.
    EXPECT_EQ(SaturatingAdd<int64_t>(INT_MAX, 1), int64_t{INT_MAX} + 1);
    EXPECT_EQ(SaturatingAdd<int64_t>(INT64_MIN, -1), INT64_MIN);
    EXPECT_EQ(SaturatingMul<int64_t>(INT64_MIN, -1), INT64_MAX);
    // Plain unsigned arithmetic would wrap this sum to 0 and the product below to UINT_MAX - 1.
    EXPECT_EQ(SaturatingAdd<unsigned>(UINT_MAX, 1u), UINT_MAX);
    EXPECT_EQ(SaturatingMul<unsigned>(UINT_MAX, 2u), UINT_MAX);
    // A static_assert needs a constant expression, so these two lines stop compiling if the
    // functions cease to be constexpr or overflow a signed value on the way.
    static_assert(SaturatingAdd(INT_MAX, 1) == INT_MAX);
    static_assert(SaturatingMul(INT_MIN, 2) == INT_MIN);
}

}  // namespace
}  // namespace engine
