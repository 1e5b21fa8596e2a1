/*
 * Steps the coin effect frame by frame and checks how its pooled coins appear, spread, fly to the
 * target and hide again. The fixture owns the engine loop and builds one effect per test. A test
 * starts a flight or moves a single coin, advances frames by hand and reads the coins' state in
 * between. Callbacks record what they saw in local variables, so those variables must outlive the
 * frames that follow. The flights of one effect share one pool of coins, which is why overlapping
 * and oversized flights have tests of their own.
 */
#include "fight/effects/gold_get_effect.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using fight::GoldGetEffect;
using fight::GoldGetEffectParticle;

constexpr float kDt = 1.f / 60.f;

class GoldGetEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the engine's random draws repeat from run to run, so a failing spread
        // can be reproduced.
        engine::Random::InitState(7);
        effect_ = NewEffect();
    }
    // The object stays inactive while the component is added and given its template, and is
    // activated last, so the template is in place before the effect goes live. It is static so
    // that a test can build more effects beside the fixture's own.
    static GoldGetEffect* NewEffect() {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("GoldGetEffect");
        go->SetActive(false);
        auto* effect = go->AddComponent<GoldGetEffect>();
        effect->particlePrefab = engine::Prefab("Coin", [](GameObject& coin) {
            coin.transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        });
        go->SetActive(true);
        return effect;
    }
    // The coin template here is a plain object; the game's has a rectangle.
    void Frame() { engine_.Step(kDt); }
    int Shown() const {
        int n = 0;
        for (const auto& c : effect_->coins())
            n += c->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Looks at every coin in the pool, hidden ones too, with a tolerance of 1e-4. An empty pool
    // would count as arrived.
    bool AllAt(Vector2 p) const {
        for (const auto& c : effect_->coins())
            if (engine::Magnitude(engine::Vector3(c->position() - p, 0)) > 1e-4f) return false;
        return true;
    }

    engine::Engine engine_;
    GoldGetEffect* effect_ = nullptr;
};

TEST_F(GoldGetEffectTest, TwentyHiddenCoinsWaitWithTheTemplatesScale) {
    ASSERT_EQ(effect_->coins().size(), 20u);
    for (const auto& c : effect_->coins()) {
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(c->transform()->parent(), effect_->transform());
        EXPECT_FLOAT_EQ(c->transform()->localScale().x, 0.8f);
    }
}

TEST_F(GoldGetEffectTest, TheWalletFormSpreadsOneCoinAFrameFliesAndEndsAtTheNextCheck) {
    const Vector2 start{100, -300}, target{-250, 600};
    effect_->SetStartPosition(start);
    effect_->SetTargetPosition(target);
    effect_->SetMoveDelay(0.2f);
    effect_->SetSpreadLength(200);
    effect_->SetMaxScale(1);
    int moveStarts = 0, ends = 0;
    int moveStartFrame = -1, endFrame = -1, landedFrame = -1;
    int frame = 0;
    // Both callbacks capture `frame` by reference, so they store the number of the frame in which
    // they run. Anything fired inside the call itself would record 0.
    effect_->PlayGoldEffect(
        20, [&] { ++moveStarts, moveStartFrame = frame; }, [&] { ++ends, endFrame = frame; });
    // Coin k shows in frame k (the first inside the call).
    EXPECT_EQ(Shown(), 1);
    for (frame = 1; frame < 20; ++frame) {
        Frame();
        EXPECT_EQ(Shown(), frame + 1) << frame;
    }
    // The limit of 120 frames, 2 s, ends the loop when the end callback does not fire; the check
    // of `ends` below then fails instead of the test hanging.
    for (; frame < 120 && ends == 0; ++frame) {
        Frame();
        // Until the flight starts, each coin must lie within the spread length of 200 around the
        // start and be at the full scale of 1.
        if (moveStarts == 0) {
            for (const auto& c : effect_->coins()) {
                const Vector2 d = c->position() - start;
                EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 200.f + 1e-3f);
                EXPECT_NEAR(c->transform()->localScale().x, 1.f, 1e-5f);
            }
        }
        if (landedFrame < 0 && moveStarts && AllAt(target)) landedFrame = frame;
    }
    EXPECT_EQ(moveStarts, 1);
    EXPECT_EQ(ends, 1);
    // The last coin appears at frame 19; the flight starts 0.2 s after its 0.01 s wait.
    EXPECT_NEAR((moveStartFrame - 19) * kDt, 0.2f, 2.5f * kDt);
    // 0.2 s is 12 frames, so landing about 10 to 14 frames after the start of the flight passes.
    EXPECT_NEAR((landedFrame - moveStartFrame) * kDt, 0.2f, 2 * kDt);
    // Checked every 0.3 s from the start of the flight: the first check after landing.
    EXPECT_NEAR((endFrame - moveStartFrame) * kDt, 0.3f, 2 * kDt);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(GoldGetEffectTest, AMoveWithoutTimePutsTheCoinOnItsTargetAtOnce) {
    GoldGetEffectParticle* coin = effect_->coins()[0].get();
    coin->gameObject()->SetActive(true);
    // No frame is stepped before the checks, so the position and the arrived flag must be set
    // inside the call.
    coin->MoveTo({40, 50}, 0, std::nullopt, 1, 1);
    EXPECT_TRUE(coin->arrived());
    EXPECT_EQ(coin->position(), Vector2(40, 50));
}

TEST_F(GoldGetEffectTest, TheCurveShapesTheFlight) {
    GoldGetEffectParticle* coin = effect_->coins()[0].get();
    coin->gameObject()->SetActive(true);
    coin->SetPosition({0, 0});
    // 0 until half way, then 1.
    const engine::AnimationCurve step(
        {{0, 0, 0, 0}, {0.5f, 0, 0, 0}, {0.5001f, 1, 0, 0}, {1, 1, 0, 0}});
    // The move lasts 0.5 s. After 12 frames 0.2 s have passed, 0.4 of the way, where the curve is
    // still 0; after 18 frames it is 0.3 s, 0.6 of the way, where the curve is 1 and the coin is
    // at x = 100.
    coin->MoveTo({100, 0}, 0.5f, step, 1, 2);
    for (int i = 0; i < 12; ++i)
        Frame();  // 0.2 s
    EXPECT_NEAR(coin->position().x, 0, 1e-3f);
    EXPECT_FALSE(coin->arrived());
    for (int i = 0; i < 6; ++i)
        Frame();  // 0.3 s
    EXPECT_NEAR(coin->position().x, 100, 1e-3f);
    // 32 frames in all make 0.53 s, just past the 0.5 s of the move.
    for (int i = 0; i < 14; ++i)
        Frame();
    EXPECT_TRUE(coin->arrived());
}

// Two flights share the coins: whichever lands first hides them, and the other still ends.
TEST_F(GoldGetEffectTest, OverlappingFlightsEachEndOnce) {
    // Frames between the two starts: the same frame, during the first's spread, its pause, its
    // flight and its arrival checks.
    const int offsets[] = {0, 10, 30, 36, 55, 62, 70};
    // Declared outside the loop because the callbacks keep pointers into it. Each case has its own
    // row, so a late callback cannot be counted for another case.
    int ends[std::size(offsets)][2] = {};
    for (size_t c = 0; c < std::size(offsets); ++c) {
        SCOPED_TRACE("second flight " + std::to_string(offsets[c]) + " frames later");
        GoldGetEffect* effect = NewEffect();
        int* first = &ends[c][0];
        int* second = &ends[c][1];
        effect->PlayGoldEffect(20, nullptr, [first] { ++*first; });
        for (int i = 0; i < offsets[c]; ++i)
            Frame();
        effect->PlayGoldEffect(20, nullptr, [second] { ++*second; });
        for (int i = 0; i < 240 && !(*first && *second); ++i)
            Frame();
        // One more second of frames would show a callback that fires a second time.
        for (int i = 0; i < 60; ++i)
            Frame();
        EXPECT_EQ(*first, 1);
        EXPECT_EQ(*second, 1);
        for (const auto& coin : effect->coins())
            EXPECT_FALSE(coin->gameObject()->activeSelf());
        engine::Object::DestroyImmediate(effect->gameObject());
    }
}

TEST_F(GoldGetEffectTest, MoreCoinsThanThePoolFlyAsThePoolAndStillEnd) {
    effect_->moveDelay = 0.1f;
    int ends = 0;
    // 25 coins are asked of a pool of 20; the flight must still end once and leave no coin
    // showing.
    effect_->PlayGoldEffect(25, nullptr, [&] { ++ends; });
    for (int i = 0; i < 120 && !ends; ++i)
        Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Shown(), 0);
}

}  // namespace
