// The counting number: truncation on the way, the exact end, prefixes and postfixes, replacement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "library/animation/ui_number_animation.h"

namespace tarnwick {
namespace {

using namespace engine;

// A thirty-second of a second: the default 0.2 s count takes seven frames.
constexpr float kFrame = 0.03125f;

// Each test gets one object carrying both the Text and the UINumberAnimation that writes to it.
// The engine member is constructed with the fixture, before SetUp runs, so the object is created
// while the engine is alive.
class UINumberAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::CreateWith<RectTransform>("Gold");
        text = go->AddComponent<Text>();
        number = go->AddComponent<UINumberAnimation>();
    }
    // Texts shown frame by frame until the count ends.
    std::vector<std::string> Count(int from, int to) {
        number->Init(from);
        number->StartAnimation(to);
        // The first entry is taken before a frame has run, so the list opens with the start value.
        std::vector<std::string> shown{text->text()};
        // The cap of 20 frames stops a count that never ends from hanging the test.
        for (int i = 0; i < 20 && number->runningRoutineCount() > 0; ++i) {
            engine.Step(kFrame);
            shown.push_back(text->text());
        }
        return shown;
    }

    Engine engine;
    Text* text = nullptr;
    UINumberAnimation* number = nullptr;
};

TEST_F(UINumberAnimationTest, CountsByTruncationAndEndsExactly) {
    struct Case {
        int from, to;
        std::vector<std::string> shown;
    };
    // Six frames make 0.1875 s and seven pass 0.2 s, hence eight texts with the start. In the
    // second row frame 5 gives 10 - 13 * 0.78125 = -0.16, which is cut to 0. The third row spans
    // 4000000000, more than a 32-bit int can hold.
    const Case cases[] = {
        {0, 7, {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {10, -3, {"10", "7", "5", "3", "1", "0", "-2", "-3"}},  // no "-0" on the way
        {2000000000, -2000000000, {}},
    };
    for (const Case& c : cases) {
        const auto shown = Count(c.from, c.to);
        // An empty list means that just the end value is checked.
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        }
        EXPECT_EQ(shown.back(), std::to_string(c.to));
        EXPECT_EQ(number->Number(), c.to);
    }
}

TEST_F(UINumberAnimationTest, InitShowsAtOnceWithItsAffixesAndCancelsTheCount) {
    number->StartAnimation(1000);
    engine.Step(kFrame);
    number->Init(500, std::nullopt, " gold");
    EXPECT_EQ(text->text(), "500 gold");
    // Ten frames are 0.3125 s, so a count still running would have replaced the text by now.
    engine.Run(10, kFrame);
    EXPECT_EQ(text->text(), "500 gold");
    // Leaving out the postfix drops the earlier " gold"; it isn't carried over.
    number->Init(3, "x");
    EXPECT_EQ(text->text(), "x3");
}

TEST_F(UINumberAnimationTest, ANewCountStartsFromTheValueShown) {
    // With 0.25 s, three frames are 0.09375 / 0.25 = 0.375 of the way, and 64 * 0.375 = 24 without
    // rounding.
    number->animTime = 0.25f;
    number->Init(0);
    number->StartAnimation(64);
    engine.Run(3, kFrame);  // 24 shown
    number->StartAnimation(0);
    EXPECT_EQ(text->text(), "24");
    engine.Run(10, kFrame);
    EXPECT_EQ(text->text(), "0");
}

TEST_F(UINumberAnimationTest, TheDelayWaitsInGameTime) {
    number->delayTime = 0.1f;
    number->Init(0);
    Time::SetTimeScale(0);
    number->StartAnimation(7);
    engine.Run(20, kFrame);
    EXPECT_EQ(text->text(), "0");
    Time::SetTimeScale(1);
    // Twenty frames are 0.625 s, enough for the 0.1 s delay and the count after it.
    engine.Run(20, kFrame);
    EXPECT_EQ(text->text(), "7");
}

TEST_F(UINumberAnimationTest, OnAnInactiveElementTheValueJumps) {
    number->Init(1);
    // No frame is stepped after this, so the end value has to be set inside StartAnimation itself.
    number->gameObject()->SetActive(false);
    number->StartAnimation(9);
    EXPECT_EQ(text->text(), "9");
    EXPECT_EQ(number->Number(), 9);
}

TEST_F(UINumberAnimationTest, BestFitSwitchesTheTextsSizing) {
    number->SetBestFit(true);
    EXPECT_TRUE(text->resizeTextForBestFit());
    number->SetBestFit(false);
    EXPECT_FALSE(text->resizeTextForBestFit());
}

}  // namespace
}  // namespace tarnwick
