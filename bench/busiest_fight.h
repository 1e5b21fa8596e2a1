#pragma once
// The busiest stage, ready to fight in the current engine: the several-enemy stage of level 8
// with the player and three enemies posed and fighting (the run, the pose blend, weapons, a
// weapon break, slow motion), over the game's library root with its interface. The caller owns the
// engine and its backend (headless or a window) and says how one frame is stepped.

#include <functional>
#include <utility>

#include "content/fighter/stick_figure.h"
#include "content/level/world_builder.h"
#include "content/scene/library_root.h"
#include "content/scene/registry_builder.h"
#include "engine/core/core.h"
#include "fight/fighter/actor.h"
#include "fight/level/world.h"
#include "platform/device/device_services.h"

namespace bench {

struct BusiestFight {
    std::function<void()> frame;
    content::WorldScene scene;
    fight::World* world = nullptr;
    bool over = false;

    explicit BusiestFight(std::function<void()> stepFrame) : frame(std::move(stepFrame)) {
        platform::Device::services().localeCountry = "US";
        content::BuildLibraryRoot();
        content::BuildResourceManager();
        content::BuildPlayerPrefsManager();
        content::StickFigureBuilder::ApplyLayerCollisions();
        scene = content::WorldBuilder::Build();
        world = scene.world.get();
        world->onFightStalled.Add([this] { over = true; });
        world->onEnemyKilled.Add([this] { over = true; });
        world->onPlayerKilled.Add([this] { over = true; });
        for (int i = 0; i < 150; ++i)  // past the logo
            frame();
    }

    // Loads the stage afresh and starts the fight.
    void Start() {
        bool ready = false;
        const engine::EventToken t = world->onStageReady.Add([&] { ready = true; });
        world->LoadStage(8, false);
        for (int i = 0; i < 600 && !ready; ++i)
            frame();
        world->onStageReady.Remove(t);
        // The long sword in the left hand: held so, it meets an enemy's blade and both break.
        world->localActor->SetWeapon({game::WeaponType::LongSword, game::WeaponType::None});
        frame();
        over = false;
        world->BeginFight();
    }
};

}  // namespace bench
