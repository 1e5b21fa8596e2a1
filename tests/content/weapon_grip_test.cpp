// Where the weapons point, in the game's own scene: every weapon the player can pick points the
// way its hand end is turned, and with the hand ends turned forward, as in the player's strike,
// it points at the enemy when the fight starts and through the run. The enemies and the boss
// hold theirs the same way on stages 1, 5 and 11.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/fighter/pose_table.h"
#include "content/scene/game_scene.h"
#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "fight/data/resource_manager.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "fight/posing/pose_editor.h"
#include "fight/weapons/weapon.h"
#include "game/flow/main_scene.h"
#include "platform/device/device_services.h"
#include "sdk/services/sdk_service_installer.h"
#include "tests/sdk/sdk_fixture.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;

constexpr float kDt = 1.f / 60.f;

void ResetFramework() {
    qxsdk::testing::ResetStatics();
    qxsdk::SdkServiceInstaller::ResetForTests();
}

// A weapon's pointing direction: the blade's, the shaft head's, the muzzle's.
Vector3 Pointing(const fight::Weapon& w) {
    return engine::Normalized(w.transform()->up());
}

// The way a hand end is turned: from the wrist to the hand end's handle.
Vector3 Dial(const fight::ActorControlSet& handEnd) {
    return engine::Normalized(handEnd.Handle->position() - handEnd.Center->position());
}

class WeaponGripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        engine.emplace();
        std::mt19937_64 rng(std::random_device{}());
        dataFolder = fs::temp_directory_path() / ("weapon-grip-" + std::to_string(rng()));
        fs::create_directories(dataFolder);
        engine::Application::state().persistentDataPath = dataFolder.string();
        platform::Device::services().localeCountry = "US";
        RegisterScenes(*engine);
        engine->LoadSceneNow(kGameScene);
        main = engine->FindObjectOfType<game::MainScene>();
        ASSERT_NE(main, nullptr);
        world = main->world();
        ASSERT_NE(world, nullptr);
        poses = PoseTable::Load();
        world->onStageReady.Add([this] { ++ready; });
    }
    ~WeaponGripTest() override {
        engine.reset();
        ResetFramework();
        std::error_code ec;
        fs::remove_all(dataFolder, ec);
    }

    void Frames(int n) { engine->Run(n, kDt); }
    // Loads the level and plays its intro through.
    void Load(int level) {
        const int before = ready;
        world->LoadStage(level, false);
        for (int i = 0; i < 60 * 20 && ready == before; ++i)
            Frames(1);
        ASSERT_GT(ready, before) << "level " << level << " never got ready";
        Frames(30);  // the boss settles into its posing freeze after the intro
    }
    // Poses the player from the pose table, as the handles would.
    void Pose(const char* name) {
        auto* recorder = engine::GameObject::Create("Pose")->AddComponent<fight::PoseEditor>();
        ASSERT_TRUE(poses.Fill(name, *recorder));
        recorder->ApplyPose(world->localActor.get(), false, 0);
        engine::Object::Destroy(recorder->gameObject());
        Frames(2);
    }

    // Each held weapon against the way its hand end is turned.
    static void ExpectAlongTheDials(const fight::Actor& fighter) {
        const fight::ActorControlSet* ends[] = {&fighter.handEndLeftControl,
                                                &fighter.handEndRightControl};
        for (int side = 0; side < 2; ++side) {
            const fight::Weapon* w = fighter.weapons[static_cast<size_t>(side)].get();
            if (!w) continue;
            SCOPED_TRACE(w->gameObject()->name());
            // The grip sits a little past the wrist, so the weapon and the dial part by about
            // a quarter of a right angle; a weapon turned back in the fist is far off.
            EXPECT_GT(engine::Dot(Pointing(*w), Dial(*ends[side])), std::cos(0.25f * 3.14159f))
                << fighter.name() << (side ? " right" : " left") << " hand";
        }
    }

    std::optional<engine::Engine> engine;
    fs::path dataFolder;
    game::MainScene* main = nullptr;
    fight::World* world = nullptr;
    PoseTable poses;
    int ready = 0;
};

TEST_F(WeaponGripTest, EveryPickedWeaponPointsAtTheEnemyAtTheStartAndThroughTheRun) {
    struct Pick {
        const char* table;
        const std::vector<fight::WeaponSet>* presets;
    };
    const Pick picks[] = {{"weapon", &game::ResourceManager::GetWeaponPresets()},
                          {"special", &game::ResourceManager::GetSpecialPresets()}};
    ASSERT_FALSE(picks[0].presets->empty());
    ASSERT_FALSE(picks[1].presets->empty());
    for (const Pick& pick : picks) {
        for (size_t i = 0; i < pick.presets->size(); ++i) {
            SCOPED_TRACE(std::string(pick.table) + " preset " + std::to_string(i));
            Load(1);
            if (HasFatalFailure()) return;
            fight::Actor* player = world->localActor.get();
            // What a weapon tile does, then the strike: both hand ends turned forward.
            player->SetWeapon((*pick.presets)[i]);
            Pose("strike");
            if (HasFatalFailure()) return;
            const Vector3 facing = player->transform()->forward();
            ASSERT_GT(facing.x, 0.99f);
            ExpectAlongTheDials(*player);

            std::vector<const fight::Weapon*> held;
            for (const auto& w : player->weapons)
                if (w) held.push_back(w.get());
            ASSERT_FALSE(held.empty());
            for (const fight::Weapon* w : held)
                EXPECT_GT(engine::Dot(Pointing(*w), facing), 0.5f)
                    << w->gameObject()->name() << " at the start";

            // The run, up to the slow motion before the enemy: a swinging arm may carry its
            // weapon a little past straight down or up, but never back along the ground, and on
            // the whole the weapon leads.
            world->BeginFight();
            std::vector<float> lead(held.size(), 0.f), least(held.size(), 1.f);
            int frames = 0;
            for (; frames < 300 && engine::Time::timeScale() == 1.f; ++frames) {
                Frames(1);
                for (size_t h = 0; h < held.size(); ++h) {
                    const float d = engine::Dot(Pointing(*held[h]), facing);
                    lead[h] += d;
                    least[h] = std::min(least[h], d);
                }
            }
            ASSERT_GT(frames, 30) << "the run never got going";
            ASSERT_LT(frames, 300) << "the run never reached the enemy";
            for (size_t h = 0; h < held.size(); ++h) {
                SCOPED_TRACE(held[h]->gameObject()->name());
                EXPECT_GT(lead[h] / static_cast<float>(frames), 0.f) << "in the run";
                EXPECT_GT(least[h], -0.7f) << "in the run";
            }
            world->StopFight(true);
            Frames(12);
        }
    }
}

TEST_F(WeaponGripTest, EnemiesAndTheBossHoldTheirWeaponsAlongTheirHandEnds) {
    for (int level : {1, 5, 11}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Load(level);
        if (HasFatalFailure()) return;
        std::vector<const fight::Actor*> foes;
        for (const auto& e : world->remoteActors)
            if (e && e->gameObject()->activeInHierarchy()) foes.push_back(e.get());
        if (level == 11) {
            ASSERT_TRUE(world->bossActor);
            foes = {world->bossActor.get()};
        }
        ASSERT_FALSE(foes.empty());
        for (const fight::Actor* foe : foes) {
            ASSERT_TRUE(foe->weapons[0] || foe->weapons[1]) << foe->name() << " holds nothing";
            ExpectAlongTheDials(*foe);
        }
    }
}

}  // namespace
}  // namespace content
