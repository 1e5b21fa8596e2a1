// Rect transforms: anchors, pivot, anchored position, size delta and offsets, and how they
// follow their parent.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, w, 1e-4f);
    EXPECT_NEAR(r.height, h, 1e-4f);
}

class RectTransformTest : public ::testing::Test {
protected:
    RectTransform* Make(const char* name, Transform* parent = nullptr) {
        return static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>(name, parent)->transform());
    }
    // A 400 x 200 parent with its pivot at the lower left, so its rect starts at its origin.
    void SetUp() override {
        parent = Make("parent");
        parent->SetPivot({0, 0});
        parent->SetSizeDelta({400, 200});
    }
    Engine engine;
    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, DefaultsAndRectAroundThePivot) {
    RectTransform* rt = Make("child", parent);
    EXPECT_EQ(rt->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rt->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 100));
    ExpectRect(rt->rect(), -50, -50, 100, 100);
    rt->SetPivot({0, 1});
    ExpectRect(rt->rect(), 0, -100, 100, 100);
}

TEST_F(RectTransformTest, ANewElementStartsAtItsAnchorReferencePoint) {
    RectTransform* rt = Make("child", parent);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(rt->localPosition(), Vector3(200, 100, 0));  // the middle of the parent
    // A transform that was placed before the rect transform came keeps its place.
    GameObject* placed = GameObject::Create("placed", parent);
    placed->transform()->SetLocalPosition({10, 20, 0});
    auto* rt2 = placed->AddComponent<RectTransform>();
    EXPECT_EQ(rt2->localPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(rt2->anchoredPosition(), Vector2(-190, -80));
}

TEST_F(RectTransformTest, ANewElementMovedUnderAnotherParentIsAnchoredThere) {
    RectTransform* other = Make("other");
    other->SetPivot({1, 1});
    other->SetSizeDelta({50, 50});
    GameObject* go = GameObject::CreateWith<RectTransform>("fresh");
    go->transform()->SetParent(other, false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(rt->localPosition(), Vector3(-25, -25, 0));  // the middle of the other rect
}

TEST_F(RectTransformTest, AnchoredPositionCountsFromTheAnchorReferencePoint) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored;
        Vector2 local;  // expected local position in the parent (its rect starts at 0, 0)
    } cases[] = {
        {{0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 20}, {10, 20}},
        {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -20}, {390, 180}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}},
        // Stretched: the reference point lies between the anchors, at the pivot's fraction.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
        {{0, 0}, {1, 1}, {0, 1}, {5, -5}, {5, 195}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Make("child", parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchored);
        Vector3 local = rt->localPosition();
        ExpectNear({local.x, local.y}, c.local);
        // Writing the local position moves the anchored position back.
        rt->SetLocalPosition({c.local.x + 7, c.local.y - 3, 2});
        ExpectNear(rt->anchoredPosition(), c.anchored + Vector2(7, -3));
        EXPECT_EQ(rt->anchoredPosition3D().z, 2);
    }
}

TEST_F(RectTransformTest, StretchedSizeIsTheAnchorSpanPlusSizeDelta) {
    RectTransform* rt = Make("child", parent);
    rt->SetAnchors({0, 0}, {1, 0.5f});
    rt->SetSizeDelta({-20, 10});
    ExpectRect(rt->rect(), -190, -55, 380, 110);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
}

TEST_F(RectTransformTest, SettingOffsetsMovesAnchoredPositionAndSizeDelta) {
    RectTransform* rt = Make("child", parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    // Insets of 10 on the left and 30 on the right: narrower by 40, centre 10 to the left.
    rt->SetOffsetMin({10, 0});
    rt->SetOffsetMax({-30, 0});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 0));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, 0));
    ExpectNear(rt->sizeDelta(), {-40, 0});
    ExpectNear(rt->anchoredPosition(), {-10, 0});
    EXPECT_FLOAT_EQ(rt->rect().width, 360);
    // The relations hold for any pivot: offsetMin = ap - sd * pivot, offsetMax = ap + sd * (1 - p).
    rt->SetPivot({0, 1});
    Vector2 max = rt->offsetMax();
    rt->SetOffsetMin({4, 6});
    ExpectNear(rt->offsetMax(), max);  // the other corner stays
    ExpectNear(rt->offsetMin(), {4, 6});
    ExpectNear(rt->anchoredPosition() - rt->sizeDelta() * rt->pivot(), {4, 6});
    // The stretched element's corners are its insets from the parent's edges.
    auto corners = rt->GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {4, 6});
    ExpectNear({corners[2].x, corners[2].y}, {400 + max.x, 200 + max.y});
}

TEST_F(RectTransformTest, ChangingAnchorsOrPivotKeepsAnchoredPositionAndSizeDelta) {
    RectTransform* rt = Make("child", parent);
    rt->SetAnchoredPosition({10, 20});
    rt->SetSizeDelta({50, 60});
    rt->SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rt->sizeDelta(), Vector2(50, 60));
    EXPECT_EQ(rt->localPosition(), Vector3(10, 20, 0));  // so the element moved to the corner
    rt->SetPivot({0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    ExpectRect(rt->rect(), 0, 0, 50, 60);
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
    RectTransform* corner = Make("corner", parent);
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* fill = Make("fill", parent);
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({-20, -20});
    RectTransform* grandchild = Make("grandchild", fill);
    grandchild->SetAnchors({1, 0}, {1, 0});
    grandchild->SetAnchoredPosition({0, 0});

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(corner->localPosition(), Vector3(590, 290, 0));
    ExpectRect(fill->rect(), -290, -140, 580, 280);
    // The grandchild stays on the stretched child's lower-right corner.
    Vector3 w = grandchild->position();
    EXPECT_NEAR(w.x, 590, 1e-3f);
    EXPECT_NEAR(w.y, 10, 1e-3f);
}

TEST_F(RectTransformTest, InsetAndSizeFromParentEdge) {
    struct Case {
        RectTransform::Edge edge;
        float inset, size;
        Vector2 cornerMin, cornerMax;  // world corners, the parent's rect being 0..400 x 0..200
    } cases[] = {
        {RectTransform::Edge::Left, 10, 50, {10, 20}, {60, 120}},
        {RectTransform::Edge::Right, 10, 50, {340, 20}, {390, 120}},
        {RectTransform::Edge::Top, 20, 30, {170, 150}, {270, 180}},
        {RectTransform::Edge::Bottom, 20, 30, {170, 20}, {270, 50}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Make("child", parent);
        rt->SetPivot({0.3f, 0.8f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
        auto corners = rt->GetWorldCorners();
        ExpectNear({corners[0].x, corners[0].y}, c.cornerMin);
        ExpectNear({corners[2].x, corners[2].y}, c.cornerMax);
    }
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceAndRecomputesTheAnchoredPosition) {
    RectTransform* other = Make("other");
    other->SetPivot({0, 0});
    other->SetSizeDelta({100, 100});
    other->SetPosition({1000, 0, 0});
    RectTransform* rt = Make("child", parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({50, 50});
    rt->SetParent(other, true);
    EXPECT_EQ(rt->position(), Vector3(50, 50, 0));
    ExpectNear(rt->anchoredPosition(), {-950, 50});
}

TEST_F(RectTransformTest, LocalCornersRunClockwiseFromTheBottomLeft) {
    RectTransform* rt = Make("child", parent);
    rt->SetSizeDelta({20, 10});
    auto c = rt->GetLocalCorners();
    EXPECT_EQ(c[0], Vector3(-10, -5, 0));
    EXPECT_EQ(c[1], Vector3(-10, 5, 0));
    EXPECT_EQ(c[2], Vector3(10, 5, 0));
    EXPECT_EQ(c[3], Vector3(10, -5, 0));
}

}  // namespace
}  // namespace engine
