#pragma once
// The level controller over the real content: the library root, the registry, the fighter
// layers and the world with every stage template. Frames are fixed real deltas of 1/64 s, the
// store is in memory and the random source seeded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/fighter/stick_figure.h"
#include "content/level/world_builder.h"
#include "content/scene/library_root.h"
#include "content/scene/registry_builder.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/core/time.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "platform/device/device_services.h"

namespace content {

class WorldScene_ : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 64.f;

    void SetUp() override {
        platform::Device::services().localeCountry = "US";
        engine_.random().Seed(7);
        root_ = BuildLibraryRoot();
        ASSERT_TRUE(root_);
        registry_ = BuildResourceManager();
        BuildPlayerPrefsManager();
        StickFigureBuilder::ApplyLayerCollisions();
        scene_ = WorldBuilder::Build();
        world_ = scene_.world.get();
        ASSERT_NE(world_, nullptr);
        engine_.Step(kDt);  // the sound manager loads its clips
        Seconds(2.1f);      // and the logo has ended, giving the saved volumes back
        Record();
    }

    // Counts every event of the level controller, in the order they come.
    void Record() {
        auto log = [this](const char* name) {
            return [this, name] { events_.push_back({name, engine::Time::unscaledTime()}); };
        };
        world_->onStageReady.Add(log("ready"));
        world_->onFightStart.Add(log("start"));
        world_->onFightStalled.Add(log("stalled"));
        world_->onEnemyKilled.Add(log("enemyKilled"));
        world_->onPlayerKilled.Add(log("playerKilled"));
        world_->onTowerStageStart.Add(log("tower"));
        world_->onBossRoundWon.Add(log("roundWon"));
        world_->onBossIntro.Add([this](float t) {
            events_.push_back({"bossIntro", engine::Time::unscaledTime()});
            bossIntroTime_ = t;
        });
        world_->onBossHealthChanged.Add([this](float f, bool animate) {
            events_.push_back({"health", engine::Time::unscaledTime()});
            health_.push_back({f, animate});
        });
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events_)
            n += e.name == name;
        return n;
    }
    // Real time of the first event of that name, -1 when none came.
    float At(const std::string& name) const {
        for (const auto& e : events_)
            if (e.name == name) return e.time;
        return -1;
    }
    void Frames(int n) { engine_.Run(n, kDt); }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Loads and plays the intro through.
    void Load(int level, bool retry = false) {
        events_.clear();
        health_.clear();
        loadedAt_ = engine::Time::unscaledTime();
        world_->LoadStage(level, retry);
        for (int i = 0; i < 64 * 8 && Count("ready") == 0; ++i)
            Frames(1);
    }
    float SinceLoad(const std::string& name) const { return At(name) - loadedAt_; }

    fight::Actor* player() const { return world_->localActor.get(); }
    // Poses the player from the pose table and hands it a weapon in the right hand.
    void Arm(game::WeaponType right, const char* pose) {
        player()->SetWeapon({game::WeaponType::None, right});
        auto* recorder = engine::GameObject::Create("Pose")->AddComponent<fight::PoseEditor>();
        scene_.sources->poses.Fill(pose, *recorder);
        recorder->ApplyPose(player(), false, 0);
        Frames(2);
    }

    struct Event {
        std::string name;
        float time;
    };
    engine::Engine engine_;
    engine::HeadlessBackend& backend_ = engine::HeadlessBackend::Install(engine_);
    engine::Ref<engine::GameObject> root_;
    game::ResourceManager* registry_ = nullptr;
    WorldScene scene_;
    fight::World* world_ = nullptr;
    std::vector<Event> events_;
    std::vector<std::pair<float, bool>> health_;
    float bossIntroTime_ = -1;
    float loadedAt_ = 0;
};

}  // namespace content
