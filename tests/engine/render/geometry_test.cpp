// Bounds, rays and planes.
#include "engine/render/geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BoundsTest, EncapsulateGrowsToHoldPointsAndBoxes) {
    // The constructor takes a centre and a full size, not two corners, so this box runs from 0 to
    // 2.
    Bounds b({1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 2, 2));
    b.Encapsulate(Vector3(-1, 3, 1));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 3, 2));
    // This box spans 4 to 6 in x and -1 to 1 in y and z, so it moves both corners of the bounds.
    b.Encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(b.max(), Vector3(6, 3, 2));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    b.Expand(2.f);
    // Expand adds to the full size, one unit on each side: (7, 4, 3) becomes (9, 6, 5).
    EXPECT_EQ(b.size(), Vector3(9, 6, 5));
}

TEST(BoundsTest, ContainsAndIntersectsCountTheSurface) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 p;
        bool inside;
    };
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{1, 1, 1}, true}, Case{{1.01f, 0, 0}, false},
                          Case{{0, -1, 0.5f}, true}, Case{{0, 0, -2}, false}}) {
        EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));  // inside
    // Two units beyond the face at x = 1, squared.
    EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4.f);
    // Each axis is clamped on its own, so y, already within range, stays as it is.
    EXPECT_EQ(b.ClosestPoint({3, 0.5f, -5}), Vector3(1, 0.5f, -1));
}

TEST(BoundsTest, RaysHitTheNearFaceOrStartInside) {
    Bounds b({0, 0, 10}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), &d));
    EXPECT_FLOAT_EQ(d, 9.f);
    EXPECT_FALSE(b.IntersectRay(Ray({0, 0, 0}, {0, 0, -1})));     // pointing away
    EXPECT_FALSE(b.IntersectRay(Ray({0, 5, 0}, {0, 0, 1})));      // parallel, outside
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 10}, {1, 0, 0}), &d));  // from inside
    // A ray that starts inside hits at distance 0, not at the face where it leaves.
    EXPECT_FLOAT_EQ(d, 0.f);
}

TEST(BoundsTest, TransformedBoundsHoldEveryCorner) {
    Bounds local({0, 0, 0}, {2, 2, 2});
    Bounds w = TransformBounds(TRS({10, 0, 0}, Euler(0, 45, 0), {1, 3, 1}), local);
    EXPECT_NEAR(w.center.x, 10.f, 1e-5f);
    // Turned by 45 degrees, the half-sizes of 1 in x and z add up to cos(45) + sin(45) = sqrt(2)
    // along x.
    EXPECT_NEAR(w.extents.x, std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(w.extents.y, 3.f, 1e-5f);
}

TEST(PlaneTest, RaycastGivesTheDistanceAlongTheRay) {
    Plane ground(Vec3::up, Vector3(0, -2, 0));
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({0, 2, 0}, {0, -1, 1}), enter));
    // The ray drops 4 units at 45 degrees, so it is 4 * sqrt(2) long. The distance is in world
    // units although the direction was given with length sqrt(2).
    EXPECT_NEAR(enter, 4.f * std::sqrt(2.f), 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 2, 0}, {0, 1, 0}), enter));  // away: negative distance
    // The distance is written even when the result is false, so callers have to test the return
    // value and not the number.
    EXPECT_NEAR(enter, -4.f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 2, 0}, {1, 0, 0}), enter));  // parallel
    EXPECT_EQ(enter, 0.f);
    EXPECT_NEAR(ground.GetDistanceToPoint({3, 1, 3}), 3.f, 1e-6f);
    // The order of the three points sets the normal: the cross product of +x and +z is -y.
    // Swapping two points would turn it round.
    EXPECT_TRUE(Plane({0, 0, 0}, {1, 0, 0}, {0, 0, 1}).GetSide({0, -1, 0}));  // normal -y
}

}  // namespace
}  // namespace engine
