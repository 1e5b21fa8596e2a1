/*
 * Draws from sources with fixed seeds and checks hard bounds draw by draw, and the spread of the
 * results by counting hits over many draws. The counts are compared with the share that an even
 * spread predicts, within a margin. Because the seeds are constants, a rerun of the same generator
 * gives the same counts. The last test ties the static Random calls to a separate RandomSource,
 * which works only while both have the same seed and are drawn from in the same order.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Sized for the 0.01 margins below: a share of 0.5 over 100000 draws has a standard deviation of
// about 0.0016, so the margin is roughly six deviations wide.
constexpr int kDraws = 100000;

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource a(42), b(42), c(43);
    std::vector<uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 64; ++i) {
        const uint32_t x = a.NextU32();
        first.push_back(x);
        EXPECT_EQ(x, b.NextU32());
        // Two seeds may agree on single draws by chance, so one difference among the 64 is enough.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    for (uint32_t x : first)
        EXPECT_EQ(a.NextU32(), x);
}

// Some generators stay at zero forever when their state is zero; ORing the draws shows whether any
// bit was ever set.
TEST(RandomSource, SeedZeroIsUsable) {
    RandomSource r(0);
    uint32_t orAll = 0;
    for (int i = 0; i < 16; ++i)
        orAll |= r.NextU32();
    EXPECT_NE(orAll, 0u);
}

TEST(RandomSource, IntRangeNeverReachesTheTop) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 2}, {-3, 4}, {10, 11}, {0, 7}, {INT_MAX - 2, INT_MAX}};
    for (const Case& c : cases) {
        RandomSource r(7);
        // One counter per value, so the cases must keep max - min small and within int.
        std::vector<int> seen(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < kDraws; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            // A failed assertion above leaves the test, so the index stays inside the vector: for
            // {-3, 4}, v runs from -3 to 3 and the index from 0 to 6.
            ++seen[static_cast<size_t>(v - c.min)];
        }
        for (int count : seen)
            EXPECT_GT(count, 0) << "[" << c.min << ", " << c.max << ")";
    }
}

TEST(RandomSource, IntRangeDegenerateAndFullSpan) {
    RandomSource r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range yields min.
    EXPECT_EQ(r.Range(5, 3), 5);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int, so max - min cannot be taken in
        // signed arithmetic.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomSource, IntRangeIsEven) {
    RandomSource r(2024);
    int zeros = 0;
    for (int i = 0; i < kDraws; ++i)
        zeros += r.Range(0, 2) == 0;
    EXPECT_NEAR(zeros / double(kDraws), 0.5, 0.01);

    // A span of 3 * 2^30: taking the draw modulo the span would put half the draws, not a third,
    // in the lowest third.
    const int base = INT_MIN;
    // Worked out in 64 bits because 3 * 2^30 exceeds int. The range runs from -2147483648 to
    // 1073741824 and its lowest third ends at -1073741824. With a modulo, the last quarter of the
    // 32-bit draws would wrap onto that third, giving it two quarters.
    const int top = static_cast<int>(static_cast<int64_t>(INT_MIN) + 3 * (int64_t{1} << 30));
    const int thirdTop = static_cast<int>(static_cast<int64_t>(INT_MIN) + (int64_t{1} << 30));
    int low = 0;
    for (int i = 0; i < kDraws; ++i)
        low += r.Range(base, top) < thirdTop;
    EXPECT_NEAR(low / double(kDraws), 1.0 / 3.0, 0.01);
}

TEST(RandomSource, FloatRangeIsInclusiveEitherWayRound) {
    RandomSource r(3);
    // Start outside the range on the wrong sides, so the first draw replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        const float a = r.Range(1.f, 3.f);
        ASSERT_GE(a, 1.f);
        ASSERT_LE(a, 3.f);
        const float b = r.Range(3.f, 1.f);
        ASSERT_GE(b, 1.f);
        ASSERT_LE(b, 3.f);
        lo = std::min(lo, b);
        hi = std::max(hi, b);
    }
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 2.99f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSource, InsideShapesAreUniform) {
    RandomSource r(11);
    int innerCircle = 0, innerSphere = 0;
    Vector3 sum(0);
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 c = r.InsideUnitCircle();
        ASSERT_LE(Magnitude(c), 1.f);
        innerCircle += Magnitude(c) < 0.5f;
        const Vector3 s = r.InsideUnitSphere();
        ASSERT_LE(Magnitude(s), 1.f);
        innerSphere += Magnitude(s) < 0.5f;
        sum += s;
    }
    // Uniform by area and by volume: a quarter and an eighth fall inside half the radius.
    EXPECT_NEAR(innerCircle / double(kDraws), 0.25, 0.01);
    EXPECT_NEAR(innerSphere / double(kDraws), 0.125, 0.01);
    // Points leaning to one side could still pass the radius checks, but would pull the mean away
    // from the origin.
    EXPECT_LT(Magnitude(sum / float(kDraws)), 0.01f);
}

TEST(RandomSource, OnUnitSphereAndRotations) {
    RandomSource r(12);
    Vector3 sum(0);
    int upperCap = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = r.OnUnitSphere();
        ASSERT_NEAR(Magnitude(p), 1.f, 1e-5f);
        sum += p;
        upperCap += p.y > 0.5f;  // a cap of height 0.5 holds a quarter of the sphere's area
        const Quaternion q = r.RotationUniform();
        ASSERT_NEAR(std::sqrt(Dot(q, q)), 1.f, 1e-5f);
    }
    EXPECT_LT(Magnitude(sum / float(kDraws)), 0.01f);
    EXPECT_NEAR(upperCap / double(kDraws), 0.25, 0.01);

    // Rotated forwards are spread over the sphere too.
    Vector3 rotatedSum(0);
    for (int i = 0; i < kDraws; ++i)
        rotatedSum += r.RotationUniform() * Vec3::forward;
    EXPECT_LT(Magnitude(rotatedSum / float(kDraws)), 0.01f);
}

TEST(Random, StaticDrawsFollowTheSeededSource) {
    Random::InitState(99);
    RandomSource reference(99);
    for (int i = 0; i < 16; ++i) {
        // A static call that used up more or fewer draws than its counterpart would put the later
        // comparisons out of step.
        EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
        EXPECT_EQ(Random::value(), reference.Value());
        EXPECT_EQ(Random::Range(-1.f, 1.f), reference.Range(-1.f, 1.f));
    }
    EXPECT_EQ(Random::onUnitSphere(), reference.OnUnitSphere());
    EXPECT_EQ(Random::insideUnitCircle(), reference.InsideUnitCircle());
    EXPECT_EQ(Random::insideUnitSphere(), reference.InsideUnitSphere());
    EXPECT_EQ(Random::rotationUniform(), reference.RotationUniform());
    EXPECT_EQ(&Random::Source(), &Random::Source());
}

}  // namespace
}  // namespace engine
