// The pressed look of a button: driven by taps through the event system, with its sound and
// vibration.
#include <gtest/gtest.h>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "library/animation/ui_button_animation.h"
#include "library/sound/sound_manager_builder.h"
#include "platform/device/device_services.h"

namespace tarnwick {
namespace {

using namespace engine;

// A plain quad that pointer hit tests see.
class Panel : public Graphic {};

// A thirty-second of a second: the 0.1 s press spans a little over three frames.
constexpr float kFrame = 0.03125f;

class UIButtonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSoundManager(*GameObject::Create("Library"));
        engine.Step(kFrame);  // the sound manager loads on its first frame

        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::CreateWith<RectTransform>("Button", canvas->transform());
        go->SetActive(false);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta({200, 100});
        rt->SetLocalScale({2, 2, 2});
        graphic = go->AddComponent<Panel>();
        button = go->AddComponent<Button>();
        button->SetTargetGraphic(graphic);
        GameObject* label = GameObject::CreateWith<RectTransform>("Label", rt);
        shadow = label->AddComponent<Shadow>();
        shadow->SetEffectDistance({4, -4});
        anim = go->AddComponent<UIButtonAnimation>();
        go->SetActive(true);
        engine.Step(kFrame);
    }
    Vector3 Scale() const { return anim->transform()->localScale(); }
    const std::vector<int>& Vibrations() { return platform::Device::services().vibrations; }
    int Sounds() const { return static_cast<int>(backend.sounds().size()); }

    Engine engine;
    HeadlessBackend& backend = HeadlessBackend::Install(engine);
    ScriptedInput input{&engine};
    Panel* graphic = nullptr;
    Button* button = nullptr;
    Shadow* shadow = nullptr;
    UIButtonAnimation* anim = nullptr;
    const Vector2 center{360, 640};  // of the default screen
};

TEST_F(UIButtonAnimationTest, PressShrinksBySubtractionAndAQuickReleaseSnapsBack) {
    EXPECT_EQ(anim->clickedScale(), Vector3(1.95f, 1.95f, 1.95f));
    input.PointerDown(center);
    engine.Step(kFrame);
    EXPECT_EQ(Vibrations(), std::vector<int>{30});
    EXPECT_EQ(Sounds(), 1);
    engine.Run(3, kFrame);  // 0.09375 s pressed
    EXPECT_FLOAT_EQ(Scale().x, 2 - 0.05f * 0.9375f);
    EXPECT_FLOAT_EQ(shadow->effectDistance().x, 4 * (1 - 0.9375f));
    engine.Run(3, kFrame);  // the press has run out without a final step
    EXPECT_FLOAT_EQ(Scale().x, 2 - 0.05f * 0.9375f);
    EXPECT_EQ(anim->runningRoutineCount(), 0);

    input.PointerUp(center);
    engine.Step(kFrame);
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
    EXPECT_EQ(shadow->effectDistance(), Vector2(4, -4));
    EXPECT_EQ(Vibrations().size(), 1u);  // the reaction played on the way down only

    input.Tap(center);  // a quick tap: down and up in consecutive frames
    engine.Run(2, kFrame);
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
    EXPECT_EQ(Vibrations().size(), 2u);
}

TEST_F(UIButtonAnimationTest, TheReactionCanWaitForTheReleaseOrBeSilent) {
    anim->playReactionOnDown = false;
    anim->playSound = false;
    input.PointerDown(center);
    engine.Step(kFrame);
    EXPECT_TRUE(Vibrations().empty());
    input.PointerUp(center);
    engine.Step(kFrame);
    EXPECT_EQ(Vibrations(), std::vector<int>{30});
    EXPECT_EQ(Sounds(), 0);
}

TEST_F(UIButtonAnimationTest, ReactsWhileEnabledWhateverTheButtonsState) {
    button->SetInteractable(false);
    input.Tap(center, 2);
    engine.Run(2, kFrame);
    EXPECT_LT(Scale().x, 2);
    EXPECT_EQ(Vibrations().size(), 1u);
    engine.Step(kFrame);

    anim->SetEnabled(false);
    input.PointerDown(center);
    engine.Run(3, kFrame);
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
    EXPECT_EQ(Vibrations().size(), 1u);
}

TEST_F(UIButtonAnimationTest, StayClickedHoldsThePressedLookUntilReleased) {
    anim->StayClicked();
    engine.Run(2, kFrame);
    EXPECT_EQ(graphic->color(), button->colors().pressedColor);
    EXPECT_EQ(Scale(), anim->clickedScale());
    graphic->SetColor(Color::red());
    engine.Step(kFrame);  // painted again every frame
    EXPECT_EQ(graphic->color(), button->colors().pressedColor);
    anim->ReleaseClicked();
    engine.Run(2, kFrame);
    EXPECT_EQ(graphic->color(), button->colors().normalColor);
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace tarnwick
