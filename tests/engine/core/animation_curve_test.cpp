/*
 * Evaluates keyframe curves at chosen times and compares the results with values worked out by
 * hand. Most tests build a curve from keys or a factory and pass a list of time and value pairs to
 * one shared helper. Between two keys the expected value follows a cubic Hermite polynomial, and
 * outside the keys it stays at the nearest end value. The rest covers unusual keys: infinite
 * tangents, times that are not finite, and two keys at the same time.
 */
#include "engine/core/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Sample {
    float time, value;
};

// The time is printed with a failure, and EXPECT lets the remaining samples run, so one bad point
// does not hide the others.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples)
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << s.time;
}

TEST(AnimationCurve, EmptyIsTheUnitLine) {
    // A default curve and one built from an empty list must both end up with two keys, (0, 0) and
    // (1, 1).
    for (const AnimationCurve& curve :
         {AnimationCurve(), AnimationCurve(std::vector<Keyframe>{})}) {
        ASSERT_EQ(curve.length(), 2);
        EXPECT_EQ(curve.StartTime(), 0.f);
        EXPECT_EQ(curve.EndTime(), 1.f);
        ExpectSamples(
            curve, {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {1, 1}, {3, 1}});
    }
}

TEST(AnimationCurve, OneKeyIsConstant) {
    // A key lists time, value, in tangent and out tangent. The tangents of 5 have no effect, as a
    // single key has no segment to shape.
    const AnimationCurve curve({{2, 7, 5, 5}});
    ExpectSamples(curve, {{-10, 7}, {2, 7}, {10, 7}});
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
    // Flat tangents give smoothstep; the middle key has a slope of 4.
    const AnimationCurve curve({{2, 1, 0, 4}, {0, 0, 0, 0}, {4, 0, 0, 0}});
    ASSERT_EQ(curve.keys()[0].time, 0.f);  // sorted
    ASSERT_EQ(curve.keys()[2].time, 4.f);
    // Segment [0, 2] from 0 to 1 with flat ends: 3t^2 - 2t^3.
    // Segment [2, 4] from 1 to 0, out tangent 4 scaled by 2: h00 + 8 h10.
    const float t = 0.25f;
    const float h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t;
    ExpectSamples(curve, {{-5, 0},
                          {0, 0},
                          {0.5f, 3 * t * t - 2 * t * t * t},
                          {1, 0.5f},
                          {2, 1},
                          {2.5f, h00 + 8 * h10},
                          {4, 0},
                          {9, 0}});
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    // The value jumps exactly at the next key: 1 at time 0.999, 5 at time 1. The second segment is
    // an ordinary one, halfway from 5 to 3 at time 1.5.
    const AnimationCurve outStep({{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 3, 0, 0}});
    ExpectSamples(outStep, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}, {1.5f, 4}});
    // An infinite in tangent on the right key holds the left value too, whatever its sign.
    const AnimationCurve inStep({{0, 1, 0, 0}, {1, 5, -kInf, 0}});
    ExpectSamples(inStep, {{0.5f, 1}, {1, 5}});
}

TEST(AnimationCurve, Factories) {
    // The slope is (20 - 10) / (3 - 1) = 5, so time 1.5 gives 12.5. The tangents facing outwards
    // are 0.
    const AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
    ExpectSamples(linear, {{0, 10}, {1.5f, 12.5f}, {2, 15}, {2.5f, 17.5f}, {4, 20}});
    EXPECT_EQ(linear.keys()[0].inTangent, 0.f);
    EXPECT_EQ(linear.keys()[1].outTangent, 0.f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    ExpectSamples(ease, {{0, 0}, {0.5f, 0.15625f}, {1, 0.5f}, {2, 1}});

    ExpectSamples(AnimationCurve::Constant(0, 5, 3), {{-1, 3}, {2, 3}, {6, 3}});

    // A zero-length span degrades to one key instead of dividing by zero.
    const AnimationCurve point = AnimationCurve::Linear(1, 4, 1, 8);
    EXPECT_EQ(point.length(), 1);
    ExpectSamples(point, {{0, 4}, {1, 4}, {2, 4}});
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesTakenTimes) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 2);
    // AddKey returns the index at which the key lands, or -1 if it is refused. Time 3 goes behind
    // -1, 0, 1 and 2, hence index 4, and the refused key leaves the value 5 in place.
    EXPECT_EQ(curve.AddKey({1, 5, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({-1, 0, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({3, 0, 0, 0}), 4);
    EXPECT_EQ(curve.AddKey({1, 9, 0, 0}), -1);
    EXPECT_EQ(curve.AddKey({kNaN, 9, 0, 0}), -1);
    ASSERT_EQ(curve.length(), 5);
    EXPECT_EQ(curve.keys()[2].value, 5.f);
    EXPECT_EQ(curve.Evaluate(1), 5.f);
    EXPECT_EQ(curve.StartTime(), -1.f);
    EXPECT_EQ(curve.EndTime(), 3.f);
}

TEST(AnimationCurve, BadKeysAreDroppedWithAWarning) {
    LogCapture log;
    // Both keys with a time that is not finite are dropped under a single warning, and the one
    // left makes the curve constant.
    const AnimationCurve curve({{kNaN, 3, 0, 0}, {1, 2, 0, 0}, {kInf, 1, 0, 0}});
    EXPECT_EQ(curve.length(), 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(curve.Evaluate(5), 2.f);
    // A NaN time reads the first value rather than poisoning the caller.
    EXPECT_EQ(AnimationCurve().Evaluate(kNaN), 0.f);
}

TEST(AnimationCurve, KeysSharingATimeJumpWithoutDividingByZero) {
    const AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    // Unlike AddKey, the constructor keeps both keys: the first ends the segment on its left, and
    // the later one gives the value at the shared time.
    EXPECT_EQ(curve.Evaluate(1), 5.f);
    EXPECT_TRUE(std::isfinite(curve.Evaluate(0.999f)));
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(1.5f), 5.f);
}

}  // namespace
}  // namespace engine
