// Layout helpers: the rect-transform setters, the screen-shape presets at their aspect bounds and
// the grid staggering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "library/shell/device_manager.h"
#include "library/ui/grid_cell_positioner.h"
#include "library/ui/rect_transform_by_resolution.h"
#include "library/ui/rect_transform_extensions.h"
#include "library/ui/resolution_resolver.h"

namespace tarnwick {

// Checks layout code by placing real rect transforms under a known parent and comparing anchors,
// offsets and positions with numbers worked out by hand. The plain fixture covers the setters and
// the two preset components, which take their screen class from a DeviceManager that has to be
// created after the resolution is set. The grid fixture builds on it and compares the positioner's
// result with what the layout alone produced. The operator here prints a ScreenClass as its number
// in failure messages.
std::ostream& operator<<(std::ostream& os, ScreenClass c) {
    return os << static_cast<int>(c);
}

namespace {

using namespace engine;
using RTE = RectTransformExtensions;

class LayoutHelpersTest : public ::testing::Test {
protected:
    // The cast is valid because CreateWith gives the object a RectTransform as its transform.
    RectTransform* NewRect(const char* name, Transform* parent = nullptr) {
        return static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>(name, parent)->transform());
    }
    // A parent panel of 800 x 600 and an element inside it.
    RectTransform* Panel() {
        RectTransform* panel = NewRect("Panel");
        panel->SetSizeDelta({800, 600});
        // Returns the element, not the panel; the 800 x 600 parent is what stretched widths and
        // corners are measured against.
        return NewRect("Element", panel);
    }
    // The device manager measures the screen when it wakes.
    void MeasureScreen(int width, int height) {
        // The resolution has to be set before the component is added, or the manager would measure
        // the previous screen. A test that measures again first destroys the old manager.
        Screen::SetResolution(width, height);
        GameObject::Create("Device")->AddComponent<DeviceManager>();
    }

    Engine engine;
};

TEST_F(LayoutHelpersTest, SetAnchorStretchedTopWithPivot) {
    RectTransform* rt = Panel();
    // Non-zero offsets to start with, so the zeros below must come from SetAnchor. Once stretched
    // with no offsets, the element takes the panel's full width of 800.
    rt->SetOffsetMin({15, 5});
    rt->SetOffsetMax({-25, -5});
    RTE::SetAnchor(rt, HorizontalAnchor::Stretch, VerticalAnchor::Top, true);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rt->pivot(), Vector2(0.5f, 1));
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 0);
    EXPECT_FLOAT_EQ(rt->offsetMax().x, 0);
    EXPECT_FLOAT_EQ(rt->rect().width, 800);

    RTE::SetAnchor(rt, HorizontalAnchor::Right, VerticalAnchor::Middle);
    EXPECT_EQ(rt->anchorMin(), Vector2(1, 0.5f));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 0.5f));
    EXPECT_EQ(rt->pivot(), Vector2(0.5f, 1));  // kept without withPivot
}

TEST_F(LayoutHelpersTest, AnchorFractionsOfEachSide) {
    struct Case {
        int anchor;
        float min, max;
    };
    // The numbers are cast to both enums, so the two must keep the same order. Values 0 to 2 are
    // single points at 0, 0.5 and 1; value 3 is the stretch, the only one whose min and max
    // differ.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0.5f, 0.5f}, Case{2, 1, 1}, Case{3, 0, 1}}) {
        EXPECT_EQ(RTE::GetAnchorX(static_cast<HorizontalAnchor>(c.anchor), true), c.min);
        EXPECT_EQ(RTE::GetAnchorX(static_cast<HorizontalAnchor>(c.anchor), false), c.max);
        EXPECT_EQ(RTE::GetAnchorY(static_cast<VerticalAnchor>(c.anchor), true), c.min);
        EXPECT_EQ(RTE::GetAnchorY(static_cast<VerticalAnchor>(c.anchor), false), c.max);
    }
}

TEST_F(LayoutHelpersTest, InsetsCountFromTheirOwnEdgesAndChain) {
    RectTransform* rt = Panel();
    RTE::SetFullScreen(rt);
    // Each setter returns the rect it was given, which is what allows the nesting. Left and bottom
    // go into offsetMin as they are; right and top go into offsetMax with the sign turned, so 20
    // and 30 become (-20, -30).
    EXPECT_EQ(RTE::Bottom(RTE::Right(RTE::Top(RTE::Left(rt, 10), 30), 20), 40), rt);
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 40));
    EXPECT_EQ(rt->offsetMax(), Vector2(-20, -30));
    // Corner 0 is the bottom left and corner 2 the top right. Half of 800 x 600 puts the panel's
    // edges at 400 and 300, so the expected values are 380, 270 and -390.
    const auto corners = rt->GetWorldCorners();  // the panel sits centred on the origin
    EXPECT_FLOAT_EQ(corners[2].x, 400 - 20);     // 20 inside the right edge
    EXPECT_FLOAT_EQ(corners[2].y, 300 - 30);
    EXPECT_FLOAT_EQ(corners[0].x, -400 + 10);
}

TEST_F(LayoutHelpersTest, SetFullScreenResetsEverything) {
    RectTransform* rt = Panel();
    // Every property checked below is first moved off its reset value, so a step left out of
    // SetFullScreen shows up.
    rt->SetAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
    rt->SetAnchoredPosition({12, 34});
    rt->SetSizeDelta({50, 60});
    rt->SetLocalPosition({rt->localPosition().x, rt->localPosition().y, 7});
    rt->SetLocalScale({2, 3, 4});
    rt->SetLocalRotation(Euler(0, 0, 30));
    RTE::SetFullScreen(rt);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rt->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(rt->offsetMax(), Vector2(0, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(rt->localPosition().z, 0);
    EXPECT_EQ(rt->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(rt->localRotation(), QuatIdentity());
    EXPECT_FLOAT_EQ(rt->rect().width, 800);
}

TEST_F(LayoutHelpersTest, OneCoordinateSetters) {
    RectTransform* rt = Panel();
    rt->SetAnchoredPosition({1, 2});
    rt->SetSizeDelta({3, 4});
    // The two setters of each pair run one after the other, so a setter that overwrote its
    // neighbour's coordinate would lose the 10 or the 30.
    RTE::SetAnchoredPositionX(rt, 10);
    RTE::SetAnchoredPositionY(rt, 20);
    RTE::SetWidth(rt, 30);
    RTE::SetHeight(rt, 40);
    RTE::SetPosZ(rt, 5);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rt->sizeDelta(), Vector2(30, 40));
    EXPECT_EQ(rt->localPosition().z, 5);
}

// Each class gets its own x, so the one applied names the class.
struct ShapeCase {
    int width, height;
    float expectedX;
    const char* why;
};

TEST_F(LayoutHelpersTest, PresetsFollowTheScreensClassAtItsBounds) {
    // The bounds belong to the class above them. 1080 x 1.9 = 2052, 1080 x 1.7 = 1836 and 1080 x
    // 1.45 = 1566, and one pixel less in each case falls to the next class. The landscape row is
    // 2340 / 1080, about 2.17, so the longer side is divided by the shorter whichever way the
    // screen is held.
    const ShapeCase cases[] = {
        {1080, 2052, 2, "1.9 is galaxy"},
        {1080, 2051, 1, "just below 1.9 is standard"},
        {1080, 1836, 1, "1.7 is standard"},
        {1080, 1835, 3, "just below 1.7 is galaxy tab"},
        {1080, 1566, 3, "1.45 is galaxy tab"},
        {1080, 1565, 4, "just below 1.45 is ipad"},
        {2340, 1080, 2, "landscape long over short"},
    };
    for (const ShapeCase& c : cases) {
        MeasureScreen(c.width, c.height);
        GameObject* go = GameObject::CreateWith<RectTransform>("Preset");
        // Inactive while the presets are filled in: they are applied once, when the object wakes,
        // and values set after that would have no effect.
        go->SetActive(false);
        auto* resolver = go->AddComponent<ResolutionResolver>();
        resolver->standard.Pos = {1, 0};
        resolver->galaxy.Pos = {2, 0};
        resolver->galaxyTab.Pos = {3, 0};
        resolver->ipad.Pos = {4, 0};
        GameObject* other = GameObject::CreateWith<RectTransform>("ByResolution");
        other->SetActive(false);
        auto* byResolution = other->AddComponent<RectTransformByResolution>();
        byResolution->posStandard = {1, 0};
        byResolution->posGalaxy = {2, 0};
        byResolution->posGalaxyTab = {3, 0};
        byResolution->posIpad = {4, 0};
        go->SetActive(true);
        other->SetActive(true);
        auto x = [](GameObject* o) {
            return static_cast<RectTransform*>(o->transform())->anchoredPosition().x;
        };
        EXPECT_EQ(x(go), c.expectedX) << c.why;
        // The resolver also reports the preset it chose, not just the position it applied.
        EXPECT_EQ(resolver->CurResolutionInfo().Pos.x, c.expectedX) << c.why;
        EXPECT_EQ(x(other), c.expectedX) << c.why;
        EXPECT_EQ(byResolution->resolution().width, c.width);

        // Applied once: a second Init changes nothing.
        resolver->standard.Pos = resolver->galaxy.Pos = resolver->galaxyTab.Pos =
            resolver->ipad.Pos = {9, 0};
        resolver->Init();
        EXPECT_EQ(x(go), c.expectedX) << c.why;
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(other);
        // Destroyed at once, so that the next case's device manager becomes the instance and
        // measures its own screen.
        Object::DestroyImmediate(DeviceManager::Instance()->gameObject());
    }
}

TEST_F(LayoutHelpersTest, WithoutAMeasuredScreenNoPresetApplies) {
    Application::state().screenWidth = 0;  // no screen to measure
    // Woken with a width of 0, the manager cannot form a ratio, and the class stays None.
    GameObject::Create("Device")->AddComponent<DeviceManager>();
    EXPECT_EQ(CurrentScreenClass(), ScreenClass::None);
    GameObject* go = GameObject::CreateWith<RectTransform>("Preset");
    go->SetActive(false);
    auto* resolver = go->AddComponent<ResolutionResolver>();
    resolver->standard.Pos = resolver->galaxy.Pos = resolver->galaxyTab.Pos =
        resolver->ipad.Pos = {9, 9};
    go->SetActive(true);
    EXPECT_EQ(static_cast<RectTransform*>(go->transform())->anchoredPosition(), Vector2(0, 0));
    // The resolver counts as initialised even though it applied nothing.
    EXPECT_TRUE(resolver->initialized());
}

TEST_F(LayoutHelpersTest, ZeroComponentsLeaveTheElementAlone) {
    RectTransform* rt = Panel();
    RTE::SetFullScreen(rt);
    rt->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* preset = rt->gameObject()->AddComponent<RectTransformByResolution>();
    // The arguments are position, scale, size, then the left and right insets and the top and
    // bottom insets. A zero means leave that value as it is, so a preset cannot move a coordinate
    // to 0.
    preset->ChangePositionAndScale({0, 0}, 0, {0, 0}, {10, 0}, {0, 25});
    EXPECT_TRUE(preset->ignorePos);
    EXPECT_TRUE(preset->ignoreScale);
    EXPECT_EQ(rt->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 25));  // left and bottom insets
    EXPECT_EQ(rt->offsetMax(), Vector2(0, 0));    // right and top untouched

    RectTransform* plain = Panel();
    auto* p2 = plain->gameObject()->AddComponent<RectTransformByResolution>();
    plain->SetAnchoredPosition({30, 40});
    // Zeros are judged per component: x stays 30 while y becomes 150, and only the height of the
    // size is set. The single scale number is applied to all three axes.
    p2->ChangePositionAndScale({0, 150}, 2, {0, 80}, {0, 0}, {0, 0});
    EXPECT_EQ(plain->anchoredPosition(), Vector2(30, 150));
    EXPECT_EQ(plain->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(plain->sizeDelta().y, 80);
    EXPECT_FALSE(p2->ignoreScale);
}

TEST_F(LayoutHelpersTest, ResolverOnAPlainTransformMovesInLocalSpaceAndFlattensZ) {
    GameObject* go = GameObject::Create("Plain");
    go->transform()->SetLocalPosition({5, 6, 7});
    auto* resolver = go->AddComponent<ResolutionResolver>();
    ResolutionInfo info;
    info.Pos = {0, 9};
    info.Scale = 2;
    info.Size = {100, 100};            // rect transforms only
    info.OffsetHorizontal = {10, 10};  // rect transforms only
    resolver->ChangePositionAndScale(info);
    // x keeps its 5 because the preset's x is 0, y takes the 9, and z goes from 7 to 0 although
    // the preset holds no z.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 9, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    // The whole preset is kept for reading back, including the size that a plain transform cannot
    // use.
    EXPECT_EQ(resolver->CurResolutionInfo().Size, Vector2(100, 100));
}

class GridCellPositionerTest : public LayoutHelpersTest {
protected:
    void SetUp() override {
        RectTransform* gridRect = NewRect("Grid");
        gridRect->SetSizeDelta({400, 400});
        grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
        // The third entry is the 10 that Row() starts from.
        grid->SetPadding({0, 0, 10, 0});
        grid->SetCellSize({100, 50});
        grid->SetSpacing({5, 8});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        for (int i = 0; i < 6; ++i)
            cells.push_back(NewRect(("Cell" + std::to_string(i)).c_str(), gridRect));
        // Has to run before the positions are recorded and before the positioner is added, so that
        // layoutX holds the layout's own result.
        engine.Step(0.016f);  // the layout places the cells
        for (RectTransform* c : cells)
            layoutX.push_back(c->anchoredPosition().x);
        positioner = gridRect->gameObject()->AddComponent<GridCellPositioner>();
    }
    // Expected y of a row before any lift: 10 less the cell heights above it and one spacing more
    // than the row number. Row 0 gives 10 - 8 = 2 and row 1 gives 10 - (50 + 16) = -56.
    float Row(int row) const { return 10 - (50.f * static_cast<float>(row) + 8.f * (row + 1)); }

    GridLayoutGroup* grid = nullptr;
    GridCellPositioner* positioner = nullptr;
    std::vector<RectTransform*> cells;
    std::vector<float> layoutX;
};

TEST_F(GridCellPositionerTest, LiftsEachColumnByItsEntryAndAShortListByNothing) {
    struct Case {
        std::vector<float> heights;
        float lift[3];
    };
    // The second list is shorter than the three columns, and its missing entry counts as 0. The
    // cases share the same cells, so they also show that lifts do not add up: column 1 is raised
    // by 40 again, not to 80, and the empty list brings it back down.
    const Case cases[] = {{{0, 40, 0}, {0, 40, 0}}, {{0, 40}, {0, 40, 0}}, {{}, {0, 0, 0}}};
    for (const Case& c : cases) {
        positioner->additionalHeight = c.heights;
        engine.Run(2, 0.016f);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(cells[i]->anchoredPosition().x, layoutX[i]) << i;
            // With three columns, i / 3 is the row and i % 3 the column. Cell 4 is in row 1,
            // column 1, so it is expected at -56 + 40 = -16.
            EXPECT_FLOAT_EQ(cells[i]->anchoredPosition().y, Row(i / 3) + c.lift[i % 3])
                << "cell " << i << " of " << c.heights.size() << " heights";
        }
    }
}

TEST_F(GridCellPositionerTest, ASingleColumnIsLeftToTheLayout) {
    grid->SetConstraintCount(1);
    // Lets the layout restack the cells in one column before their heights are recorded; the
    // positions from SetUp no longer apply.
    engine.Step(0.016f);
    std::vector<float> ys;
    for (RectTransform* c : cells)
        ys.push_back(c->anchoredPosition().y);
    // An entry for column 0 would raise every cell by 40 if a single column were treated like
    // several.
    positioner->additionalHeight = {40};
    engine.Run(2, 0.016f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cells[i]->anchoredPosition().y, ys[i]);
}

}  // namespace
}  // namespace tarnwick
