// Text fields, scroll views, the immediate-mode GUI pass and mesh effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeElement;
using test::MakeImage;
using test::RectOf;

// Drives UI controls through scripted input and fixed frame steps, then checks their state and the
// callbacks they raised. Input is queued first and takes effect only as the engine runs, so each
// check follows enough frames to play the script out. The immediate-mode tests rely on the same
// delay: a press is queued against the controls of the last pass and answered in the next one. The
// mesh tests at the end need no frames, since they rebuild or edit the geometry directly.
constexpr float kDt = 1.f / 60.f;

// Sets up a 300x60 field in the canvas's lower left corner, with a label and a placeholder as
// children, and records what its two events deliver. The engine is a member, so it already exists
// when SetUp makes the first object.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        Image* back = MakeImage("field", canvas->transform(), 0, 0, 300, 60);
        field = back->gameObject()->AddComponent<InputField>();
        label = MakeElement("label", back->transform(), 0, 0, 300, 60)->AddComponent<Text>();
        // The label covers the whole field, so as a raycast target it would be hit in place of the
        // field's own image. The placeholder is switched off for the same reason.
        label->SetRaycastTarget(false);
        placeholder = MakeImage("placeholder", back->transform(), 0, 0, 10, 10);
        placeholder->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
    }
    Engine engine;
    ScriptedInput input;
    InputField* field = nullptr;
    Text* label = nullptr;
    Image* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingAfterATapEditsAndReturnEnds) {
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());
    input.Tap({10, 10})
        .Type("Bob")
        .PressKey(KeyCode::Backspace)
        .Type("x")
        .PressKey(KeyCode::Return);
    // Runs just far enough for the tap to give focus, so the focused state can be seen before
    // Return ends it.
    engine.Run(2, kDt);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(UISystem::Current()->focusedTextFields, 1);
    engine.Run(6, kDt);
    EXPECT_EQ(field->text(), "Box");
    EXPECT_EQ(label->text(), "Box");
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());
    // There is one change for each input step, not for each letter: "Bob" arrives whole, Backspace
    // leaves "Bo", and "x" makes "Box".
    EXPECT_EQ(changes, (std::vector<std::string>{"Bob", "Bo", "Box"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Box"}));
    EXPECT_FALSE(field->isFocused());
    // The shared count has to fall back when the edit ends, not merely the field's own flag.
    EXPECT_EQ(UISystem::Current()->focusedTextFields, 0);
}

TEST_F(InputFieldTest, EscapePutsTheTextBackAndAPressElsewhereEndsTheEdit) {
    field->SetText("Ann");
    input.Tap({10, 10}).Type("ie").PressKey(KeyCode::Escape);
    engine.Run(5, kDt);
    EXPECT_EQ(field->text(), "Ann");
    // Typing made it "Annie", and Escape restores the text from before the edit. The end event
    // still fires, with the restored text.
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
    // The new text goes after the existing one, giving "Ann!". The point (500, 500) lies outside
    // the 300x60 field, so that press ends the edit and keeps the text.
    input.Tap({10, 10}).Type("!").Tap({500, 500});
    engine.Run(6, kDt);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "Ann!");
}

TEST_F(InputFieldTest, LimitsAndContentTypes) {
    // A limit of 0 means no limit, and dropped characters do not count towards one: "12a345" with
    // limit 4 gives "1234". Filters look at what was kept so far: a minus survives only in front,
    // a second decimal point or @ is dropped, and so is a dot after a dot. Name drops the doubled
    // space and capitalises after a space but not after an apostrophe.
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string in, out;
    } cases[] = {
        {InputField::ContentType::Standard, 5, "abcdefgh", "abcde"},
        {InputField::ContentType::Standard, 0, "one\ntwo\tthree", "onetwothree"},
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {InputField::ContentType::Alphanumeric, 0, "a b_c9!", "abc9"},
        {InputField::ContentType::Pin, 4, "12a345", "1234"},
        {InputField::ContentType::Name, 0, "john  o'neil", "John O'neil"},
        {InputField::ContentType::EmailAddress, 0, "a@b@c..d", "a@bc.d"},
    };
    for (const Case& c : cases) {
        // Type and limit are set before the text, so SetText filters by this case's rules.
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.in);
        EXPECT_EQ(field->text(), c.out) << c.in;
    }
    field->SetCharacterLimit(0);
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("secret");
    // Only the label is masked, with one star per character; text() still returns what was
    // entered.
    EXPECT_EQ(label->text(), "******");
    EXPECT_EQ(field->text(), "secret");
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoText) {
    field->SetInteractable(false);
    input.Tap({10, 10}).Type("x");
    engine.Run(4, kDt);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

// A 200-high view over 600 of content leaves 400 units of travel. With anchor and pivot both at
// the top left, anchoredPosition.y runs from 0 at the top to 400 at the end, and
// normalizedPosition.y is 1 - y / 400.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage("view", canvas->transform(), 0, 0, 200, 200);
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // A column three views high, hanging from the view's top edge.
        content = RectOf(MakeElement("content", view->transform(), 0, 0, 200, 600));
        // Anchors and pivot come before the position, because the anchored position is measured
        // between them.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        MakeImage("item", content, 0, 0, 200, 600);
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        // Without inertia the content stops with the pointer, so the tests can expect exact
        // positions.
        scroll->SetInertia(false);
    }
    Engine engine;
    ScriptedInput input;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsEdges) {
    EXPECT_EQ(scroll->normalizedPosition().y, 1);  // at the top
    // Dragging up by 100 moves the content by the full 100, leaving 1 - 100 / 400 = 0.75.
    input.Drag({100, 50}, {100, 150}, 4);
    engine.Run(6, kDt);
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-4f);
    // Dragging further than the content reaches stops at its end.
    input.Drag({100, 10}, {100, 190}, 4).Drag({100, 10}, {100, 190}, 4);
    engine.Run(14, kDt);
    // Two drags of 180 on top of the earlier 100 would reach 460, and the clamp holds it at 400.
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    // Placed too far by code, it is pulled back in the next update.
    content->SetAnchoredPosition({0, -50});
    engine.Run(1, kDt);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    scroll->SetNormalizedPosition({0, 0.5f});
    // Half of the 400 units of travel.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
}

TEST_F(ScrollRectTest, AButtonInsideGivesUpItsClickWhenTheDragBegins) {
    auto* button =
        MakeImage("button", content, 0, 500, 200, 100)->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The content's lower edge is at screen y = 200 - 600 = -400, so a button at 500 inside it
    // covers y from 100 to 200, and the tap lands in its middle.
    input.Tap({100, 150});
    engine.Run(3, kDt);
    EXPECT_EQ(clicks, 1);
    // The content is already at its top and cannot follow a downward drag, so the button stays
    // where it is. The click is therefore lost to the drag itself, not to the button moving away.
    input.Drag({100, 150}, {100, 100}, 3);
    engine.Run(6, kDt);
    EXPECT_EQ(clicks, 1);
    // The selection comes from the earlier press; the pressed state must not linger once the drag
    // has taken over.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_FALSE(button->isPointerDown());
}

// Keeps its state outside the GUI calls: each pass hands in the current value and stores the
// returned one, which is how an edit or toggle gets back to the panel.
class TesterPanel : public GuiBehaviour {
public:
    void OnGUI() override {
        GUI::Box({0, 0, 300, 200}, "Tester");
        if (GUI::Button({0, 0, 100, 50}, "Show Video")) ++videos;
        if (GUI::Button({100, 0, 100, 50}, "Hide Banner")) ++hides;
        name = GUI::TextField({0, 60, 200, 30}, name);
        sound = GUI::Toggle({0, 100, 100, 30}, sound, "Sound");
    }
    int videos = 0, hides = 0;
    std::string name = "player";
    bool sound = true;
};

TEST(GuiTest, APassRecordsItsControlsAndTakesPresses) {
    Engine engine;
    Screen::SetResolution(720, 1280);
    auto* panel = GameObject::Create("gui")->AddComponent<TesterPanel>();
    ImmediateGui* gui = ImmediateGui::Current();
    EXPECT_FALSE(gui->PressButton("Show Video"));  // not drawn yet
    engine.Step(kDt);
    // The box counts as a control too and comes first, which puts "Show Video" at index 1.
    ASSERT_EQ(gui->controls().size(), 5u);
    EXPECT_EQ(gui->controls()[1].text, "Show Video");
    // True because the last pass recorded a button with this text. The panel itself sees the press
    // only in the next Step.
    EXPECT_TRUE(gui->PressButton("Show Video"));
    // The index counts text fields alone: this one is 0, although it is the fourth control.
    gui->SetTextField(0, "tester");
    // A toggle is pressed through its label in the same way as a button, and flips from true to
    // false.
    gui->PressButton("Sound");
    engine.Step(kDt);
    EXPECT_EQ(panel->videos, 1);
    EXPECT_EQ(panel->name, "tester");
    EXPECT_FALSE(panel->sound);
    engine.Step(kDt);
    EXPECT_EQ(panel->videos, 1);  // a press counts once
    // A click with the mouse: GUI rects count from the top left, the mouse from the bottom left.
    ScriptedInput input;
    // Mouse y of 1280 - 25 is 25 from the top in GUI terms, and x = 150 falls within 100 to 200,
    // so this hits "Hide Banner".
    input.Tap({150, 1280 - 25});
    engine.Run(2, kDt);
    EXPECT_EQ(panel->hides, 1);
    panel->SetEnabled(false);
    engine.Step(kDt);
    // The list reflects the latest pass only; with the panel disabled, nothing is recorded.
    EXPECT_TRUE(gui->controls().empty());
    LogCapture log;
    // Outside a pass the call draws nothing, reports no press and warns once.
    EXPECT_FALSE(GUI::Button({0, 0, 1, 1}, "outside"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(MeshEffectTest, ShadowAndOutlineDrawCopiesBehindTheGraphic) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("img", canvas->transform(), 0, 0, 10, 10);
    auto* shadow = img->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({2, -3});
    shadow->SetEffectColor({0, 0, 0, 0.5f});
    // The image's own alpha multiplies into the shadow's, so both halves matter for the colour
    // checked below.
    img->SetColor({1, 1, 1, 0.5f});
    img->Rebuild();
    const UIMesh& m = img->mesh();
    ASSERT_EQ(m.indices.size(), 12u);  // the shadow's two faces, then the image's
    EXPECT_EQ(m.vertices[m.indices[0]].position, Vector3(2, -3, 0));
    // Each 0.5 is stored as 128, and 128 * 128 / 255 = 64.25 is cut to 64.
    EXPECT_EQ(m.vertices[m.indices[0]].color, (Color32{0, 0, 0, 64}));  // 128 * 128 / 255
    EXPECT_EQ(m.vertices[m.indices[6]].position, Vector3(0, 0, 0));
    shadow->SetEnabled(false);
    img->Rebuild();
    EXPECT_EQ(img->mesh().indices.size(), 6u);
    // Removed at once, so that only the outline affects the next count.
    Object::DestroyImmediate(shadow);
    img->gameObject()->AddComponent<Outline>();
    img->Rebuild();
    // Four outline copies and the image itself make 5 quads of 6 indices.
    EXPECT_EQ(img->mesh().indices.size(), 30u);
}

TEST(VertexHelperTest, StreamsQuadsAndEdits) {
    VertexHelper vh;
    UIVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i].position = {static_cast<float>(i), 0, 0};
    vh.AddUIVertexQuad(quad);
    EXPECT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // The stream repeats shared corners, in the order 0, 1, 2, 2, 3, 0, so entry 3 is vertex 2.
    EXPECT_EQ(stream[3].position.x, 2);  // faces (0, 1, 2) and (2, 3, 0)
    UIVertex v;
    vh.PopulateUIVertex(v, 3);
    v.color = {1, 2, 3, 4};
    vh.SetUIVertex(v, 3);
    vh.PopulateUIVertex(v, 9);  // out of range: untouched
    // v still holds the colour set above, because a read past the 4 vertices leaves its target
    // alone.
    EXPECT_EQ(v.color, (Color32{1, 2, 3, 4}));
    vh.AddUIVertexTriangleStream(stream);
    // Stream vertices are appended one for one without being shared again: 4 + 6 = 10, and the
    // last index is 9.
    EXPECT_EQ(vh.currentVertCount(), 10);
    EXPECT_EQ(vh.indices().back(), 9u);
}

}  // namespace
}  // namespace engine
