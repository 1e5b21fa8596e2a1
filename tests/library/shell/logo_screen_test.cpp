// The start-up logo: hidden showTime seconds of real time after its first frame, whatever the
// time scale, then DeactivateAction once.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "library/screens/logo_screen.h"

namespace tarnwick {
namespace {

using namespace engine;

struct LogoCase {
    float timeScale;
    float delta;
    int framesBeforeEnd;  // frames after which the logo is still shown
};

TEST(LogoScreenTest, HidesAfterShowTimeOfRealTimeAtAnyTimeScale) {
    for (LogoCase c : {LogoCase{1, 0.1f, 20}, LogoCase{0, 0.1f, 20}, LogoCase{0.25f, 0.5f, 4}}) {
        SCOPED_TRACE(c.timeScale);
        Engine engine;
        Time::SetTimeScale(c.timeScale);
        LogoScreen* logo = GameObject::Create("Logo")->AddComponent<LogoScreen>();
        int ended = 0;
        bool activeWhenEnded = true;
        logo->DeactivateAction.Add([&] {
            ++ended;
            activeWhenEnded = LogoScreen::Active();
        });
        // The wait starts in the first frame, so it ends showTime after that frame.
        engine.Run(c.framesBeforeEnd, c.delta);
        EXPECT_TRUE(LogoScreen::Active());
        EXPECT_EQ(ended, 0);
        engine.Step(c.delta);
        EXPECT_FALSE(LogoScreen::Active());
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(activeWhenEnded);
        engine.Run(50, c.delta);
        EXPECT_EQ(ended, 1);
    }
}

TEST(LogoScreenTest, ASecondLogoStaysOutOfTheWay) {
    Engine engine;
    LogoScreen* first = GameObject::Create("Logo")->AddComponent<LogoScreen>();
    LogoScreen* second = GameObject::Create("Logo")->AddComponent<LogoScreen>();
    int ended = 0;
    second->DeactivateAction.Add([&] { ++ended; });
    EXPECT_EQ(LogoScreen::Instance(), first);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    engine.Run(40, 0.1f);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(LogoScreen::Active());
}

}  // namespace
}  // namespace tarnwick
