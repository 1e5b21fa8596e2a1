// The interstitial pacing in the game's own scene, which wakes the SDK bridge before the
// framework's start installs the SDK's services: the first fetch still gives the bridge the
// remote values (the packaged answer: 40 s, every 2 stages, first at the third), and the retries
// of stage 1 ask for no interstitial until the third stage has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "content/scene/game_scene.h"
#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "game/flow/main_scene.h"
#include "game/screens/lose_screen.h"
#include "game/screens/play_screen.h"
#include "game/screens/title_contents.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "platform/device/device_services.h"
#include "platform/mediation/ad_network.h"
#include "sdk/facade/qxsdk_manager.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_fixture.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using qxsdk::QXSDKManager;

constexpr float kDt = 1.f / 60.f;

// The statics and the installed services outlive an engine, so this runs both before a new engine
// is made and after the old one is gone; otherwise a test could start with state left by an
// earlier one.
void ResetFramework() {
    qxsdk::testing::ResetStatics();
    qxsdk::SdkServiceInstaller::ResetForTests();
}

// Loads the whole game scene instead of adding a bridge by hand, because the wake order inside
// that scene is what is under test.
class GameScenePacingTest : public ::testing::Test {
protected:
    // The order matters: statics are cleared before the engine exists, the data folder and the
    // locale are set before the scene can read them, and the scenes are registered before one is
    // loaded by name.
    void SetUp() override {
        ResetFramework();
        engine.emplace();
        std::mt19937_64 rng(std::random_device{}());
        // The random suffix keeps runs apart, so progress saved by another run is not picked up as
        // this one's.
        dataFolder = fs::temp_directory_path() / ("game-scene-pacing-" + std::to_string(rng()));
        fs::create_directories(dataFolder);
        engine::Application::state().persistentDataPath = dataFolder.string();
        platform::Device::services().localeCountry = "US";
        RegisterScenes(*engine);
        engine->LoadSceneNow(kGameScene);
        main = engine->FindObjectOfType<game::MainScene>();
        network = platform::mediation::AdNetwork::Current();
    }
    // The engine goes first, while its statics and data folder still stand. The error_code form of
    // remove_all reports a failed delete through ec, since an exception leaving a destructor would
    // end the process.
    ~GameScenePacingTest() override {
        engine.reset();
        ResetFramework();
        std::error_code ec;
        fs::remove_all(dataFolder, ec);
    }

    void Frames(int n) { engine->Run(n, kDt); }
    // Tests the condition before each step and once more after the last, so a condition that
    // already holds costs no frame. A limit of 5 s allows about 300 steps of 1/60 s.
    template <class F>
    bool Until(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i)
            engine->Step(kDt);
        return done();
    }
    game::PlayScreen* Play() const { return main->playScreen(); }
    // attempt() above 0 means a stage has been set up; activeInHierarchy also requires the parents
    // of the title contents to be active.
    bool MenuShown() const {
        return main->attempt() > 0 && Play() && Play()->titleContents() &&
               Play()->titleContents()->gameObject()->activeInHierarchy();
    }
    // Counts over the network's whole list, so callers compare with an earlier count instead of
    // expecting a fixed number.
    int TitleInterstitials() const {
        const auto& placements = network->placements();
        return static_cast<int>(std::count(placements.begin(), placements.end(), "title"));
    }
    // Stage 1 from its menu to the lose screen, then its retry set up.
    void LoseAndRetry() {
        // A failed ASSERT leaves just this helper, not the test, which is why the caller checks
        // HasFatalFailure after each call.
        ASSERT_TRUE(Until([&] { return MenuShown(); }, 10)) << "the menu never showed";
        Play()->titleContents()->weaponSelect->weaponPanels[0]->OnClick();
        // The start button is waited for after a weapon pick and some stamina spent, which stand
        // in for the player's first drag.
        Play()->ConsumeStamina(0.7f);
        ASSERT_TRUE(
            Until([&] { return Play()->startButton->gameObject()->activeInHierarchy(); }, 2));
        Play()->startButton->Press();
        // 18 frames of 1/60 s are 0.3 s, time for the fight to get going before the player is
        // killed.
        Frames(18);
        fight::Actor* player = main->world()->localActor.get();
        main->world()->KillActor(player, nullptr, player->transform()->position());
        ASSERT_TRUE(Until([&] { return main->loseScreen()->gameObject()->activeSelf(); }, 4));
        main->loseScreen()->nextButton->Press();
        Frames(2);
        ASSERT_TRUE(main->isRetry());
    }

    // Optional, so that the fixture decides when the engine is built and destroyed relative to the
    // resets.
    std::optional<engine::Engine> engine;
    fs::path dataFolder;
    game::MainScene* main = nullptr;
    platform::mediation::AdNetwork* network = nullptr;
};

TEST_F(GameScenePacingTest, TheFirstFetchReachesTheBridgeAndStageOnesRetriesWaitForTheThird) {
    engine::LogCapture log;
    ASSERT_NE(main, nullptr);
    QXSDKManager* bridge = QXSDKManager::Instance();
    ASSERT_NE(bridge, nullptr);
    // A time of 0 is taken as "no remote values yet", so the wait ends as soon as the fetch has
    // filled it in.
    ASSERT_TRUE(Until([&] { return bridge->interstitialTime != 0; }, 5)) << "no remote pacing";
    EXPECT_EQ(bridge->interstitialTime, 40);
    EXPECT_EQ(bridge->interstitialFrequency, 2);
    EXPECT_FALSE(bridge->useTimeWithFrequency);
    EXPECT_EQ(bridge->interstitialFirstShow, 3);
    EXPECT_FALSE(QXSDKManager::reviewMode);
    EXPECT_TRUE(log.Contains("interstitialTime:40"));

    const int before = TitleInterstitials();
    // With the first show at 3, the counts 1 and 2 are both too low, so the counter keeps growing
    // and no title placement is added.
    for (int ended = 1; ended <= 2; ++ended) {
        SCOPED_TRACE("retry " + std::to_string(ended));
        LoseAndRetry();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(main->stagesSinceInterstitial(), ended);  // the gate said no
        EXPECT_EQ(TitleInterstitials(), before);
        EXPECT_NE(network->fullScreen(), platform::mediation::AdNetwork::Screen::Interstitial);
    }
    // The third stage ended: the set-up asks for one, and the loaded ad shows.
    LoseAndRetry();
    ASSERT_FALSE(HasFatalFailure());
    // The third end brings the count to 3, which passes the gate; asking for the ad sets the
    // counter back to 0.
    EXPECT_EQ(main->stagesSinceInterstitial(), 0);
    Frames(2);
    EXPECT_EQ(TitleInterstitials(), before + 1);
    EXPECT_EQ(network->fullScreen(), platform::mediation::AdNetwork::Screen::Interstitial);
}

}  // namespace
}  // namespace content
