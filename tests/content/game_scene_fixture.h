#pragma once
// The game's own scene, built as content/scene/game_scene.cpp builds it, on a store of its own (in
// memory), a data folder in a fresh temporary folder, a manual clock and seeded random; frames
// of 1/60 s. The helpers play a stage from its menu to its result the way a player does (a pick,
// a short drag, Start, the kill, on tower stages the shot) and watch the test ads to their end.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/scene/game_scene.h"
#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "game/flow/main_scene.h"
#include "game/screens/fire_guage.h"
#include "game/screens/play_screen.h"
#include "game/screens/title_contents.h"
#include "game/screens/win_screen.h"
#include "game/shop/weapon_panel.h"
#include "game/shop/weapon_select.h"
#include "library/data/access_manager.h"
#include "platform/android/analytics_stand_in.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_stand_ins.h"
#include "platform/device/device_services.h"
#include "platform/outside/test_ad_overlay.h"
#include "sdk/facade/qxsdk_manager.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_fixture.h"

namespace content::testing {

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    GameSceneTest() {
        std::mt19937_64 rng(std::random_device{}());
        dataFolder_ =
            std::filesystem::temp_directory_path() / ("game-scene-" + std::to_string(rng()));
        previousDataPath_ = engine::Application::state().persistentDataPath;
    }
    ~GameSceneTest() override {
        engine.reset();
        qxsdk::testing::ResetStatics();
        qxsdk::SdkServiceInstaller::ResetForTests();
        // Later tests of the process must not write into the removed folder.
        engine::Application::state().persistentDataPath = previousDataPath_;
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }

    // The scene on a save that plays `stage` next, last used `away` ago (a minute: no offline
    // gold), with the first run behind it and the given keys stored.
    void Load(int stage, const std::vector<std::pair<const char*, int>>& keys = {},
              std::chrono::minutes away = std::chrono::minutes(1)) {
        qxsdk::testing::ResetStatics();
        qxsdk::SdkServiceInstaller::ResetForTests();
        engine.emplace();
        std::filesystem::create_directories(dataFolder_);
        engine::Application::state().persistentDataPath = dataFolder_.string();
        engine->SetClock(&clock);
        engine->random().Seed(11);
        BeforeScene();
        platform::Device::services().localeCountry = "US";
        clock.Advance(-away);
        tarnwick::AccessManager::FirstAccess(false);
        tarnwick::AccessManager::UpdateLastAccess();
        clock.Advance(away);
        engine::PlayerPrefs::SetInt("StageNum", stage);
        engine::PlayerPrefs::SetInt("Weapon0", 1);
        engine::PlayerPrefs::SetInt("Weapon1", 1);
        for (const auto& [key, value] : keys)
            engine::PlayerPrefs::SetInt(key, value);
        RegisterScenes(*engine);
        engine->LoadSceneNow(kGameScene);
        engine->Step(kDt);  // the controller takes its screens at its start
        main = game::MainScene::Instance();
        ASSERT_NE(main, nullptr);
        play = main->playScreen();
        win = main->winScreen();
        world = main->world();
        ASSERT_TRUE(play && win && world && play->titleContents());
    }

    // Runs on the new engine before anything of the game is made (a backend, say).
    virtual void BeforeScene() {}
    // One frame; a fixture may watch each one.
    virtual void Step() { engine->Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    void Secs(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Steps until `done` holds, at most `seconds`; true when it came.
    template <class F>
    bool Until(F done, float seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i)
            Step();
        return done();
    }
    double Now() const { return engine->time().unscaledTime; }

    static bool Up(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Up(const engine::Ref<T>& c) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return c && c->activeInHierarchy();
        else
            return c && c->gameObject()->activeInHierarchy();
    }
    bool MenuShown() const {
        // Before the first setup every screen is still active: the menu counts from then on.
        return main->attempt() > 0 && Up(play->titleContents()->gameObject());
    }

    // From the stage's menu to the fight: the name entry put away, tile 0, a drag, Start.
    void PickAndStart() {
        ASSERT_TRUE(Until([&] { return MenuShown(); })) << "the menu never showed";
        game::TitleContents* strip = play->titleContents();
        if (Up(strip->nameFieldPopup.get())) strip->nameSaveButton->Press();
        strip->weaponSelect->weaponPanels[0]->OnClick();
        play->ConsumeStamina(0.7f);
        ASSERT_TRUE(Until([&] { return Up(play->startButton); }, 2)) << "no start button";
        play->startButton->Press();
    }
    // The enemy (on a boss stage the boss, on a several-enemy stage each in turn) struck once
    // the dash has begun.
    void KillEnemy() {
        Secs(0.3f);
        if (world->vipInfo) {
            for (int i = 0; i < world->PlacedEnemyCount(); ++i) {
                fight::Actor* enemy = world->remoteActors[static_cast<size_t>(i)].get();
                world->KillActor(enemy, nullptr, enemy->transform()->position());
                Frames(1);
            }
            return;
        }
        fight::Actor* enemy = world->currentEnemy.get();
        ASSERT_TRUE(enemy);
        world->KillActor(enemy, nullptr, enemy->transform()->position());
    }
    void KillPlayer() {
        Secs(0.3f);
        fight::Actor* player = world->localActor.get();
        world->KillActor(player, nullptr, player->transform()->position());
    }
    // On a tower stage after the kill: the catapult's gauge, pressed with the needle in the
    // middle (perfect) or at an end.
    void Shoot(bool perfect) {
        game::FireGuage* gauge = play->GetFireGauge();
        ASSERT_TRUE(Until([&] { return Up(gauge->fireButton); }, 12)) << "no fire gauge";
        auto angle = [&] {
            float z = std::fmod(gauge->rotatePart->localEulerAngles().z, 360.f);
            if (z > 180) z -= 360;
            return std::fabs(z);
        };
        ASSERT_TRUE(Until([&] { return perfect ? angle() < 3 : angle() > 35; }, 3));
        gauge->fireButton->Press();
        ASSERT_EQ(gauge->IsPerfect(), perfect);
    }
    // The stage won from its menu up to the result's next button.
    void WinStage(bool perfectShot = false) {
        PickAndStart();
        if (HasFatalFailure()) return;
        KillEnemy();
        if (world->isTowerStage) Shoot(perfectShot);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Until([&] { return Up(win->nextButton); }, 20)) << "no win screen";
    }
    // A boss stage: two rounds won, then the boss killed in the third.
    void WinBossStage() {
        for (int round = 1; round <= 2; ++round) {
            PickAndStart();
            if (HasFatalFailure()) return;
            KillEnemy();
            const int attempts = main->attempt();
            ASSERT_TRUE(Until([&] { return main->attempt() == attempts + 1; }, 8))
                << "round " << round << " never ended";
            ASSERT_EQ(world->bossRound, round + 1);
        }
        WinStage();
    }

    platform::TestAdOverlay* AdOverlay() const {
        return engine->FindObjectOfType<platform::TestAdOverlay>();
    }
    // Waits until a rewarded ad for `placement` has loaded.
    bool AdReady(const std::string& placement) {
        return Until([&] { return qxsdk::QXSDKManager::IsRewardedReady(placement); }, 10);
    }
    // The test ad that has just been asked for, watched to its end and closed.
    void WatchAd() {
        platform::TestAdOverlay* ad = AdOverlay();
        ASSERT_TRUE(ad);
        ASSERT_TRUE(Until([&] { return ad->fullScreenShown(); }, 2)) << "no ad shows";
        ASSERT_TRUE(Until([&] { return ad->countdownText() == "Done"; }, 8));
        ad->closeButton()->Press();
        Frames(2);
    }

    // The analytics events sent so far, one JSON line each.
    const std::vector<std::string>& AnalyticsLines() const {
        return platform::android::AndroidBridge::Current()->standIns().analytics().lines();
    }

    engine::ManualClock clock;
    std::optional<engine::Engine> engine;
    game::MainScene* main = nullptr;
    game::PlayScreen* play = nullptr;
    game::WinScreen* win = nullptr;
    fight::World* world = nullptr;

private:
    std::filesystem::path dataFolder_;
    std::string previousDataPath_;
};

}  // namespace content::testing
