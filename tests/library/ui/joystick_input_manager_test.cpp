// The floating joystick from scripted touches and mouse presses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "library/ui/common_ui.h"
#include "library/ui/joystick_input_manager.h"

namespace tarnwick {
namespace {

using namespace engine;

// Runs each joystick test twice, once with scripted touches and once with mouse presses, and
// expects the same numbers from both. A test queues pointer events, and each Frame() plays the
// next one into the joystick, which then reports direction, force and their product through the
// three callbacks recorded here. The press sets the centre, and later positions are measured from
// it against the 200 pixel radius.
class JoystickTest : public ::testing::TestWithParam<ScriptedInput::Pointer> {
protected:
    void SetUp() override {
        Screen::SetResolution(1000, 2000);  // 200 thousandths: a 200 pixel radius
        input.SetPointer(GetParam());
        joystick = GameObject::Create("Joystick")->AddComponent<JoystickInputManager>();
        joystick->ChangeDirectionAction = [this](Vector3 d) { directions.push_back(d); };
        joystick->ChangeForceAction = [this](float f) { forces.push_back(f); };
        joystick->ChangeValueAction = [this](Vector3 v) { values.push_back(v); };
    }
    void Frame() { engine.Step(0.016f); }

    Engine engine;
    ScriptedInput input{&engine};
    JoystickInputManager* joystick = nullptr;
    std::vector<Vector3> directions, values;
    std::vector<float> forces;
};

TEST_P(JoystickTest, ForceIsTheDragOverTheRadiusClampedToOne) {
    EXPECT_FLOAT_EQ(joystick->fixedRadius(), 200);
    struct Step {
        Vector2 to;
        float force;
        Vector3 direction;
    };
    // Offsets are taken from the press at (500, 1000). The first is 100 pixels, so 100 / 200 =
    // 0.5. The second is 250 and is clamped to 1. The third is (-120, -160), exactly 200 long,
    // giving force 1 and direction (-0.6, -0.8).
    const Step steps[] = {
        {{600, 1000}, 0.5f, {1, 0, 0}},  // 0.1 of the screen width
        {{500, 1250}, 1, {0, 1, 0}},     // beyond 0.2 of it
        {{380, 840}, 1, {-0.6f, -0.8f, 0}},
        {{500, 1000}, 0, {0, 0, 0}},  // back at the centre: no direction
    };
    input.PointerDown({500, 1000});
    Frame();
    EXPECT_EQ(joystick->touchCenter(), Vector3(500, 1000, 0));
    for (const Step& s : steps) {
        input.PointerMove(s.to);
        Frame();
        EXPECT_FLOAT_EQ(joystick->Force(), s.force) << s.to.x << "," << s.to.y;
        EXPECT_TRUE(Approximately(joystick->Direction(), s.direction)) << s.to.x << "," << s.to.y;
        EXPECT_TRUE(Approximately(values.back(), s.direction * s.force));
    }
}

TEST_P(JoystickTest, ReleaseReportsZerosEveryFrameAndANewPressRecentres) {
    // Three events are queued but five frames run: press, move, release, then two idle frames,
    // which gives the forces 0, 0.5, 0, 0, 0.
    input.PointerDown({500, 1000}).PointerMove({600, 1000}).PointerUp({600, 1000});
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_EQ(forces.size(), 5u);  // every frame, held or not
    EXPECT_THAT(forces, ::testing::Pointwise(::testing::FloatEq(), {0.f, 0.5f, 0.f, 0.f, 0.f}));
    EXPECT_EQ(directions[2], Vector3(0, 0, 0));
    EXPECT_EQ(values.back(), Vector3(0, 0, 0));

    input.PointerDown({100, 100}).PointerMove({100, 160});
    Frame();
    Frame();
    EXPECT_EQ(joystick->touchCenter(), Vector3(100, 100, 0));
    // The drag is 60 pixels from the new centre, and 60 / 200 = 0.3; measured from the old centre
    // it would be clamped to 1.
    EXPECT_FLOAT_EQ(joystick->Force(), 0.3f);
    joystick->ResetTouchCenter();  // the pointer's place becomes the centre
    EXPECT_EQ(joystick->touchCenter(), Vector3(100, 160, 0));
}

TEST_P(JoystickTest, TheGraphicsShowAtThePressAndTheKnobFollows) {
    // The overlay, with the helper rect its position conversions move about.
    GameObject* overlay = GameObject::CreateWith<RectTransform>("CommonUI");
    // Kept inactive while it is put together, so that CommonUI wakes with its reference rect
    // already set.
    overlay->SetActive(false);
    overlay->AddComponent<Canvas>();
    auto* common = overlay->AddComponent<CommonUI>();
    common->canvasPosReference = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>("Reference", overlay->transform())->transform());
    overlay->SetActive(true);
    GameObject* base = GameObject::CreateWith<RectTransform>("Base", overlay->transform());
    GameObject* knob = GameObject::CreateWith<RectTransform>("Knob", base->transform());
    joystick->showUI = true;
    joystick->baseUI = static_cast<RectTransform*>(base->transform());
    joystick->joystickUI = static_cast<RectTransform*>(knob->transform());
    // A frame without a press hides the base, so the check after the press proves that the press
    // shows it.
    Frame();
    EXPECT_FALSE(base->activeSelf());

    input.PointerDown({300, 500}).PointerMove({300, 560}).PointerUp({300, 560});
    Frame();
    EXPECT_TRUE(base->activeSelf());
    // The overlay covers the screen centred on its middle, (500, 1000).
    EXPECT_TRUE(Approximately(joystick->baseUI->anchoredPosition(), Vector2(-200, -500)));
    Frame();
    // The knob is a child of the base, so its position is the offset from the press: force 0.3
    // times the radius is 60 pixels up.
    EXPECT_TRUE(Approximately(joystick->joystickUI->anchoredPosition(), Vector2(0, 0.3f * 200)));
    Frame();
    EXPECT_FALSE(base->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pointers, JoystickTest,
                         ::testing::Values(ScriptedInput::Pointer::Touch,
                                           ScriptedInput::Pointer::Mouse),
                         [](const auto& param) {
                             // Becomes part of the test name, so it must be unique and hold only
                             // letters, digits or underscores.
                             return param.param == ScriptedInput::Pointer::Touch ? "Touch"
                                                                                 : "Mouse";
                         });

}  // namespace
}  // namespace tarnwick
