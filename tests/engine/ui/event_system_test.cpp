// Hit tests and pointer events: what the pointer is over, who gets down, up and click, drags,
// canvas groups and sorting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeImage;

// Tests count time in frames, and Run hands this step of one sixtieth of a second to the engine
// for each of them.
constexpr float kDt = 1.f / 60.f;

// Writes down every pointer event it gets, as "name:event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // One list serves all recorders, so it keeps the order of events across different elements.
    // While it is null, Note drops the event.
    static inline std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        // Only the latest drag is kept. The drag test reads it to check that a delta is the step
        // since the previous move and not the distance from the press.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    Vector2 lastDelta{0, 0};
};

// Each test queues pointer steps on input, runs frames so that the engine consumes them, and then
// looks at events. The queue does nothing until Run is called.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::log = &events; }
    // The log must be cleared here: events is declared after engine and so is destroyed before it,
    // and a recorder notified while the engine shuts down would otherwise write into a dead
    // vector.
    void TearDown() override { Recorder::log = nullptr; }
    void Run(int frames) { engine.Run(frames, kDt); }
    // Matches by substring and keeps the order. Callers pass the kind with its colon, such as
    // ":up", so that an element whose name merely contains the word is not picked up.
    std::vector<std::string> Only(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.find(kind) != std::string::npos) out.push_back(e);
        }
        return out;
    }

    Engine engine;
    ScriptedInput input;
    std::vector<std::string> events;
};

// The point (120, 120) lies in all five images: the icon sits at 10 inside a panel that starts at
// 100, so it covers 110 to 160. "ignored" is the last sibling and covers the whole canvas, so it
// would come before "icon" if its raycast flag were not honoured.
TEST_F(EventSystemTest, RaycastAllListsGraphicsTopmostFirst) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    MakeImage("back", low->transform(), 0, 0, 720, 1280);
    MakeImage("panel", low->transform(), 100, 100, 300, 300);
    Image* child = MakeImage("icon", low->transform()->Find("panel"), 10, 10, 50, 50);
    MakeImage("popup", high->transform(), 0, 0, 200, 200);
    MakeImage("ignored", low->transform(), 0, 0, 720, 1280)->SetRaycastTarget(false);
    EventSystem* es = EventSystem::current();

    std::vector<std::string> names;
    for (const RaycastResult& r : es->RaycastAll({120, 120}))
        names.push_back(r.name());
    // The other canvas sorts higher; within a canvas later and deeper elements are on top.
    EXPECT_EQ(names, (std::vector<std::string>{"popup", "icon", "panel", "back"}));
    names.clear();
    // At (300, 300) the popup, which ends at 200, and the icon, which ends at 160, are both
    // missed. The panel reaches 400 and still counts.
    for (const RaycastResult& r : es->RaycastAll({300, 300}))
        names.push_back(r.name());
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "back"}));
    EXPECT_EQ(child->depth(), 2);  // back, panel, icon

    child->gameObject()->SetActive(false);
    // Deactivating the icon takes it out of the hits at once, with no frame run in between. That
    // leaves popup, panel and back.
    EXPECT_EQ(es->RaycastAll({120, 120}).size(), 3u);
}

TEST_F(EventSystemTest, AClickReachesTheTopmostHandlerOnly) {
    Canvas* canvas = MakeCanvas();
    MakeImage("under", canvas->transform(), 0, 0, 400, 400)->gameObject()->AddComponent<Recorder>();
    MakeImage("over", canvas->transform(), 0, 0, 200, 200)->gameObject()->AddComponent<Recorder>();
    input.Tap({100, 100});
    Run(3);
    EXPECT_EQ(Only(":down"), (std::vector<std::string>{"over:down"}));
    EXPECT_EQ(Only(":up"), (std::vector<std::string>{"over:up"}));
    EXPECT_EQ(Only(":click"), (std::vector<std::string>{"over:click"}));
    // The log is emptied between the two taps so that the last check sees the second one alone.
    // (300, 300) is outside the 200 wide upper image and inside the 400 wide lower one.
    events.clear();
    input.Tap({300, 300});
    Run(3);
    EXPECT_EQ(Only(":click"), (std::vector<std::string>{"under:click"}));
}

TEST_F(EventSystemTest, UpGoesToWhatTookTheDownAndAClickNeedsTheSameElement) {
    Canvas* canvas = MakeCanvas();
    MakeImage("a", canvas->transform(), 0, 0, 100, 100)->gameObject()->AddComponent<Recorder>();
    MakeImage("b", canvas->transform(), 200, 0, 100, 100)->gameObject()->AddComponent<Recorder>();
    // Pressed on a, released over b: a gets its up, nobody a click.
    input.PointerDown({50, 50}).PointerUp({250, 50});
    Run(3);
    EXPECT_EQ(Only(":down"), (std::vector<std::string>{"a:down"}));
    EXPECT_EQ(Only(":up"), (std::vector<std::string>{"a:up"}));
    EXPECT_TRUE(Only(":click").empty());
    events.clear();
    // Pressed on a, moved away and back: still a click on a.
    input.PointerDown({50, 50}).PointerMove({55, 50}).PointerUp({52, 50});
    Run(4);
    EXPECT_EQ(Only(":click"), (std::vector<std::string>{"a:click"}));
}

TEST_F(EventSystemTest, HandlersAreFoundUpTheHierarchy) {
    Canvas* canvas = MakeCanvas();
    Image* button = MakeImage("button", canvas->transform(), 0, 0, 200, 100);
    button->gameObject()->AddComponent<Recorder>();
    // The label has a graphic but no handler. The tap at (20, 20) hits it first, since it covers
    // 10 to 60, and the event climbs to the nearest parent that handles it. The log shows "button"
    // because Note writes the name of the recorder's own object.
    MakeImage("label", button->transform(), 10, 10, 50, 50);  // covers part of the button
    input.Tap({20, 20});
    Run(3);
    EXPECT_EQ(Only(":click"), (std::vector<std::string>{"button:click"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndEndsAtRelease) {
    Canvas* canvas = MakeCanvas();
    Recorder* r = MakeImage("handle", canvas->transform(), 0, 0, 100, 100)
                      ->gameObject()
                      ->AddComponent<Recorder>();
    // Measured from the press at x = 50, the first move is 4 px and starts nothing. The second is
    // 20 px away and gives both begin and the first drag, and the third gives the second drag.
    input.PointerDown({50, 50}).PointerMove({54, 50}).PointerMove({70, 50}).PointerMove({80, 60});
    // Releasing at the place of the last move adds no movement, so no third drag is expected. The
    // up comes before the end of the drag.
    input.PointerUp({80, 60});
    Run(6);
    std::vector<std::string> expected{"handle:down", "handle:begin", "handle:drag",
                                      "handle:drag", "handle:up",    "handle:end"};
    std::vector<std::string> got;
    // Enter and exit are left out because this test is about the order of press, drag and release
    // only.
    for (const auto& e : events) {
        if (e.find("enter") == std::string::npos && e.find("exit") == std::string::npos)
            got.push_back(e);
    }
    // The first 4 px stay under the threshold; the click that follows the release (the element
    // that took the press is the one under the pointer) is not of interest here.
    std::erase(got, "handle:click");
    EXPECT_EQ(got, expected);
    // The last step runs from (70, 50) to (80, 60), hence (10, 10). The whole way from the press
    // would be (30, 10).
    EXPECT_EQ(r->lastDelta, Vector2(10, 10));
}

TEST_F(EventSystemTest, CanvasGroupsBlockRaycastsAndInteraction) {
    Canvas* canvas = MakeCanvas();
    Image* under = MakeImage("under", canvas->transform(), 0, 0, 400, 400);
    auto* lower = under->gameObject()->AddComponent<Button>();
    Image* over = MakeImage("over", canvas->transform(), 0, 0, 200, 200);
    auto* upper = over->gameObject()->AddComponent<Button>();
    int lowerClicks = 0, upperClicks = 0;
    // The counters are locals captured by reference, so no click may be delivered after the test
    // body returns. They are not reset between the phases below: an unchanged value means that the
    // latest tap added no click.
    lower->onClick.Add([&] { ++lowerClicks; });
    upper->onClick.Add([&] { ++upperClicks; });

    input.Tap({100, 100});
    Run(3);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);

    // Not interactable: the upper button still takes the press but does nothing with it.
    auto* group = over->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    input.Tap({100, 100});
    Run(3);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    // The state comes from the group alone. The button's own interactable flag was not touched.
    EXPECT_EQ(upper->currentSelectionState(), Selectable::SelectionState::Disabled);

    // Not blocking raycasts: the press goes through to the button below.
    group->SetBlocksRaycasts(false);
    input.Tap({100, 100});
    Run(3);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 1);

    // A group further up that ignores nothing blocks the whole subtree.
    auto* all = canvas->gameObject()->AddComponent<CanvasGroup>();
    all->SetBlocksRaycasts(false);
    EXPECT_TRUE(EventSystem::current()->RaycastAll({100, 100}).empty());
    // ... unless a group below ignores its parents.
    group->SetIgnoreParentGroups(true);
    group->SetBlocksRaycasts(true);
    // The single hit is "over", whose own group now blocks and no longer listens to the canvas.
    // "under" has no group of its own and still follows the canvas group, so it stays out.
    EXPECT_EQ(EventSystem::current()->RaycastAll({100, 100}).size(), 1u);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("b", canvas->transform(), 0, 0, 100, 100);
    auto* button = img->gameObject()->AddComponent<Button>();
    ColorBlock colors = button->colors();
    // With no fade the tint is reached at once. With a longer one the exact colour checks below
    // could meet a value part of the way through. The block is a local copy, so it has to be
    // handed back with SetColors.
    colors.fadeDuration = 0;
    button->SetColors(colors);
    EXPECT_EQ(img->canvasRendererColor(), colors.normalColor);
    // The wait holds the press for a frame, so the single Run that follows ends with the pointer
    // still down. The next two frames take in the release.
    input.PointerDown({50, 50}).Wait(1).PointerUp({50, 50});
    Run(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(img->canvasRendererColor(), colors.pressedColor);
    Run(2);
    // Released: a pressed button stays selected until something else is pressed.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    // The button is still selected at this point, and the disabled colour has to win over the
    // selected one.
    button->SetInteractable(false);
    Run(1);
    EXPECT_EQ(img->canvasRendererColor(), colors.disabledColor);
}

TEST_F(EventSystemTest, RectMasksClipHitTests) {
    Canvas* canvas = MakeCanvas();
    Image* viewport = MakeImage("viewport", canvas->transform(), 0, 0, 100, 100);
    // The viewport must not be a target itself, or it would be counted at (50, 50) next to its
    // content. The one hit there is the content.
    viewport->SetRaycastTarget(false);
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("content", viewport->transform(), 0, 0, 300, 100);
    EventSystem* es = EventSystem::current();
    EXPECT_EQ(es->RaycastAll({50, 50}).size(), 1u);
    // The content is 300 wide and would be hit at x = 200, but the mask on its parent ends at 100.
    EXPECT_TRUE(es->RaycastAll({200, 50}).empty());  // outside the mask
}

TEST_F(EventSystemTest, IsPointerOverGameObjectLooksAtTheCurrentPointer) {
    Canvas* canvas = MakeCanvas();
    MakeImage("panel", canvas->transform(), 0, 0, 100, 100);
    EventSystem* es = EventSystem::current();
    // The two moves are taken in separate frames: after the first Run the pointer is on the panel
    // at (50, 50), after the second it is at (500, 500) and off it.
    input.MouseMove({50, 50}).MouseMove({500, 500});
    Run(1);
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Run(1);
    EXPECT_FALSE(es->IsPointerOverGameObject());
    EXPECT_FALSE(es->IsPointerOverGameObject(0));  // no finger down
}

TEST_F(EventSystemTest, DestroyingThePressedElementIsHarmless) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("doomed", canvas->transform(), 0, 0, 100, 100);
    img->gameObject()->AddComponent<Recorder>();
    // The wait leaves a gap between press and release in which the element can be destroyed. By
    // the time the up arrives its receiver is gone.
    input.PointerDown({50, 50}).Wait(1).PointerUp({50, 50});
    Run(1);
    Object::Destroy(img->gameObject());
    Run(3);
    // Nothing may be logged for the release. Getting through the three frames without touching the
    // destroyed element is the other half of the test.
    EXPECT_EQ(Only(":up"), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
