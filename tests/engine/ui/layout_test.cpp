// Layout groups, content size fitters, layout elements and when layouts are rebuilt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeElement;
using test::RectOf;

// Lower-left corner of a child in its parent's rect, whose lower-left is at (0, 0).
Vector2 Corner(RectTransform* child) {
    // World corner 0 is the lower-left one. Brought into the parent's space it is measured from
    // the parent's pivot, so the lower-left of the parent's rect is subtracted to make the result
    // independent of that pivot. The child must have a parent with a RectTransform, as both are
    // used unchecked.
    Vector3 c = child->parent()->InverseTransformPoint(child->GetWorldCorners()[0]);
    RectTransform* parent = child->parentRectTransform();
    return Vector2(c.x, c.y) - RectUtil::Min(parent->rect());
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        panel = RectOf(MakeElement("panel", canvas->transform(), 0, 0, 400, 300));
    }
    // The children are siblings in the order of the returned vector, which is the order in which
    // the groups place them. They start as 10 x 10, a size that differs from what the tests expect
    // of the groups.
    std::vector<RectTransform*> AddChildren(int n) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(RectOf(MakeElement("cell", panel, 0, 0, 10, 10)));
        return out;
    }
    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, GridPlacesCellsRowByRowFromTheUpperLeft) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    // The order is left, right, top, bottom. The 5 moves the first column to x = 5, and the 7 puts
    // the top of row 0 at 300 - 7 = 293.
    grid->SetPadding({5, 0, 7, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    auto cells = AddChildren(5);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Top edge at y = 300: row 0 spans 243..293, row 1 188..238.
    std::vector<Vector2> expected{{5, 243}, {115, 243}, {225, 243}, {5, 188}, {115, 188}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Corner(cells[i]), expected[i]) << i;
        EXPECT_EQ(RectUtil::Size(cells[i]->rect()), Vector2(100, 50));
    }
    // The preferred size comes from the constraint and the number of cells, not from the panel:
    // three columns give 325, and five cells in three columns need two rows, which gives 112.
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 5 + 3 * 100 + 2 * 10);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 7 + 2 * 50 + 5);
}

TEST_F(LayoutTest, GridStartCornerAxisAndAlignment) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    auto cells = AddChildren(3);
    // The corner and axis decide where the first cell goes and which way the next ones follow; the
    // alignment places the block as a whole. In the last row the block is 300 x 100 in 400 x 300,
    // so it starts at (400 - 300) / 2 = 50 and (300 - 100) / 2 = 100.
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        TextAnchor alignment;
        std::vector<Vector2> corners;
    } cases[] = {
        // Flexible: four columns fit in 400, three rows in 300.
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 200}, {100, 200}, {200, 200}}},
        {GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperRight,
         {{300, 200}, {200, 200}, {100, 200}}},
        {GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Vertical,
         TextAnchor::LowerLeft,
         {{0, 0}, {0, 100}, {0, 200}}},
        // The block of three cells in a row, centred.
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::MiddleCenter,
         {{50, 100}, {150, 100}, {250, 100}}},
    };
    // One grid serves all rows, so each of them sets all three properties and nothing carries over
    // from the row before.
    for (const Case& c : cases) {
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetChildAlignment(c.alignment);
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(Corner(cells[i]), c.corners[i]) << static_cast<int>(c.corner) << " " << i;
    }
}

TEST_F(LayoutTest, TheUIPhaseRebuildsAfterChildrenChange) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    auto cells = AddChildren(2);
    // A full frame is stepped here in place of ForceRebuildLayoutImmediate, because the test is
    // about the engine noticing the change by itself.
    engine.Step(0.016f);
    EXPECT_EQ(Corner(cells[1]), Vector2(100, 200));
    cells[0]->gameObject()->SetActive(false);  // the second moves into the first place
    engine.Step(0.016f);
    EXPECT_EQ(Corner(cells[1]), Vector2(0, 200));
    cells[0]->gameObject()->SetActive(true);
    // Both changes fall into one frame. The order is now cells[1], cells[0], so the reactivated
    // cell takes the second place and the other one does not move.
    cells[0]->SetAsLastSibling();  // order changes the places
    engine.Step(0.016f);
    EXPECT_EQ(Corner(cells[1]), Vector2(0, 200));
    EXPECT_EQ(Corner(cells[0]), Vector2(100, 200));
    // A child moved by hand stays where it was put until the layout is dirty again.
    cells[0]->SetAnchoredPosition({0, -50});
    engine.Step(0.016f);
    EXPECT_EQ(cells[0]->anchoredPosition(), Vector2(0, -50));
    grid->SetSpacing({1, 1});
    engine.Step(0.016f);
    // The new spacing marks the layout dirty, and the rebuild takes back the cell moved by hand:
    // one cell of 100 plus 1 of spacing gives x = 101.
    EXPECT_EQ(Corner(cells[0]), Vector2(101, 200));
}

TEST_F(LayoutTest, HorizontalGroupSharesTheWidth) {
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetPadding({20, 20, 0, 0});
    auto cells = AddChildren(3);
    auto* fixed = cells[0]->gameObject()->AddComponent<LayoutElement>();
    fixed->SetPreferredWidth(60);
    fixed->SetFlexibleWidth(0);
    // Without this each child would also be given a share of the spare width, and the fixed cell
    // would not stay at 60.
    row->SetChildForceExpandWidth(false);
    cells[1]->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
    cells[2]->gameObject()->AddComponent<LayoutElement>()->SetFlexibleWidth(3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // 400 - 40 padding - 20 spacing - 60 fixed = 280 shared 1 : 3.
    EXPECT_FLOAT_EQ(cells[0]->rect().width, 60);
    EXPECT_FLOAT_EQ(cells[1]->rect().width, 70);
    EXPECT_FLOAT_EQ(cells[2]->rect().width, 210);
    // Each place follows from the one before: 20 + 60 + 10 = 90, then 90 + 70 + 10 = 170. The last
    // cell ends at 170 + 210 = 380, which leaves the right padding of 20.
    EXPECT_EQ(Corner(cells[1]).x, 90);
    EXPECT_EQ(Corner(cells[2]).x, 170);
    EXPECT_FLOAT_EQ(cells[2]->rect().height, 300);  // controlled and expanded across
}

TEST_F(LayoutTest, ContentSizeFitterFollowsTheTextsPreferredSize) {
    RectTransform* label = RectOf(MakeElement("label", canvas->transform(), 0, 0, 10, 10));
    Text* text = label->gameObject()->AddComponent<Text>();
    text->SetFont(Font::Default());
    text->SetFontSize(20);
    text->SetText("+100");
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine.Step(0.016f);
    // The width is compared with what the text itself reports, so the test does not depend on the
    // measures of the font.
    EXPECT_FLOAT_EQ(label->rect().width, text->preferredWidth());
    float before = label->rect().width;
    text->SetText("+100000");
    // The longer text is laid out at once, without a frame. The old width has to be read before
    // this, as the rebuild overwrites it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    EXPECT_GT(label->rect().width, before);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(label), label->rect().width);
}

TEST_F(LayoutTest, IgnoredAndInactiveChildrenStayOut) {
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    auto cells = AddChildren(3);
    for (auto* c : cells)
        c->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(50);
    cells[0]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // The position is set before the rebuild, so a group that placed this child after all would
    // overwrite it and fail the check below.
    cells[0]->SetAnchoredPosition({7, 7});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(cells[0]->anchoredPosition(), Vector2(7, 7));
    // The ignored child takes up no place: the second one sits at the top, 300 - 50 = 250, and the
    // third below it at 200. The preferred height likewise counts two children, 2 x 50 = 100.
    EXPECT_EQ(Corner(cells[1]), Vector2(0, 250));
    EXPECT_EQ(Corner(cells[2]), Vector2(0, 200));
    EXPECT_FLOAT_EQ(column->preferredHeight(), 100);
}

}  // namespace
}  // namespace engine
