/*
 * Pins down the conventions and edge cases of the engine's math functions: rotations, vectors,
 * scalar helpers, matrices and colours. Many tests walk a table of inputs with expected results.
 * Rounded results are compared through tolerances, while fallbacks for degenerate input, such as
 * the identity or the zero vector, are compared exactly. Rotations are compared by the angle
 * between them, because a quaternion and its negative turn vectors the same way. The tests share
 * no state and can run in any order.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // The tolerance holds for each component separately, not for the distance. A NaN component
    // compares false and so makes the check fail.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vector3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation: q and -q included.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float degrees = 1e-3f) {
    const float angle = Angle(a, b);
    // Written so that a NaN angle fails too.
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

bool IsUnit(Quaternion q) {
    return std::fabs(std::sqrt(glm::dot(q, q)) - 1.f) < 1e-5f;
}

// Asserted before the other checks on degenerate input, where a division by a zero length would
// show up as NaN or infinity.
bool Finite(Quaternion q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// ---- Rotations ----

TEST(QuaternionConventions, KnownRotations) {
    struct Case {
        Quaternion q;
        Vector3 in, out;
    };
    // The first row fixes the direction of turning: a positive angle about up takes forward to
    // right. For Euler(90, 0, 90), Z first takes right to up, then X takes up to forward; with X
    // first, right would stay put and end at up. 450 degrees is a full turn plus 90.
    const Case cases[] = {
        {AngleAxis(90, Vec3::up), Vec3::forward, Vec3::right},
        {AngleAxis(90, Vec3::forward), Vec3::right, Vec3::up},
        {Euler(0, 90, 0), Vec3::forward, Vec3::right},
        {Euler(90, 0, 0), Vec3::forward, Vec3::down},
        {Euler(0, 0, 90), Vec3::right, Vec3::up},
        // Order Z, then X, then Y: each of these gives a different answer in another order.
        {Euler(90, 0, 90), Vec3::right, Vec3::forward},
        {Euler(0, 90, 90), Vec3::right, Vec3::up},
        {Euler(90, 90, 0), Vec3::forward, Vec3::down},
        {Euler(Vector3(0, -90, 0)), Vec3::forward, Vec3::left},
        {Euler(0, 450, 0), Vec3::forward, Vec3::right},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.q * c.in, c.out))
            << "q = " << c.q.w << " " << c.q.x << " " << c.q.y << " " << c.q.z;
    }
}

TEST(QuaternionConventions, EulerIsYTimesXTimesZ) {
    const float x = 25, y = -70, z = 130;
    const Quaternion composed =
        AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
    // In a quaternion product the rightmost factor acts first, so z turns the vector before x and
    // y do.
    EXPECT_TRUE(SameRotation(Euler(x, y, z), composed));
}

TEST(ToEuler, KnownAngles) {
    struct Case {
        Vector3 in, expected;
    };
    // Expected angles lie in [0, 360), so -30 reads as 330. With x at 90 or 270 the other two axes
    // coincide, and the whole turn is reported in y with z at 0: (90, 30, 20) gives 30 - 20 = 10,
    // (-90, 30, 20) gives 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 720}, {0, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // x beyond 90 reads back as the equivalent triple
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // gimbal: only y - z is defined
        {{-90, 30, 20}, {270, 50, 0}},  // gimbal: only y + z is defined
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = ToEuler(Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            // Compared as a wrapped difference, so a result of 359.999 counts as close to an
            // expected 0.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.f, 2e-3f)
                << "in (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") axis " << i
                << " gave " << e[i];
        }
    }
}

TEST(ToEuler, RoundTripKeepsTheRotationAndRange) {
    // Hand-picked inputs: x at and just beside 90 and -90, angles of several turns, and tiny
    // values of either sign around zero.
    std::vector<Vector3> inputs = {
        {90, 0, 0},        {-90, 0, 0},       {90, 45, -45},       {-90, 200, 33},
        {89.999f, 10, 20}, {90.001f, 10, 20}, {-89.9999f, 5, 300}, {270.0001f, -40, 80},
        {450, 0, 0},       {-450, 720, -720}, {1e-6f, -1e-6f, 0},  {-1e-6f, -1e-6f, -1e-6f},
        {180, 180, 180},   {359.9999f, 0, 0}, {-0.00001f, 90, 0},  {1000, -1000, 5000},
    };
    // A grid of 25 values per axis. Shifting x by 7 and z by -3 keeps these inputs away from the
    // exact right angles.
    for (float x = -360; x <= 720; x += 45)
        for (float y = -360; y <= 720; y += 45)
            for (float z = -360; z <= 720; z += 45)
                inputs.push_back({x + 7, y, z - 3});
    // A second grid without the shift, where x falls exactly on multiples of 90 and so meets the
    // gimbal cases again and again.
    for (float x = -360; x <= 720; x += 90)
        for (float y = -360; y <= 720; y += 60)
            for (float z = -360; z <= 720; z += 60)
                inputs.push_back({x, y, z});

    for (const Vector3& in : inputs) {
        const Quaternion q = Euler(in);
        const Vector3 e = ToEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f);
            // The upper end is excluded. A tiny negative angle is the hard case: 360 - 1e-6 rounds
            // to 360 in float, so adding a turn is not enough to stay in range.
            EXPECT_LT(e[i], 360.f);
        }
        // Rotations are compared instead of angles, since different triples can mean the same
        // turn, as (120, 0, 0) and (60, 180, 180) do.
        EXPECT_TRUE(SameRotation(Euler(e), q))
            << "in (" << in.x << ", " << in.y << ", " << in.z << ") out (" << e.x << ", " << e.y
            << ", " << e.z << ")";
    }
}

TEST(ToEuler, UnnormalisedQuaternionReadsAsItsRotation) {
    const Quaternion q = Euler(10, 20, 30);
    // Scaling by 3 gives a quaternion of length 3 with the same direction, and the length must not
    // leak into the angles.
    EXPECT_TRUE(Near(ToEuler(q * 3.f), Vector3(10, 20, 30), 1e-3f));
}

TEST(LookRotation, Cases) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vec3::forward, Vec3::up}, {Vec3::right, Vec3::up},    {Vec3::back, Vec3::up},
        {{1, 1, 0}, Vec3::up},     {{3, -2, 5}, Vec3::up},     {Vec3::forward, Vec3::right},
        {{0, 0, 2}, {1, 1, 0}},    {Vec3::left, {0, 5, 0.1f}}, {Vec3::up, Vec3::down},
    };
    for (const Case& c : cases) {
        const Quaternion q = LookRotation(c.forward, c.up);
        const Vector3 f = Normalized(c.forward);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Near(q * Vec3::forward, f));
        // Up lies in the plane of forward and the requested up, on its side.
        const Vector3 expectedUp = Normalized(ProjectOnPlane(c.up, f));
        // The projection vanishes when up is parallel to forward, as in the last row, where up is
        // not determined and only forward is checked.
        if (expectedUp != Vec3::zero) {
            EXPECT_TRUE(Near(q * Vec3::up, expectedUp));
        }
    }
    // Called with one argument, the function takes its default up direction.
    EXPECT_TRUE(SameRotation(LookRotation(Vec3::forward), QuatIdentity()));
    EXPECT_TRUE(SameRotation(LookRotation(Vec3::right), Euler(0, 90, 0)));
}

TEST(LookRotation, DegenerateInputs) {
    EXPECT_EQ(LookRotation(Vec3::zero), QuatIdentity());
    // A forward vector this short counts as zero, while the length of 1e-3 in the table below
    // still gives a direction.
    EXPECT_EQ(LookRotation(Vector3(1e-7f, 0, 0)), QuatIdentity());
    // Forward parallel to up, or no up at all: still a valid rotation onto forward.
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vec3::up, Vec3::up},      {Vec3::up, Vec3::down}, {Vec3::down, Vec3::up},
        {{0, 1e-3f, 0}, Vec3::up}, {Vec3::up, Vec3::zero}, {Vec3::back, Vec3::forward},
        {{1, 2, 3}, Vec3::zero},   {{1, 2, 3}, {2, 4, 6}}, {{0.3f, -0.9f, 0}, {-0.6f, 1.8f, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = LookRotation(c.forward, c.up);
        ASSERT_TRUE(Finite(q));
        EXPECT_TRUE(IsUnit(q));
        // Only forward is checked: with no usable up, the turn around the forward axis is left
        // open.
        EXPECT_TRUE(Near(q * Vec3::forward, Normalized(c.forward)));
    }
}

TEST(FromToRotation, TurnsFromOntoTo) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product is zero and gives no axis, so any perpendicular one
    // will do. The last row is almost opposite, which makes the cross product tiny but not zero.
    const Case cases[] = {
        {Vec3::forward, Vec3::right},    {Vec3::up, {1, 1, 1}},
        {{2, 0, 0}, {0, 0, 3}},          {Vec3::forward, Vec3::forward},
        {Vec3::forward, Vec3::back},     {Vec3::right, Vec3::left},
        {Vec3::up, Vec3::down},          {{1, 1, 1}, {-1, -1, -1}},
        {{1, 2, 3}, {-1, -2, -3.0001f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = FromToRotation(c.from, c.to);
        ASSERT_TRUE(Finite(q));
        EXPECT_TRUE(IsUnit(q));
        // Both sides are normalised because the inputs have different lengths, such as 2 and 3,
        // and a rotation keeps length.
        EXPECT_TRUE(Near(q * Normalized(c.from), Normalized(c.to), 1e-4f));
    }
    EXPECT_EQ(FromToRotation(Vec3::zero, Vec3::up), QuatIdentity());
    // The shortest turn: its angle is the angle between the vectors.
    EXPECT_NEAR(Angle(QuatIdentity(), FromToRotation(Vec3::up, {1, 1, 0})), 45.f, 1e-3f);
}

TEST(AngleAxis, RoundTripAndDegenerateAxis) {
    float angle = 0;
    Vector3 axis;
    // The axis has length 2; it must be normalised on the way in to come back as a unit vector.
    ToAngleAxis(AngleAxis(70, {0, 2, 0}), angle, axis);
    EXPECT_NEAR(angle, 70.f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vec3::up));
    // No turn has no axis of its own, so right is returned as a fixed choice, along with an angle
    // of exactly 0.
    ToAngleAxis(QuatIdentity(), angle, axis);
    EXPECT_EQ(angle, 0.f);
    EXPECT_TRUE(Near(axis, Vec3::right));
    EXPECT_EQ(AngleAxis(45, Vec3::zero), QuatIdentity());
}

TEST(QuaternionInterpolation, TakesTheShortestPath) {
    const Quaternion a = QuatIdentity();
    const Quaternion b = -Euler(0, 40, 0);  // same rotation as +40, on the far hemisphere
    // Half of 40 degrees is 20. Blending towards b without flipping its sign would go the long way
    // round, 320 degrees, and be 160 degrees off in the other direction at the midpoint.
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Euler(0, 20, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 0.5f), Euler(0, 20, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, Euler(0, 120, 0), 0.25f), Euler(0, 30, 0)));
    // A straight blend of two unit quaternions is shorter than 1, so Lerp has to normalise its
    // result.
    EXPECT_TRUE(IsUnit(Lerp(a, Euler(0, 120, 0), 0.3f)));
    // t is clamped.
    EXPECT_TRUE(SameRotation(Slerp(a, Euler(0, 40, 0), 2.f), Euler(0, 40, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, Euler(0, 40, 0), -1.f), a));
}

TEST(QuaternionInterpolation, RotateTowardsStepsAndStops) {
    const Quaternion to = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(RotateTowards(QuatIdentity(), to, 30), Euler(0, 30, 0)));
    // The allowed 200 degrees exceed the 90 that remain, so the target itself is returned, exact
    // enough for EXPECT_EQ. The next line covers a remaining angle of zero.
    EXPECT_EQ(RotateTowards(QuatIdentity(), to, 200), to);
    EXPECT_EQ(RotateTowards(to, to, 5), to);
}

TEST(QuaternionAngle, IsTheRelativeRotation) {
    EXPECT_NEAR(Angle(QuatIdentity(), Euler(0, 90, 0)), 90.f, 1e-3f);
    // Going from 170 to -170 across 180 is 20 degrees, not 340.
    EXPECT_NEAR(Angle(Euler(0, 0, 170), Euler(0, 0, -170)), 20.f, 1e-3f);
    EXPECT_NEAR(Angle(QuatIdentity(), -QuatIdentity()), 0.f, 1e-6f);
    // The cosine of half this angle is about 1 - 4e-9, which rounds to 1 in float. An arc cosine
    // of it would give 0 and miss the tolerance.
    EXPECT_NEAR(Angle(QuatIdentity(), Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
    EXPECT_TRUE(Approximately(QuatIdentity(), -QuatIdentity()));
    EXPECT_FALSE(Approximately(QuatIdentity(), Euler(1, 0, 0)));
}

TEST(QuaternionInverse, UndoesTheRotation) {
    const Quaternion q = Euler(12, 34, 56);
    EXPECT_TRUE(Near(Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
    // A zero quaternion has no inverse and no direction; both functions fall back to the identity
    // instead of dividing by zero.
    EXPECT_EQ(Inverse(Quaternion(0, 0, 0, 0)), QuatIdentity());
    EXPECT_EQ(Normalized(Quaternion(0, 0, 0, 0)), QuatIdentity());
}

// ---- Vectors ----

TEST(Normalized, ThresholdAndRange) {
    // The limit on length lies at 1e-5: just above it the vector is normalised, just below it the
    // result is exactly zero.
    EXPECT_TRUE(Near(Normalized(Vector3(1.1e-5f, 0, 0)), Vec3::right));
    EXPECT_EQ(Normalized(Vector3(0.9e-5f, 0, 0)), Vec3::zero);
    EXPECT_EQ(Normalized(Vector3(0, 0, 0)), Vec3::zero);
    // Squaring 3e30 gives 9e60, far beyond the largest float of about 3.4e38, so the length can
    // not be computed from plain float squares.
    EXPECT_TRUE(Near(Normalized(Vector3(3e30f, 0, 4e30f)), Vector3(0.6f, 0, 0.8f)));
    EXPECT_TRUE(Approximately(Normalized(Vector2(0, 1.1e-5f)), Vector2(0, 1)));
    // The length counts, not the components: this one is about 0.7e-5 and falls below the limit.
    EXPECT_TRUE(Approximately(Normalized(Vector2(0.5e-5f, 0.5e-5f)), Vector2(0, 0)));
    EXPECT_FLOAT_EQ(Magnitude(Vector3(3e30f, 0, 4e30f)), 5e30f);
}

TEST(VectorApproximately, SquaredDistanceBound) {
    // The bound is a distance of about 1e-5: a gap of 0.9e-5 passes and one of 2e-5 does not.
    EXPECT_TRUE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f)));
    EXPECT_FALSE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f)));
    EXPECT_TRUE(Approximately(Vector2(1, 2), Vector2(1.000009f, 2)));
    EXPECT_FALSE(Approximately(Vector2(1, 2), Vector2(1.00002f, 2)));
}

TEST(VectorAngle, UnsignedAndSigned) {
    EXPECT_NEAR(Angle(Vec3::right, Vec3::up), 90.f, 1e-4f);
    EXPECT_NEAR(Angle(Vec3::right, Vec3::left), 180.f, 1e-4f);
    // A zero vector has no direction, and the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Angle(Vec3::zero, Vec3::up), 0.f);
    // A cosine rounding past 1 must not give NaN.
    const Vector3 v(0.774762928f, 0.556188524f, 0.0164932013f);  // float cosine is 1.0000001
    EXPECT_NEAR(Angle(v, v * 3.f), 0.f, 1e-3f);
    EXPECT_NEAR(Angle(v, -v), 180.f, 1e-3f);
    // The sign follows the axis.
    for (float degrees : {-170.f, -90.f, -10.f, 10.f, 90.f, 170.f}) {
        // This vector is perpendicular to up, so turning it about up by some degrees changes its
        // direction by just as many.
        const Vector3 from(1, 0, 0.5f);
        const Vector3 to = AngleAxis(degrees, Vec3::up) * from;
        EXPECT_NEAR(SignedAngle(from, to, Vec3::up), degrees, 1e-3f);
        EXPECT_NEAR(SignedAngle(from, to, Vec3::down), -degrees, 1e-3f);
    }
    EXPECT_NEAR(SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vec3::right, Vec3::forward, Vec3::up), -90.f, 1e-4f);
    // In two dimensions a positive angle leads from x towards y, without an axis argument.
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.f, 1e-4f);
    EXPECT_NEAR(Angle(Vector2(1, 0), Vector2(-1, 1)), 135.f, 1e-4f);
}

TEST(VectorHelpers, MoveClampProjectReflect) {
    EXPECT_TRUE(Near(MoveTowards(Vec3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // The step of 5 is longer than the distance of about 1.41, so the result is the target and
    // does not overshoot.
    EXPECT_EQ(MoveTowards(Vec3::zero, Vector3(1, 1, 0), 5), Vector3(1, 1, 0));
    EXPECT_EQ(MoveTowards(Vec3::one, Vec3::one, 0), Vec3::one);
    // The vector has length 10 and is halved to length 5 in the same direction.
    EXPECT_TRUE(Near(ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4)));
    EXPECT_EQ(ClampMagnitude(Vector3(0, 3, 0), 5), Vector3(0, 3, 0));
    EXPECT_TRUE(Near(Project(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(0, 3, 0)));
    // Projecting onto a zero vector would divide by its squared length, so zero is returned.
    EXPECT_EQ(Project(Vector3(2, 3, 4), Vec3::zero), Vec3::zero);
    EXPECT_TRUE(Near(ProjectOnPlane(Vector3(2, 3, 4), Vec3::up), Vector3(2, 0, 4)));
    EXPECT_TRUE(Near(Reflect(Vector3(1, -1, 0), Vec3::up), Vector3(1, 1, 0)));
    // Lerp limits t = 2 to 1 and stays at the end point; LerpUnclamped carries on beyond it.
    EXPECT_TRUE(Near(Lerp(Vec3::zero, Vec3::one, 2), Vec3::one));
    EXPECT_TRUE(Near(LerpUnclamped(Vec3::zero, Vec3::one, 2), Vector3(2, 2, 2)));
}

// ---- Mathf ----

TEST(Mathf, DeltaAngleWrapsIntoHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    // The range is above -180 up to and including 180, so an exact half turn is +180 whichever way
    // it is asked for. From 0 to 181 the short way is -179, and 540 less one turn is 180.
    const Case cases[] = {
        {0, 180, 180},  {0, -180, 180},   {180, 0, 180},         {0, 181, -179}, {0, 179, 179},
        {10, 350, -20}, {350, 10, 20},    {0, 540, 180},         {0, 360, 0},    {720, -720, 0},
        {0, -540, 180}, {-170, 170, -20}, {1e5f, 1e5f + 90, 90},
    };
    for (const Case& c : cases) {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-3f) << c.current << " -> " << c.target;
        EXPECT_GT(d, -180.f);
        EXPECT_LE(d, 180.f);
    }
    // Just past -180 by less than float resolution near 360 still lands inside the range.
    EXPECT_GT(Mathf::DeltaAngle(0, -180.00001f), -180.f);
    EXPECT_GT(Mathf::DeltaAngle(180.00001f, 0), -180.f);
}

TEST(Mathf, LerpAngleGoesTheShortWay) {
    // The midpoint may come out near 0 or near 360, so it is compared as a wrapped difference.
    EXPECT_NEAR(Mathf::DeltaAngle(Mathf::LerpAngle(350, 10, 0.5f), 0), 0.f, 1e-4f);
    // From 10 to 350 the short way is -20 degrees; a quarter of that is -5, which gives 5.
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.25f), 5.f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2), 90.f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat stays in [0, length) for negative t as well: -1 with length 3 gives 2, where a plain
    // remainder would give -1. PingPong rises to length and falls back over a period of twice the
    // length, so 4 with length 3 gives 2.
    const Case cases[] = {
        {0, 3, 0, 0},  {1, 3, 1, 1},          {3, 3, 0, 3},           {4, 3, 1, 2},
        {-1, 3, 2, 1}, {7.5f, 2.5f, 0, 2.5f}, {-0.5f, 2, 1.5f, 0.5f}, {5, 2, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " / " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " / " << c.length;
    }
    // A length of zero must not divide; the result is 0.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.f);
}

TEST(Mathf, RoundToIntHalvesToEven) {
    struct Case {
        float v;
        int expected;
    };
    // Ties go to the even neighbour. Adding 0.5 and rounding down would fail for 0.49999997 and
    // 8388609, because both float sums round up to the next whole number. Values outside int
    // saturate and NaN gives 0, where a bare cast would be undefined behaviour.
    const Case cases[] = {
        {0.5f, 0},        {1.5f, 2},         {2.5f, 2},
        {3.5f, 4},        {-0.5f, 0},        {-1.5f, -2},
        {-2.5f, -2},      {2.4999f, 2},      {2.5001f, 3},
        {-2.6f, -3},      {0.49999997f, 0},  {8388609.f, 8388609},
        {1e20f, INT_MAX}, {-1e20f, INT_MIN}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1e20f), INT_MAX);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.00001f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 1e-5 is too
    // much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.f));
    // Next to zero a relative bound shrinks to nothing, so a tiny absolute one takes over: 1e-40
    // passes, 1e-36 does not.
    EXPECT_TRUE(Mathf::Approximately(0.f, 1e-40f));
    EXPECT_FALSE(Mathf::Approximately(0.f, 1e-36f));
}

TEST(Mathf, InterpolationHelpers) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, -1), 10.f);
    EXPECT_EQ(Mathf::SmoothStep(10, 20, 2), 20.f);
    EXPECT_NEAR(Mathf::SmoothStep(10, 20, 0.5f), 15.f, 1e-5f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, which makes 11.5625.
    EXPECT_NEAR(Mathf::SmoothStep(10, 20, 0.25f), 10 + 10 * 0.15625f, 1e-5f);
    EXPECT_EQ(Mathf::MoveTowards(1, 5, 2), 3.f);
    EXPECT_EQ(Mathf::MoveTowards(1, -5, 2), -1.f);
    EXPECT_EQ(Mathf::MoveTowards(1, 2, 5), 2.f);
    // Zero counts as positive, so the result is 1 and not 0.
    EXPECT_EQ(Mathf::Sign(0), 1.f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp01(-2.f), 0.f);
}

// ---- Matrices ----

TEST(Matrix, TrsAndMultiplies) {
    const Vector3 pos(1, 2, 3), scale(2, 3, 4);
    const Quaternion rot = Euler(0, 90, 0);
    const Matrix4x4 m = TRS(pos, rot, scale);
    const Vector3 p(1, 1, 1);
    // Scale acts first, then rotation, then translation: (1, 1, 1) is scaled to (2, 3, 4), turned
    // to (4, 3, -2) and moved to (5, 5, 1).
    EXPECT_TRUE(Near(MultiplyPoint(m, p), pos + rot * Scale(scale, p)));
    EXPECT_TRUE(Near(MultiplyPoint3x4(m, p), pos + rot * Scale(scale, p)));
    // A vector ignores the translation, so this gives (4, 3, -2).
    EXPECT_TRUE(Near(MultiplyVector(m, p), rot * Scale(scale, p)));
    EXPECT_TRUE(Near(MultiplyPoint(m, Vec3::forward), pos + Vector3(4, 0, 0)));

    // A projective matrix: w = z, so the point is divided by its depth.
    Matrix4x4 proj(1.f);
    // The first index is the column and the second the row, so this entry feeds z into w, and the
    // next line removes the constant 1 from w.
    proj[2][3] = 1.f;
    proj[3][3] = 0.f;
    // Here w is 2, so (2, 4, 2) becomes (1, 2, 1). MultiplyPoint3x4 leaves out the bottom row and
    // therefore does not divide.
    EXPECT_TRUE(Near(MultiplyPoint(proj, Vector3(2, 4, 2)), Vector3(1, 2, 1)));
    EXPECT_TRUE(Near(MultiplyPoint3x4(proj, Vector3(2, 4, 2)), Vector3(2, 4, 2)));
}

// ---- Colours ----

TEST(Color, ToColor32RoundsAndClamps) {
    // 0.5 * 255 is 127.5, a tie that goes to the even 128; 0.2 * 255 is 51; -1 and 2 are clamped.
    EXPECT_EQ(ToColor32(Color(0.5f, 0.2f, -1.f, 2.f)), (Color32{128, 51, 0, 255}));
    EXPECT_EQ(ToColor32(Color(1.f / 255.f * 7.4f, 0, 0, 0)), (Color32{7, 0, 0, 0}));
    EXPECT_EQ(ToColor32(Color(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1)).r, 0);
    // Each of the 256 byte values must survive the trip to float and back, in all four channels.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<unsigned char>(v);
        EXPECT_EQ(ToColor32(ToColor(Color32{b, b, b, b})), (Color32{b, b, b, b}));
    }
    const Color mid = LerpColor(Color::black(), Color::white(), 0.5f);
    EXPECT_EQ(mid, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(LerpColor(Color::black(), Color::white(), 3.f), Color::white());
}

// Every float strictly between 0 and 1 (the others clamp): each byte is the float product with
// 255 rounded to nearest, halves to even, as the hardware's default rounding gives it.
TEST(Color, ToColor32RoundsEveryFloatOfTheUnitRange) {
    const uint32_t oneBits = std::bit_cast<uint32_t>(1.f);
    uint64_t wrong = 0;
    uint32_t firstWrong = 0;
    // Positive floats sort in the same order as their bit patterns, so counting from 1, the
    // smallest denormal, up to the bits of 1.0 visits each value in between once. That is over a
    // billion rounds, which makes this test slow.
    for (uint32_t bits = 1; bits < oneBits; ++bits) {
        const float v = std::bit_cast<float>(bits);
        const auto expected = static_cast<unsigned char>(std::nearbyint(v * 255.f));
        // Mismatches are counted and only the first is kept, so a broken conversion gives one
        // message instead of a flood. wrong++ is reached only on a mismatch.
        if (ToColor32(Color(v, 0, 0, 0)).r != expected && wrong++ == 0) firstWrong = bits;
    }
    EXPECT_EQ(wrong, 0u) << "first at float bits 0x" << std::hex << firstWrong;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ToColor32(Color(-0.f, -inf, inf, 1.f)), (Color32{0, 0, 255, 255}));
    // The neighbours of the limits: just above 1 clamps to 255, the smallest denormal rounds to 0,
    // and just below 1 rounds up to 255.
    EXPECT_EQ(ToColor32(Color(-nan, std::nextafter(1.f, 2.f),
                              std::numeric_limits<float>::denorm_min(), std::nextafter(1.f, 0.f))),
              (Color32{0, 255, 0, 255}));
}

TEST(Color, ParseHtmlColor) {
    struct Good {
        const char* text;
        Color32 expected;
    };
    // The hash is optional and upper and lower case may be mixed. Six digits imply an alpha of
    // 255; eight give it explicitly, so 80 is 128.
    const Good good[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"ff8000", {255, 128, 0, 255}},
        {"#Ff8000", {255, 128, 0, 255}}, {"#0a0B0c80", {10, 11, 12, 128}},
        {"00000000", {0, 0, 0, 0}},
    };
    for (const Good& g : good) {
        Color c;
        ASSERT_TRUE(TryParseHtmlColor(g.text, c)) << g.text;
        EXPECT_EQ(ToColor32(c), g.expected) << g.text;
    }
    // Wrong lengths, stray characters, and signs, blanks or a 0x prefix, which the standard strtol
    // family would accept in hexadecimal input.
    const char* bad[] = {"",         "#",           "#FFF",     "#FF80001", "#FF8000FF0",
                         "#GG0000",  "FF 000",      "#FF8000 ", "##FF8000", "+F8000",
                         "0xFF8000", "#FF8000FFFF", "red",      "#-F8000"};
    for (const char* text : bad) {
        // Starts from an unusual colour so that any write on failure shows: a rejected text must
        // leave the output as it was.
        Color c(0.25f, 0.5f, 0.75f, 0.125f);
        EXPECT_FALSE(TryParseHtmlColor(text, c)) << text;
        EXPECT_EQ(c, Color(0.25f, 0.5f, 0.75f, 0.125f)) << text;
    }
    Color c = Color::red();
    EXPECT_FALSE(TryParseHtmlColor(nullptr, c));
    EXPECT_EQ(c, Color::red());
}

}  // namespace
}  // namespace engine
