// The spin-the-wheel popup built by content: how far a spin turns, where it stops, the needle.
#include "shop_fixture.h"

namespace content::testing {
namespace {

using game::RoulettePopup;

// Turns the wheel in simulated time and compares where it comes to rest with the target picked at
// the press. The same popup is built and switched on for each test, since its parts need an active
// object to be clicked.
class RouletteTest : public ShopScene {
protected:
    void SetUp() override {
        ShopScene::SetUp();
        popup = BuildRoulettePopup(canvas->transform());
        popup->gameObject()->SetActive(true);
    }
    RoulettePopup* popup = nullptr;
};

TEST_F(RouletteTest, EverySpinTurnsTwoAndAHalfToThreeAndAHalfTurnsAndLogsItsSection) {
    // No frame runs between these calls, so only the drawn target is checked: 900 is 2.5 x 360 and
    // 1260 is 3.5 x 360.
    for (int i = 0; i < 1000; ++i) {
        popup->Spin();
        ASSERT_GE(popup->lastTarget(), 900.f);
        ASSERT_LE(popup->lastTarget(), 1260.f);
    }
    log.Clear();
    Seconds(2.2f);
    EXPECT_FALSE(popup->spinning());
    // Whole turns drop out: a target of 1000 stops at 1000 - 720 = 280 degrees.
    const float stop = std::fmod(popup->lastTarget(), 360.f);
    EXPECT_EQ(popup->lastSection(), RoulettePopup::SectionOf(stop, popup->sectionStartAngles));
    EXPECT_TRUE(log.Contains(std::to_string(popup->lastSection())));
    EXPECT_NEAR(popup->wheel->localEulerAngles().z, stop, 0.01f);
}

TEST_F(RouletteTest, TheNeedleKicksWhileTheWheelTurnsAndRestsAtTheTopAfterwards) {
    Click(popup->spinButton.get());
    // The needle rests at 180, so any kick shows as a smaller angle.
    float lowest = 180;
    for (int i = 0; i < 20; ++i) {
        Frame();
        lowest = std::min(lowest, popup->needle->localEulerAngles().z);
    }
    EXPECT_LT(lowest, 170.f) << "kicked back";
    Seconds(5);
    EXPECT_NEAR(popup->needle->localEulerAngles().z, 180, 0.01f);
    Click(popup->closeButton.get());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace content::testing
