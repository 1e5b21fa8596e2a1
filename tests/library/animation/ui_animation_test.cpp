// UI animations: end states, reversal, delays, fades, spins, the number count, the button press
// and the reverser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "library/animation/ui_animation_reverser.h"
#include "library/animation/ui_blink_animation.h"
#include "library/animation/ui_fade_animation.h"
#include "library/animation/ui_move_animation.h"
#include "library/animation/ui_rotate_animation.h"
#include "library/animation/ui_scale_animation.h"

namespace tarnwick {
namespace {

using namespace engine;

// A sixteenth of a second: frame times add up exactly.
constexpr float kFrame = 0.0625f;

class UIAnimationTest : public ::testing::Test {
protected:
    // The element is configured before it wakes, as a screen template would be.
    template <class T, class F>
    T* Make(F configure, Vector2 at = {0, 0}) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Element");
        // Waking comes only with SetActive(true) below, so the initial state the component records
        // includes what configure has changed, and an animateOnEnable set there would start it at
        // once.
        go->SetActive(false);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchoredPosition(at);
        T* a = go->AddComponent<T>();
        configure(*rt, *a);
        go->SetActive(true);
        return a;
    }
    // The cast is unchecked and holds because Make gives each element a RectTransform.
    static RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }
    void Frames(int n) { engine.Run(n, kFrame); }

    Engine engine;
    int ended = 0;
    Action countEnd = [this] { ++ended; };
};

TEST_F(UIAnimationTest, StartOnAnInactiveElementDoesNothingAndNeverEnds) {
    auto* move = Make<UIMoveAnimation>([](RectTransform&, UIMoveAnimation& m) {
        m.deltaPos = {100, 0};
        m.animTime = 0.25f;
    });
    // The start comes while the element is hidden and is dropped, not put off: showing it again
    // and running 0.625 s moves nothing.
    move->gameObject()->SetActive(false);
    move->StartAnimation(false, false, countEnd);
    move->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_FALSE(move->animating);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(move->runningRoutineCount(), 0);
    EXPECT_EQ(Rect(move)->anchoredPosition(), Vector2(0, 0));
}

TEST_F(UIAnimationTest, MoveTowardsTheInitialPositionAndBack) {
    struct Case {
        bool reverse;
        Vector2 first, last;
    };
    // Forward, the move starts at place minus delta, 20 + 300 = 320, and ends at the place;
    // reversed, the two ends swap.
    for (const Case& c : {Case{false, {10, 320}, {10, 20}}, Case{true, {10, 20}, {10, 320}}}) {
        auto* move = Make<UIMoveAnimation>(
            [](RectTransform&, UIMoveAnimation& m) {
                m.moveToInitPos = true;
                m.deltaPos = {0, -300};
                m.animTime = 0.25f;
            },
            {10, 20});
        ended = 0;
        move->StartAnimation(c.reverse, false, countEnd);
        // The start position must be set when the call returns, before any frame, or the element
        // would show for a frame at its old place.
        EXPECT_EQ(Rect(move)->anchoredPosition(), c.first) << c.reverse;
        EXPECT_TRUE(move->animating);
        Frames(2);  // halfway, on a straight line
        EXPECT_TRUE(Approximately(Rect(move)->anchoredPosition(), (c.first + c.last) * 0.5f));
        Frames(3);
        EXPECT_EQ(Rect(move)->anchoredPosition(), c.last) << c.reverse;
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(move->animating);
        EXPECT_EQ(move->CheckInitState(), !c.reverse);
        Object::DestroyImmediate(move->gameObject());
    }
}

TEST_F(UIAnimationTest, HideUntilDelayHidesOnlyAForwardMove) {
    for (bool reverse : {false, true}) {
        auto* move = Make<UIMoveAnimation>([](RectTransform& rt, UIMoveAnimation& m) {
            rt.SetLocalScale({2, 2, 2});
            m.deltaPos = {100, 0};
            m.delayTime = 0.5f;
            m.animTime = 0.25f;
            m.hideUntilDelay = true;
        });
        move->StartAnimation(reverse);
        const Vector3 waiting = reverse ? Vector3(2, 2, 2) : Vector3(0, 0, 0);
        const float start = reverse ? 100.f : 0.f;
        // The 0.5 s delay is eight frames, so seven frames must change nothing. ASSERT ends the
        // test at the first bad frame.
        for (int i = 0; i < 7; ++i) {
            Frames(1);
            ASSERT_EQ(Rect(move)->localScale(), waiting) << reverse << " frame " << i;
            ASSERT_EQ(Rect(move)->anchoredPosition().x, start);
        }
        Frames(1);  // the delay is over: the move begins at full size
        EXPECT_EQ(Rect(move)->localScale(), Vector3(2, 2, 2));
        EXPECT_EQ(Rect(move)->anchoredPosition().x, start);
        Frames(4);
        EXPECT_EQ(Rect(move)->anchoredPosition().x, reverse ? 0.f : 100.f);
        Object::DestroyImmediate(move->gameObject());
    }
}

TEST_F(UIAnimationTest, MoveCurvesOvershootAndTheAdditionalCurveDrivesOneAxis) {
    auto* move = Make<UIMoveAnimation>([](RectTransform&, UIMoveAnimation& m) {
        m.deltaPos = {100, 100};
        m.animTime = 0.25f;
        // The middle key lifts the curve to 1.5 at half time, so the place is then 100 * 1.5 =
        // 150.
        m.animCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    });
    move->StartAnimation();
    Frames(2);
    EXPECT_FLOAT_EQ(Rect(move)->anchoredPosition().x, 150);  // past the end, not clamped

    // A new start goes from the initial place, not from the 100 reached before. The flag true puts
    // x on the added curve, which is constantly 0.
    move->StartAnimationWithAdditionalCurve(true, AnimationCurve::Constant(0, 1, 0), countEnd);
    Frames(2);
    EXPECT_FLOAT_EQ(Rect(move)->anchoredPosition().x, 0);    // x follows the added curve
    EXPECT_FLOAT_EQ(Rect(move)->anchoredPosition().y, 150);  // y the move's own
    Frames(3);
    // The end position is set whatever the curves say, so x jumps from 0 to 100 in the last step.
    EXPECT_EQ(Rect(move)->anchoredPosition(), Vector2(100, 100));
    EXPECT_EQ(ended, 1);
}

TEST_F(UIAnimationTest, ReverseScalePlaysItsCurveBackwards) {
    // u squared: an ease-in.
    const AnimationCurve easeIn({{0, 0, 0, 0}, {1, 1, 2, 2}});
    struct Case {
        bool reverse;
        float quarter;  // scale a quarter of the way through
    };
    // Forward, 0.25 squared is 0.0625. Reversed, the curve is read at 0.75: 0.5625, so the scale
    // is 1.5625 = 2 - 0.4375, where the plain curve would give 1.9375.
    for (const Case& c : {Case{false, 1 + 0.0625f}, Case{true, 2 - 0.4375f}}) {
        auto* scale = Make<UIScaleAnimation>([&](RectTransform&, UIScaleAnimation& s) {
            s.deltaScale = {1, 1, 1};
            s.animTime = 0.25f;
            s.animCurve = easeIn;
        });
        scale->StartAnimation(c.reverse, false, countEnd);
        Frames(1);
        EXPECT_NEAR(Rect(scale)->localScale().x, c.quarter, 1e-4f) << c.reverse;
        Frames(4);
        EXPECT_EQ(Rect(scale)->localScale(), c.reverse ? Vector3(1, 1, 1) : Vector3(2, 2, 2));
        Object::DestroyImmediate(scale->gameObject());
    }
    EXPECT_EQ(ended, 2);
}

TEST_F(UIAnimationTest, ScaleSettingsCopyThroughTheirRecord) {
    auto* a = Make<UIScaleAnimation>([](RectTransform&, UIScaleAnimation& s) {
        s.useRealTime = false;
        s.delayTime = 0.3f;
        s.animTime = 0.7f;
        s.scaleToInitScale = true;
        s.deltaScale = {1, 2, 3};
        // A constant curve returns 0.5 at any time, so one sample is enough to recognise it in the
        // copy.
        s.animCurve = AnimationCurve::Constant(0, 1, 0.5f);
    });
    auto* b = Make<UIScaleAnimation>([](RectTransform&, UIScaleAnimation&) {});
    b->SetInfo(a->GetInfo());
    EXPECT_FALSE(b->useRealTime);
    EXPECT_EQ(b->delayTime, 0.3f);
    EXPECT_EQ(b->animTime, 0.7f);
    EXPECT_TRUE(b->scaleToInitScale);
    EXPECT_EQ(b->deltaScale, Vector3(1, 2, 3));
    // Stops the test here if no curve was copied, since the next line dereferences it.
    ASSERT_TRUE(b->animCurve);
    EXPECT_EQ(b->animCurve->Evaluate(0.2f), 0.5f);
}

TEST_F(UIAnimationTest, FadeLegsAndEndAction) {
    struct Case {
        int repeatNum;
        bool ends;
    };
    // With repeatNum 1 the fade is a single leg and ends; with 0 it runs back and forth without
    // end and does not call the action.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        auto* fade = Make<UIFadeAnimation>([&](RectTransform&, UIFadeAnimation& f) {
            f.animTime = 0.25f;
            f.repeatNum = c.repeatNum;
        });
        ended = 0;
        fade->StartAnimation(false, false, countEnd);
        EXPECT_EQ(fade->canvasGroup->alpha(), 1);
        Frames(2);
        EXPECT_EQ(fade->canvasGroup->alpha(), 0.5f);
        Frames(3);  // the leg towards 0 is complete
        EXPECT_EQ(fade->canvasGroup->alpha(), 0);
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        // Seven frames are 0.4375 s, which is 0.1875 s into the second leg: 0.1875 / 0.25 = 0.75.
        // Dropping the overshoot would give 0.5.
        Frames(2);  // with no end, back towards 1; the overshoot carried over
        EXPECT_EQ(fade->canvasGroup->alpha(), c.ends ? 0.f : 0.75f) << c.repeatNum;
        Frames(40);
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        EXPECT_TRUE(fade->animating);  // a fade never clears it
        // Because the flag stays set, the routine count is what tells a finished fade from a
        // running one.
        EXPECT_EQ(fade->runningRoutineCount(), c.ends ? 0 : 1);
        Object::DestroyImmediate(fade->gameObject());
    }
}

TEST_F(UIAnimationTest, FadeOfLengthZeroJumpsToItsEndAlpha) {
    // With no length there are no legs to repeat: even repeatNum 0 finishes its routine, yet it
    // still withholds the end action.
    for (int repeatNum : {1, 0}) {
        auto* fade = Make<UIFadeAnimation>([&](RectTransform&, UIFadeAnimation& f) {
            f.fadeOutValue = 0.8f;
            f.startFromTransparent = true;
            f.delayTime = 0.125f;
            f.repeatNum = repeatNum;
        });
        ended = 0;
        fade->StartAnimation(false, false, countEnd);
        EXPECT_EQ(fade->canvasGroup->alpha(), 0);  // the start shows during the delay
        Frames(2);                                 // the delay ends in this frame
        EXPECT_EQ(fade->canvasGroup->alpha(), 0.8f) << repeatNum;
        Frames(5);  // and it stays there
        EXPECT_EQ(fade->canvasGroup->alpha(), 0.8f) << repeatNum;
        EXPECT_EQ(fade->runningRoutineCount(), 0);
        EXPECT_EQ(ended, repeatNum == 0 ? 0 : 1);
        Object::DestroyImmediate(fade->gameObject());
    }
}

TEST_F(UIAnimationTest, RotateEndsAtSpeedTimesLengthOrSpinsForEver) {
    auto* spin = Make<UIRotateAnimation>([](RectTransform& rt, UIRotateAnimation& r) {
        rt.SetLocalEulerAngles({0, 0, 30});
        r.rotateSpeed = 90;
        r.animTime = 2;
    });
    spin->StartAnimation(false, false, countEnd);
    // 31 frames are 1.9375 s, just short of the 2 s; the 33rd is past them.
    Frames(31);
    EXPECT_EQ(ended, 0);
    Frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Rect(spin)->localEulerAngles().z, 180);  // from zero, not from 30
    EXPECT_FALSE(spin->animating);

    // A length of 0 makes the spin endless; the start below passes no action, so the count stays
    // at 1.
    spin->animTime = 0;
    spin->useRealTime = false;
    Time::SetTimeScale(0);  // the spin itself follows real time
    spin->StartAnimation();
    // The call itself takes the first step, one frame's worth: 30 + 5.625 = 35.625.
    EXPECT_EQ(Rect(spin)->localEulerAngles().z, 30 + 90 * kFrame);  // from the initial angle
    Frames(400);
    EXPECT_TRUE(spin->animating);
    EXPECT_EQ(spin->runningRoutineCount(), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_NE(Rect(spin)->localEulerAngles().z, 30);
}

TEST_F(UIAnimationTest, BlinkSwitchesEveryIntervalForEver) {
    auto* blink = Make<UIBlinkAnimation>(
        [](RectTransform&, UIBlinkAnimation& b) { b.intervalTime = 0.125f; });
    blink->StartAnimation();
    // The first sample is taken before any frame, as the start itself switches to 0. Each interval
    // of 0.125 s is two frames, hence the pairs of equal values.
    std::vector<float> seen{blink->canvasGroup->alpha()};
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        seen.push_back(blink->canvasGroup->alpha());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0, 1, 1, 0, 0, 1}));
}

TEST_F(UIAnimationTest, DeactivatingStopsWhereItStandsAndOnEnableRestartsForward) {
    auto* move = Make<UIMoveAnimation>([](RectTransform&, UIMoveAnimation& m) {
        m.deltaPos = {100, 0};
        m.animTime = 0.25f;
    });
    move->StartAnimation(false, false, countEnd);
    Frames(2);
    move->gameObject()->SetActive(false);
    // The routine dies with the hiding: the element stays halfway at 50, the flag stays set and
    // the end action is lost.
    Frames(10);
    EXPECT_EQ(Rect(move)->anchoredPosition().x, 50);
    EXPECT_TRUE(move->animating);
    EXPECT_EQ(ended, 0);
    move->animateOnEnable = true;
    move->gameObject()->SetActive(true);
    // Unlike a resume, the restart puts the element back at its initial place, not at the 50 where
    // it stood.
    EXPECT_EQ(Rect(move)->anchoredPosition().x, 0);
    Frames(5);
    EXPECT_EQ(Rect(move)->anchoredPosition().x, 100);
    EXPECT_EQ(ended, 0);  // the restart has no end action
}

TEST_F(UIAnimationTest, AnEndActionThatStartsAgainKeepsTheAnimationRunning) {
    auto* move = Make<UIMoveAnimation>([](RectTransform&, UIMoveAnimation& m) {
        m.deltaPos = {100, 0};
        m.animTime = 0.125f;
    });
    bool back = false;
    // The action starts the reversed run from inside the first run's end. The flag must therefore
    // be cleared before the action is called; clearing it afterwards would mark the new run as
    // stopped.
    move->StartAnimation(false, false, [&] {
        back = true;
        move->StartAnimation(true);
    });
    Frames(3);
    EXPECT_TRUE(back);
    EXPECT_TRUE(move->animating);
    Frames(3);
    EXPECT_EQ(Rect(move)->anchoredPosition().x, 0);
    EXPECT_FALSE(move->animating);
}

TEST_F(UIAnimationTest, ReverserPlaysBackwardsAndStopRestartsForward) {
    auto setUp = [](RectTransform&, UIMoveAnimation& m) {
        m.deltaPos = {100, 0};
        m.animTime = 0.25f;
    };
    auto* onEnable = Make<UIMoveAnimation>(setUp);
    auto* plain = Make<UIMoveAnimation>(setUp);
    // Set only after Make has shown the element, so it does not start by itself; it comes into
    // play when the reverser stops.
    onEnable->animateOnEnable = true;
    auto* reverser = GameObject::Create("Reverser")->AddComponent<UIAnimationReverser>();
    // The empty entry checks that the reverser skips gaps in its list on both start and stop.
    reverser->animations = {onEnable, plain, nullptr};

    reverser->StartAnimation();
    EXPECT_EQ(Rect(onEnable)->anchoredPosition().x, 100);
    Frames(2);
    EXPECT_EQ(Rect(plain)->anchoredPosition().x, 50);
    // Stopping treats the two differently: the element with animateOnEnable runs forward from 0,
    // the other just stays where it was, at 50.
    reverser->StopAnimation();
    EXPECT_EQ(Rect(onEnable)->anchoredPosition().x, 0);  // forward again from its start
    EXPECT_EQ(plain->runningRoutineCount(), 0);
    Frames(5);
    EXPECT_EQ(Rect(onEnable)->anchoredPosition().x, 100);
    EXPECT_EQ(Rect(plain)->anchoredPosition().x, 50);
}

}  // namespace
}  // namespace tarnwick
