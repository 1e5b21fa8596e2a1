// A whole tower stage, headless: the world as the scene holds it, the enemy killed, the walk and
// the jump into the catapult, the fire gauge pressed by script, the throw, the flight, the
// break and the spin, and the result screen's progress step.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/level/world_builder.h"
#include "content/screens/fire_gauge_builder.h"
#include "engine/animation/animator.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/fighter/actor.h"
#include "fight/fighter/ragdoll.h"
#include "fight/level/world.h"
#include "fight/tower/catapult.h"
#include "fight/tower/tower.h"
#include "game/progress/tower_progress.h"
#include "game/screens/fire_guage.h"
#include "tests/content/world_fixture.h"

namespace {

using namespace engine;
using fight::World;
using game::PlayerPrefsManager;

constexpr float kFrame = 1.f / 64.f;  // the fixture's frame
constexpr int kTowerLevel = 5;        // cycle position 4

int FramesIn(float seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

class TowerStageTest : public content::WorldScene_ {
protected:
    void SetUp() override {
        WorldScene_::SetUp();
        if (HasFatalFailure()) return;
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        gauge_ = content::FireGaugeBuilder::Build(static_cast<RectTransform*>(canvas->transform()));
        gauge_->onFire = [this](bool perfect) { world_->Fire(perfect); };
        world_->onTowerStageStart.Add([this] { towerStageStartAt_ = frame(); });
        world_->onCatapultReady.Add([this] {
            catapultReadyAt_ = frame();
            gauge_->gameObject()->SetActive(true);
            gauge_->InitFireGauge();
        });
        world_->onTowerShotDone.Add([this] {
            ++shotsDone_;
            shotDoneAt_ = frame();
            // The end of the stage stops every routine of the level controller at once.
            world_->StopFight(false);
        });
        backend_.ClearRecords();
    }

    int frame() const { return engine_.time().frameCount; }
    void Run(int n) { Frames(n); }
    // Steps until `done` holds, at most `limit` frames; true when it came.
    template <class F>
    bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_.Step(kFrame);
        }
        return done();
    }
    int SoundFrame(const std::string& clip) const {
        for (const auto& s : backend_.sounds())
            if (s.clip == clip) return static_cast<int>(s.frame);
        return -1;
    }

    fight::Tower* tower() const { return world_->GetCurrentTower(); }
    fight::Catapult* catapult() const { return world_->GetCatapult(); }

    void LoadAndWin(bool retry) {
        Load(kTowerLevel, retry);
        ASSERT_EQ(Count("ready"), 1);
        ASSERT_TRUE(world_->isTowerStage);
        fight::Actor* enemy = world_->currentEnemy.get();
        ASSERT_TRUE(enemy);
        killedAt_ = frame();
        world_->KillActor(enemy, nullptr, enemy->transform()->position());
    }

    game::FireGuage* gauge_ = nullptr;
    int killedAt_ = -1, towerStageStartAt_ = -1, catapultReadyAt_ = -1, shotDoneAt_ = -1;
    int shotsDone_ = 0;
};

TEST_F(TowerStageTest, WholeStageFromTheKillToTheSpin) {
    PlayerPrefsManager::SetTowerNum(1);
    PlayerPrefsManager::SetTowerBreakNum(1);
    LoadAndWin(false);
    ASSERT_EQ(tower()->gameObject(), world_->towers[1].get());
    EXPECT_EQ(tower()->currentPart, 1);
    ASSERT_EQ(tower()->preparedParts.size(), 2u);

    // 1.5 s of real time after the kill, the tower part begins; no kill event on a tower stage.
    ASSERT_TRUE(RunUntil([&] { return towerStageStartAt_ >= 0; }, FramesIn(3)));
    EXPECT_NEAR(towerStageStartAt_ - killedAt_, FramesIn(1.5f), 1);
    EXPECT_EQ(Count("enemyKilled"), 0);
    EXPECT_TRUE(world_->towerParent->activeInHierarchy());
    EXPECT_TRUE(world_->catapult->activeInHierarchy());

    // The walk: 1 s to 2 short of the seat.
    const Vector3 seat = catapult()->bulletPoint->position();
    Run(FramesIn(1));
    const Vector3 walkEnd(seat.x - 2, 0, seat.z);
    EXPECT_LT(Magnitude(player()->transform()->position() - walkEnd), 1e-4f);

    // The jump along the arc, onto the seat.
    float jump = 0;
    fight::Catapult::GetStartVelocity(walkEnd, fight::Catapult::GetArcApex(walkEnd, seat), seat,
                                      -10, jump);
    Run(FramesIn(jump * 0.5f));
    // Half-way through the flight it passes the apex of the arc.
    EXPECT_LT(
        Magnitude(player()->transform()->position() - fight::Catapult::GetArcApex(walkEnd, seat)),
        0.1f);
    Run(FramesIn(jump * 0.5f) + 2);
    EXPECT_LT(Magnitude(player()->transform()->position() - seat), 1e-4f);
    const int landed = frame();
    Run(2);
    EXPECT_EQ(player()->animator->currentStateName(), "Sitdown");

    // 1.5 s after sitting down the gauge comes up.
    ASSERT_TRUE(RunUntil([&] { return catapultReadyAt_ >= 0; }, FramesIn(3)));
    EXPECT_NEAR(catapultReadyAt_ - landed, FramesIn(1.5f), 2);
    EXPECT_LT(Magnitude(player()->transform()->position() - seat), 1e-3f);

    // The scripted press: the needle swings to the middle in half a second.
    Run(FramesIn(0.5f));
    gauge_->fireButton->onClick.Invoke();
    ASSERT_TRUE(gauge_->IsPerfect());
    const int pressed = frame();

    // One second later the shot: the load swing, then the release in the 52nd throw frame.
    ASSERT_TRUE(RunUntil([&] { return player()->transform()->parent() == nullptr; }, FramesIn(4)));
    const int released = frame();
    EXPECT_NEAR(released - pressed, FramesIn(1) + 64 + 52, 1);
    EXPECT_EQ(SoundFrame("SlingShot"), released);
    const Vector3 aim = tower()->GetPartCenter(2);  // perfect: the part above
    EXPECT_LT(Magnitude(catapult()->releaseEnd - aim), 1e-4f);
    float flight = 0;
    const Vector3 v = fight::Catapult::GetStartVelocity(
        catapult()->releaseStart, catapult()->releaseApex, catapult()->releaseEnd, -10, flight);
    ASSERT_GT(flight, 0.5f);

    // The ragdoll flies on the arc.
    Run(2);
    fight::Ragdoll* ragdoll = player()->ragdoll.get();
    ASSERT_TRUE(ragdoll->gameObject()->activeInHierarchy());
    EXPECT_FALSE(player()->model->gameObject()->activeInHierarchy());
    EXPECT_TRUE(player()->fireEffect->activeInHierarchy());
    EXPECT_GT(ragdoll->bodyRigid->velocity().x, v.x * 0.8f);
    EXPECT_EQ(SoundFrame("SlingFly"), -1);
    Run(FramesIn(0.5f) - 2);
    EXPECT_NEAR(SoundFrame("SlingFly"), released + FramesIn(0.5f), 1);

    // The parts break when the flight time is up, both of them on a perfect shot.
    ASSERT_TRUE(RunUntil([&] { return !tower()->parts[1]->activeSelf(); }, FramesIn(flight) + 10));
    const int broke = frame();
    EXPECT_NEAR(broke - released, FramesIn(flight), 2);
    EXPECT_LT(Magnitude(ragdoll->body->position() - aim), 1.5f);  // it arrived with its arc
    EXPECT_FALSE(tower()->parts[2]->activeSelf());
    EXPECT_TRUE(tower()->parts[3]->activeSelf());
    EXPECT_EQ(SoundFrame("DestroyTower"), broke);
    EXPECT_FALSE(ragdoll->gameObject()->activeInHierarchy());
    for (const auto& set : tower()->preparedParts) {
        EXPECT_TRUE(set.root->activeInHierarchy());
        for (const auto& f : set.fragments)
            EXPECT_TRUE(f->GetComponent<Rigidbody>());
    }

    // One second later the shot is done, once, and the camera keeps turning even though the
    // subscriber stopped every routine of the level controller.
    ASSERT_TRUE(RunUntil([&] { return shotsDone_ > 0; }, FramesIn(2)));
    EXPECT_NEAR(shotDoneAt_ - broke, FramesIn(1), 1);
    const float yaw = world_->cameraUnit->angles.y;
    Run(FramesIn(1));
    EXPECT_NEAR(world_->cameraUnit->angles.y - yaw, 10, 0.5f);
    EXPECT_TRUE(world_->towerSpinRunning());
    Run(FramesIn(3));
    EXPECT_EQ(shotsDone_, 1);

    // The result screen moves the progress on once: two parts for the perfect shot.
    const game::TowerProgressStep step =
        game::TowerProgress::Advance(gauge_->IsPerfect(), nullptr, nullptr);
    EXPECT_EQ(step.brokenBefore, 1);
    EXPECT_EQ(PlayerPrefsManager::GetTowerBreakNum(), 3);
    EXPECT_EQ(PlayerPrefsManager::GetTowerNum(), 1);

    // The next visit stands on three broken parts, and the spin ends with the load.
    world_->LoadStage(kTowerLevel + 11, false);
    Run(1);
    EXPECT_FALSE(world_->towerSpinRunning());
}

TEST_F(TowerStageTest, RetrySetsTheTowerUpAgainAndNeedsANewShot) {
    PlayerPrefsManager::SetTowerNum(0);
    PlayerPrefsManager::SetTowerBreakNum(3);
    LoadAndWin(false);
    ASSERT_TRUE(RunUntil([&] { return catapultReadyAt_ >= 0; }, FramesIn(8)));
    gauge_->fireButton->onClick.Invoke();  // the needle at the end: a normal shot
    EXPECT_FALSE(gauge_->IsPerfect());
    ASSERT_TRUE(RunUntil([&] { return !tower()->parts[3]->activeSelf(); }, FramesIn(8)));
    EXPECT_TRUE(tower()->parts[4]->activeSelf());
    const Ref<GameObject> oldRoot = tower()->preparedParts[0].root;

    // A retry before the win is counted: the parts stand again, nothing has burst.
    catapultReadyAt_ = -1;
    LoadAndWin(true);
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(tower()->currentPart, 3);
    EXPECT_TRUE(tower()->parts[3]->activeSelf());
    EXPECT_FALSE(tower()->parts[2]->activeSelf());
    for (const auto& set : tower()->preparedParts)
        EXPECT_FALSE(set.root->activeSelf());
    // The kill leads to the catapult again, not to a plain win, and nothing is done unshot.
    ASSERT_TRUE(RunUntil([&] { return catapultReadyAt_ >= 0; }, FramesIn(8)));
    EXPECT_EQ(Count("enemyKilled"), 0);
    Run(FramesIn(6));
    EXPECT_EQ(shotsDone_, 0);
}

TEST_F(TowerStageTest, PerfectShotOnTheTopPartBreaksItAlone) {
    PlayerPrefsManager::SetTowerBreakNum(4);
    LoadAndWin(false);
    ASSERT_TRUE(RunUntil([&] { return catapultReadyAt_ >= 0; }, FramesIn(8)));
    world_->Fire(true);
    EXPECT_LT(Magnitude(tower()->GetTargetPoint(true) - tower()->GetPartCenter(4)), 1e-5f);
    ASSERT_TRUE(RunUntil([&] { return shotsDone_ > 0; }, FramesIn(10)));
    EXPECT_FALSE(tower()->parts[4]->activeSelf());
    ASSERT_EQ(tower()->preparedParts.size(), 1u);
    EXPECT_TRUE(tower()->preparedParts[0].root->activeInHierarchy());
}

}  // namespace
