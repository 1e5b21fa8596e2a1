// Stages at their start in the game's portrait window: a normal, a bonus, a VIP and a boss
// stage built by the level controller from the shipped content, after their intro. Pixels are
// checked where the camera puts the fighters' heads and bodies (dark against the scene), on the
// theme's floor and in its sky.

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/fighter/stick_figure.h"
#include "content/level/world_builder.h"
#include "content/scene/registry_builder.h"
#include "engine/backends/desktop/desktop_backend.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture2d.h"
#include "fight/level/world.h"
#include "fight/props/bonus_item.h"
#include "fight/weapons/weapon.h"
#include "tests/engine/desktop_backend/picture.h"
#include "tests/engine/desktop_backend/screenshot.h"

namespace {

using namespace engine;
using fixture::Picture;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kStep = 1.f / 60.f;

class LevelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fixture::OpenOffscreen(backend_, kWidth, kHeight))
            GTEST_SKIP() << fixture::kNoContext;
        RenderSettings::SetAmbientLight({0.55f, 0.55f, 0.55f, 1});
        content::BuildResourceManager();
        content::BuildPlayerPrefsManager();
        content::StickFigureBuilder::ApplyLayerCollisions();
        scene_ = content::WorldBuilder::Build();
        world_ = scene_.world.get();
        world_->onStageReady.Add([this] { ready_ = true; });
        backend_.RunFrame(kStep);
    }

    // Loads the stage and plays its intro through; `atIntro(frame)` runs after each frame of
    // it, while the intro's camera shows the enemy side and then comes to the player.
    void LoadAndWait(int level, std::function<void(int)> atIntro = {}) {
        ready_ = false;
        world_->LoadStage(level, false);
        for (int i = 0; i < 600 && !ready_; ++i) {
            backend_.RunFrame(kStep);
            if (atIntro) atIntro(i);
        }
        ASSERT_TRUE(ready_);
        for (int i = 0; i < 30; ++i)  // the camera settles on the player
            backend_.RunFrame(kStep);
    }

    static int Frame(float seconds) { return static_cast<int>(seconds / kStep); }

    Picture Screenshot(const std::string& name) {
        return fixture::SaveAndReadScreenshot(backend_, name);
    }

    // Where a world point lands on the screen; false when it is off screen.
    bool OnScreen(Vector3 world, Vector3& screen) const {
        screen = scene_.mainCamera->WorldToScreenPoint(world);
        return screen.z > 0 && screen.x >= 4 && screen.y >= 4 && screen.x < kWidth - 4 &&
               screen.y < kHeight - 4;
    }

    // A fighter reads as a figure: its head and chest are on screen and stand out from the
    // scene a little above its head (dark against a day sky, red against the dusk).
    void ExpectFighter(const Picture& p, fight::Actor* fighter, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(fighter, nullptr);
        ASSERT_TRUE(fighter->gameObject()->activeInHierarchy());
        const Vector3 head = fighter->headBone->position();
        const Vector3 chest =
            fighter->spine ? fighter->spine->position() : head - Vector3(0, 0.4f, 0);
        Vector3 s, above;
        ASSERT_TRUE(OnScreen(head, s)) << "head off screen at " << s.x << "," << s.y;
        ASSERT_TRUE(OnScreen(head + Vector3(0, 0.45f, 0), above));
        const Color sky = p.Mean(static_cast<int>(above.x), static_cast<int>(above.y), 1);
        const Color h = p.Mean(static_cast<int>(s.x), static_cast<int>(s.y), 1);
        EXPECT_GT(Picture::Distance(h, sky), 0.25f) << "head " << h << " against " << sky;
        ASSERT_TRUE(OnScreen(chest, s));
        const Color c = p.Mean(static_cast<int>(s.x), static_cast<int>(s.y), 1);
        EXPECT_GT(Picture::Distance(c, sky), 0.25f) << "chest " << c << " against " << sky;
    }

    // The theme's sky at the top of the window and its floor under the player's feet.
    void ExpectStage(const Picture& p, int theme) {
        const auto& sources = *scene_.sources;
        const Color skyTop = sources.stages.themes[static_cast<size_t>(theme)].skyTop;
        const Color top = p.Mean(kWidth / 2, kHeight - 12, 4);
        EXPECT_LT(Picture::Distance(top, skyTop), 0.25f) << "sky " << top << " vs " << skyTop;
        Vector3 s;
        const Vector3 floor = world_->localActor->transform()->position() + Vector3(1.5f, 0, 1.2f);
        ASSERT_TRUE(OnScreen(floor, s));
        const Color ground = sources.stages.themes[static_cast<size_t>(theme)].ground;
        const Color g = p.Mean(static_cast<int>(s.x), static_cast<int>(s.y), 2);
        EXPECT_LT(Picture::Distance(g, ground), 0.3f) << "floor " << g << " vs " << ground;
    }

    Engine engine_;
    desktop::DesktopBackend backend_{engine_};
    content::WorldScene scene_;
    fight::World* world_ = nullptr;
    bool ready_ = false;
};

TEST_F(LevelWindowTest, ANormalStageShowsThePlayerTheEnemyAndTheMeadow) {
    // The intro shows the enemy taking its stance, then the camera comes to the player.
    LoadAndWait(1, [this](int frame) {
        if (frame == Frame(1.8f))
            ExpectFighter(Screenshot("level_normal_intro.png"), world_->remoteActor.get(), "enemy");
    });
    const Picture p = Screenshot("level_normal.png");
    ASSERT_EQ(p.width, kWidth);
    ExpectFighter(p, world_->localActor.get(), "player");
    ExpectStage(p, 0);
}

TEST_F(LevelWindowTest, ABonusStageShowsThePlayerAndTheGems) {
    LoadAndWait(4);
    const Picture p = Screenshot("level_bonus.png");
    ExpectFighter(p, world_->localActor.get(), "player");
    ExpectStage(p, 0);
    // The run's view on the first gem, which hangs ahead of the player: bright against the sky.
    const auto& items = world_->currentStage->bonusItems();
    ASSERT_FALSE(items.empty());
    world_->cameraUnit->SetTarget(items[0]->model());
    world_->cameraUnit->ChangeValue(std::string("Bonus"));
    for (int i = 0; i < 10; ++i)
        backend_.RunFrame(kStep);
    const Picture run = Screenshot("level_bonus_run.png");
    Vector3 s;
    ASSERT_TRUE(OnScreen(items[0]->model()->position(), s));
    const Color gem = run.Mean(static_cast<int>(s.x), static_cast<int>(s.y), 1);
    EXPECT_GT(gem.g, gem.r + 0.2f) << gem;
}

TEST_F(LevelWindowTest, AVipStageShowsItsLineOfEnemies) {
    // The intro goes along the line, half a second per enemy, each one in view in its turn.
    int seen = 0;
    LoadAndWait(9, [&](int frame) {
        for (int i = 0; i < world_->PlacedEnemyCount(); ++i) {
            if (frame != Frame(0.5f * static_cast<float>(i) + 0.45f)) continue;
            const std::string name = "enemy " + std::to_string(i);
            ExpectFighter(Screenshot("level_vip_intro_" + std::to_string(i) + ".png"),
                          world_->remoteActors[static_cast<size_t>(i)].get(), name.c_str());
            ++seen;
        }
    });
    EXPECT_GE(seen, 2);
    const Picture p = Screenshot("level_vip.png");
    ExpectFighter(p, world_->localActor.get(), "player");
    ExpectStage(p, 3);
}

TEST_F(LevelWindowTest, ABossStageShowsTheBossWithItsSword) {
    LoadAndWait(11, [this](int frame) {
        if (frame == Frame(2.5f))
            ExpectFighter(Screenshot("level_boss_intro.png"), world_->bossActor.get(), "boss");
    });
    const Picture p = Screenshot("level_boss.png");
    ExpectFighter(p, world_->localActor.get(), "player");
    ASSERT_TRUE(world_->bossActor->rightWeapon);
    ExpectStage(p, 3);
}

}  // namespace
