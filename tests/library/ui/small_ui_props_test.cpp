// Page dots and the text underline.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "library/ui/list_indicator.h"
#include "library/ui/underline.h"
#include "tests/engine/ui/ui_test_util.h"

namespace tarnwick {
namespace {

using namespace engine;

// Shared setup for the page dot and underline tests. Each test gets its own engine and a canvas
// built in it, and the UI objects are made under that canvas.
class SmallUiPropsTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = test::MakeCanvas(); }
    ListIndicator* MakeIndicator() {
        // The dot prefab is captured by value in the holder's builder, so the holder keeps its own
        // copy and does not refer to this local.
        Prefab dot("Dot", [](GameObject& go) { go.AddComponent<Image>(); });
        Prefab holder("Dots", [dot](GameObject& go) {
            auto* li = go.AddComponent<ListIndicator>();
            li->IndicatorObject = dot;
            li->selectedColor = Color::red();
            li->deselectedColor = Color::gray();
        });
        return Instantiate<ListIndicator>(holder, canvas->transform());
    }
    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(SmallUiPropsTest, ListIndicatorMakesItsDotsOnceAndStopsAtTheEnds) {
    ListIndicator* li = MakeIndicator();
    li->Init(4);
    // The second call with the same count must reuse the dots: four children are expected
    // afterwards, not eight.
    li->Init(4);
    ASSERT_EQ(li->indicatorImages().size(), 4u);
    EXPECT_EQ(li->transform()->childCount(), 4);
    // Dots count from zero, so 3 is the last of four.
    li->Show(3);
    EXPECT_EQ(li->indicatorImages()[3]->color(), Color::red());
    EXPECT_EQ(li->indicatorImages()[0]->color(), Color::gray());
    li->Move(true);  // already on the last dot
    EXPECT_EQ(li->selectedIndex(), 3);
    EXPECT_EQ(li->indicatorImages()[3]->color(), Color::red());
    li->Show(0);
    li->Move(false);
    EXPECT_EQ(li->selectedIndex(), 0);
    li->Move(true);
    EXPECT_EQ(li->selectedIndex(), 1);
    EXPECT_EQ(li->indicatorImages()[1]->color(), Color::red());
    EXPECT_EQ(li->indicatorImages()[0]->color(), Color::gray());
    li->Show(7);  // out of range: nothing changes
    li->Show(-1);
    EXPECT_EQ(li->selectedIndex(), 1);
}

TEST_F(SmallUiPropsTest, ListIndicatorWithoutDotsDoesNothing) {
    // Init is not called here, so Show and Move have to cope with an empty list and leave the
    // index at 0.
    ListIndicator* li = MakeIndicator();
    li->Show(0);
    li->Move(true);
    li->Move(false);
    EXPECT_EQ(li->selectedIndex(), 0);
    EXPECT_TRUE(li->indicatorImages().empty());
}

TEST_F(SmallUiPropsTest, UnderlineSpansTheTextBelowItsBaseline) {
    Text* text =
        test::MakeElement("label", canvas->transform(), 0, 0, 400, 100)->AddComponent<Text>();
    text->SetFont(Font::Default());
    text->SetFontSize(32);
    text->SetText("AB");
    text->Rebuild();
    // Copied before the underline exists, because the later Rebuild replaces the mesh. Two glyphs
    // of four vertices each give 8.
    const std::vector<UIVertex> plain = text->mesh().vertices;
    ASSERT_EQ(plain.size(), 8u);
    auto* u = text->gameObject()->AddComponent<Underline>();
    text->SetVerticesDirty();
    text->Rebuild();
    VertexHelper vh(text->mesh());
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // The stream spells each quad out as two triangles: two glyphs and the underline make 3 * 6 =
    // 18 entries, with the underline's at 12 to 17.
    ASSERT_EQ(stream.size(), 18u);
    const Vector3 bl = plain[3].position, br = plain[6].position;
    const float y = (bl.y + br.y) / 2;
    // The line is 2 units thick, from 1 to 3 below the mean height of the glyph bottoms. Entry 15
    // repeats a corner of the first triangle, so the fourth corner turns up at 16.
    EXPECT_EQ(stream[12].position, Vector3(bl.x, y - 1, 0));
    EXPECT_EQ(stream[13].position, Vector3(br.x, y - 1, 0));
    EXPECT_EQ(stream[14].position, Vector3(br.x, y - 3, 0));
    EXPECT_EQ(stream[16].position, Vector3(bl.x, y - 3, 0));
    EXPECT_EQ(stream[12].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(stream[12].uv0, u->GetUnderlineCharUV());
    // Rules out a match in which both UVs are merely zero.
    EXPECT_NE(stream[12].uv0, Vector2(0, 0));

    text->SetText("");  // an empty text gets no underline
    text->Rebuild();
    EXPECT_TRUE(text->mesh().vertices.empty());
}

TEST_F(SmallUiPropsTest, UnderlineWithoutAFontRemovesItself) {
    GameObject* go = test::MakeElement("label", canvas->transform(), 0, 0, 100, 20);
    go->AddComponent<Text>();
    // Capturing starts before the component is added, so the warning is caught whether it comes on
    // adding or during the step.
    LogCapture log;
    go->AddComponent<Underline>();
    engine.Step(0.016f);
    EXPECT_EQ(go->GetComponent<Underline>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Text.font is null"));
}

}  // namespace
}  // namespace tarnwick
