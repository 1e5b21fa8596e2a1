// Transform animations: move, spin and turn, scale, and the static glides.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "library/animation/simple_move_animation.h"
#include "library/animation/simple_rotate_animation.h"
#include "library/animation/simple_scale_animation.h"

namespace tarnwick {
namespace {

using namespace engine;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class SimpleAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { Time::SetFixedDeltaTime(1.f); }
    template <class T>
    T* Make(const char* name = "prop") {
        // The object is already active when the component joins it, so a component that records
        // its creation state does so here, before the test sets any field.
        return GameObject::Create(name)->AddComponent<T>();
    }
    void Frames(int n, float dt = 0.1f) { engine.Run(n, dt); }
    Engine engine;
    int ended = 0;
    // Every action made here adds to the same counter, so tests compare running totals across
    // several starts. The action holds the fixture's address and must not outlive it.
    Action CountEnd() {
        return [this] { ++ended; };
    }
};

// The move runs from place minus delta to place: 10 - 5 = 5, then up to 10. The place counts as it
// stands at the start, since the test sets it after the component exists.
TEST_F(SimpleAnimationTest, AMoveToTheInitialPlaceStartsDeltaBeforeIt) {
    auto* move = Make<SimpleMoveAnimation>();
    Transform* t = move->transform();
    t->SetLocalPosition({0, 0, 10});
    move->MoveToInitPos = true;
    move->DeltaPos = {0, 0, 5};
    move->AnimTime = 1.f;

    move->StartAnimation(false, CountEnd());
    EXPECT_TRUE(move->Animating());
    EXPECT_NEAR(t->localPosition().z, 5.f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(t->localPosition().z, 7.5f, 1e-4f);
    // Ten frames fill the second; the eleventh leaves room for rounding, so the exact end value
    // and the end action have surely come.
    Frames(6);
    EXPECT_FLOAT_EQ(t->localPosition().z, 10.f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(move->Animating());

    move->StartAnimation(true, CountEnd());  // reversed: from 10 back to 5
    EXPECT_NEAR(t->localPosition().z, 10.f, 1e-5f);
    ExpectNear(move->curDeltaPos, {0, 0, -5});
    Frames(5);
    EXPECT_NEAR(t->localPosition().z, 7.5f, 1e-4f);
    Frames(6);
    EXPECT_FLOAT_EQ(t->localPosition().z, 5.f);
    EXPECT_EQ(ended, 2);
}

// Hiding works through the scale: it is zero while the delay runs, and the former value must come
// back, here 2 rather than a plain 1.
TEST_F(SimpleAnimationTest, AHiddenDelayShowsTheFormerScaleWhenTheMoveBegins) {
    auto* move = Make<SimpleMoveAnimation>();
    Transform* t = move->transform();
    t->SetLocalScale({2, 2, 2});
    move->DeltaPos = {1, 0, 0};
    move->AnimTime = 0.5f;
    move->DelayTime = 0.3f;
    move->HideUntilDelay = true;
    move->StartAnimation();
    EXPECT_EQ(t->localScale(), Vector3(0, 0, 0));
    Frames(2);
    EXPECT_EQ(t->localScale(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.f);
    Frames(1);  // the delay is over: the move begins at the former scale
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    Frames(6);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.f);

    // Reversed, the delay does not hide the object.
    move->StartAnimation(true);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(SimpleAnimationTest, AMoveInRealTimeRunsWhileTheGameIsPaused) {
    auto* move = Make<SimpleMoveAnimation>();
    move->DeltaPos = {0, 4, 0};
    move->AnimTime = 1.f;
    move->UseRealTime = true;
    // At time scale 0 game time stands still, so only an animation that reads real time can
    // advance: 4 * 0.5 = 2 after five frames.
    Time::SetTimeScale(0.f);
    move->StartAnimation();
    Frames(5);
    EXPECT_NEAR(move->transform()->localPosition().y, 2.f, 1e-4f);

    auto* game = Make<SimpleMoveAnimation>("game");
    game->DeltaPos = {0, 4, 0};
    game->AnimTime = 1.f;
    game->StartAnimation();
    Frames(5);
    EXPECT_FLOAT_EQ(game->transform()->localPosition().y, 0.f);
    Time::SetTimeScale(1.f);
}

TEST_F(SimpleAnimationTest, ASpinWithoutTimeNeverEndsAndAtimedOneStopsWhereItIs) {
    auto* forever = Make<SimpleRotateAnimation>("forever");
    forever->RotateSpeeds = {0, 90, 0};
    Frames(1);  // a frame has passed, so the first step turns by a frame's worth
    forever->StartAnimation(false, CountEnd());
    Frames(100);
    EXPECT_TRUE(forever->Animating());
    EXPECT_TRUE(forever->animateRoutine().running());
    EXPECT_EQ(ended, 0);

    auto* timed = Make<SimpleRotateAnimation>("timed");
    timed->transform()->SetLocalEulerAngles({0, 10, 0});
    // Init takes the angles to start from, then the speeds in degrees a second.
    timed->Init({0, 10, 0}, {0, 0, 30});
    timed->AnimTime = 2.f;
    timed->StartAnimation(false, CountEnd());
    // This is 1.9 s of the 2 s, so the spin must still run; three more frames make 2.2 s and carry
    // it past the end.
    Frames(19);
    EXPECT_TRUE(timed->Animating());
    Frames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timed->Animating());
    // About 2 s of 30 degrees a second from the creation angles; no end value is forced.
    const Vector3 stopped = timed->transform()->localEulerAngles();
    EXPECT_NEAR(stopped.y, 10.f, 1e-3f);
    // 2 s * 30 = 60 degrees. One frame turns 3 degrees, so the bounds allow one frame more or
    // less.
    EXPECT_GE(stopped.z, 57.f);
    EXPECT_LE(stopped.z, 63.f);
    Frames(5);
    ExpectNear(timed->transform()->localEulerAngles(), stopped);
}

// The turn blends the plain angle numbers, so 350 to 90 goes down by 260 degrees instead of up by
// 100.
TEST_F(SimpleAnimationTest, TurningToAnglesBlendsFromTheCreationAngles) {
    GameObject* go = GameObject::Create("sign");
    go->transform()->SetLocalEulerAngles({0, 350, 0});
    auto* turn = go->AddComponent<SimpleRotateAnimation>();
    ExpectNear(turn->initAngles, {0, 350, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 0});  // the turn ignores the current angles
    turn->AnimTime = 1.f;
    turn->StartAnimation(Vector3(0, 90, 0), CountEnd());
    float last = go->transform()->localEulerAngles().y;
    EXPECT_NEAR(last, 350.f, 1e-3f);
    bool passed180 = false;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        float y = go->transform()->localEulerAngles().y;
        // The short way would step from 350 to about 0 and then climb, so the falling check fails
        // on it.
        EXPECT_LT(y, last);  // down through 180, not the short way over 0
        passed180 = passed180 || (last > 180.f && y <= 180.f);
        last = y;
    }
    EXPECT_TRUE(passed180);
    Frames(1);
    ExpectNear(go->transform()->localEulerAngles(), {0, 90, 0});
    EXPECT_EQ(ended, 1);
}

TEST_F(SimpleAnimationTest, AReversedScalePlaysItsCurveBackwards) {
    auto* scale = Make<SimpleScaleAnimation>();
    scale->DeltaScale = {1, 1, 1};
    scale->AnimTime = 1.f;
    // The tangents 0 and 2 are the slopes of u squared at its two ends, which makes the cubic
    // between the keys exactly that curve.
    scale->AnimCurve = AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}});  // u squared
    scale->StartAnimation();
    Frames(2);
    EXPECT_NEAR(scale->transform()->localScale().x, 1.04f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 2.f);

    // Reversed from where it stands: 3 back to 2, along the mirrored path.
    scale->StartAnimation(true);
    Frames(2);
    // Mirrored, u = 0.2 reads the curve at 0.8: 0.64, so 2 + 0.64. The forward shape would give 3
    // - 0.04 = 2.96.
    EXPECT_NEAR(scale->transform()->localScale().x, 2.64f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 2.f);
}

TEST_F(SimpleAnimationTest, AScaleDelayStartsAtTheFromScale) {
    auto* scale = Make<SimpleScaleAnimation>();
    scale->ScaleToInitScale = true;
    scale->DeltaScale = {1, 1, 1};
    scale->AnimTime = 0.5f;
    scale->DelayTime = 0.2f;
    scale->HideUntilDelay = true;
    scale->StartAnimation();
    EXPECT_EQ(scale->transform()->localScale(), Vector3(0, 0, 0));
    // With ScaleToInitScale the run goes from 1 - 1 = 0 to 1, so the end of the delay must not
    // flash the former scale of 1.
    Frames(2);
    ExpectNear(scale->transform()->localScale(), {0, 0, 0});  // grows from 0 into 1
    Frames(6);
    EXPECT_EQ(scale->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(SimpleAnimationTest, HiddenObjectsDoNotStartAndHidingStopsWhereItStands) {
    auto* move = Make<SimpleMoveAnimation>();
    move->DeltaPos = {10, 0, 0};
    move->AnimTime = 1.f;
    move->gameObject()->SetActive(false);
    // A start on a hidden object is dropped: no flag, no routine, and no end action later.
    move->StartAnimation(false, CountEnd());
    EXPECT_FALSE(move->Animating());
    EXPECT_FALSE(move->animateRoutine());

    move->gameObject()->SetActive(true);
    move->StartAnimation(false, CountEnd());
    Frames(3);
    move->gameObject()->SetActive(false);
    Frames(20);
    EXPECT_NEAR(move->transform()->localPosition().x, 3.f, 1e-4f);
    // Hiding ends the routine before it can finish, so the flag stays set and the end action does
    // not come. Code that waits for either must allow for that.
    EXPECT_TRUE(move->Animating());
    EXPECT_EQ(ended, 0);
}

TEST_F(SimpleAnimationTest, AnimateOnEnableStartsWheneverTheObjectIsShown) {
    GameObject* go = GameObject::Create("banner");
    // Hidden before the component joins, so that AnimateOnEnable is already set when the object is
    // first shown.
    go->SetActive(false);
    auto* move = go->AddComponent<SimpleMoveAnimation>();
    move->AnimateOnEnable = true;
    move->DeltaPos = {0, 1, 0};
    move->AnimTime = 0.2f;
    go->SetActive(true);
    EXPECT_TRUE(move->Animating());
    Frames(3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.f);
    go->SetActive(false);
    go->SetActive(true);  // again from where it stands
    Frames(3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2.f);
}

TEST_F(SimpleAnimationTest, StartMoveWithoutTimeArrivesAtOnce) {
    auto* host = Make<SimpleMoveAnimation>("host");
    Transform* t = GameObject::Create("coin")->transform();
    Coroutine handle;
    // Time 0 sets the place and calls the end action inside the call; no frame runs before the
    // checks.
    SimpleMoveAnimation::StartMove(host, t, handle, {1, 2, 3}, 0.f, std::nullopt, CountEnd());
    ExpectNear(t->localPosition(), {1, 2, 3});
    EXPECT_EQ(ended, 1);
}

TEST_F(SimpleAnimationTest, ASecondStartMoveReplacesTheFirstFromWhereItGot) {
    auto* host = Make<SimpleMoveAnimation>("host");
    Transform* t = GameObject::Create("coin")->transform();
    Coroutine handle;
    int firstEnded = 0;
    SimpleMoveAnimation::StartMove(host, t, handle, {10, 0, 0}, 1.f, std::nullopt,
                                   [&] { ++firstEnded; });
    Frames(5);
    ExpectNear(t->localPosition(), {5, 0, 0}, 1e-3f);
    // The shared handle is how the second call finds and stops the first glide. The new one starts
    // at (5, 0, 0), so halfway is (5, 5, 0).
    SimpleMoveAnimation::StartMove(host, t, handle, {5, 10, 0}, 1.f, std::nullopt, CountEnd());
    Frames(5);
    ExpectNear(t->localPosition(), {5, 5, 0}, 1e-3f);
    Frames(6);
    ExpectNear(t->localPosition(), {5, 10, 0});
    // A replaced glide does not call its end action.
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(ended, 1);

    // A target destroyed on the way ends the glide quietly.
    Transform* doomed = GameObject::Create("doomed")->transform();
    // The host runs the routine and outlives the target, so the routine itself must notice that
    // the target is gone.
    SimpleMoveAnimation::StartMove(host, doomed, handle, {1, 0, 0}, 1.f, std::nullopt, CountEnd());
    Object::Destroy(doomed->gameObject());
    Frames(3);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(ended, 1);
}

TEST_F(SimpleAnimationTest, StartRotateEndsExactlyAtTheRotation) {
    auto* host = Make<SimpleRotateAnimation>("host");
    Transform* t = GameObject::Create("door")->transform();
    Coroutine handle;
    const Quaternion open = Euler(0, 120, 0);
    SimpleRotateAnimation::StartRotate(host, t, handle, open, 0.5f,
                                       AnimationCurve::EaseInOut(0, 0, 1, 1), CountEnd());
    Frames(3);
    float angle = Angle(t->localRotation(), open);
    EXPECT_GT(angle, 1.f);
    EXPECT_LT(angle, 119.f);
    EXPECT_NEAR(glm::length(t->localRotation()), 1.f, 1e-5f);  // normalised on the way
    Frames(3);
    // Exact equality asks for the last step to assign the target itself, as a blend could leave
    // rounding.
    EXPECT_EQ(t->localRotation(), open);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace tarnwick
