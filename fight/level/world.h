#pragma once
// The level controller: one scene component that owns the fighters, the stage templates, the
// towers and the catapult, the chasing camera and the stage effects. It works out where a level
// falls in the cycle of 11, builds the stage, places the fighters in their poses, plays the
// intro, runs the dash with its slow motion and stall watch, decides the fight's outcome (kills,
// VIP stages, the three boss rounds) and reports all of it through its events.
//
// Split over files by concern: world.cpp (creation, loading, the intro), world_run.cpp (the
// dash, slow motion, stall watch), world_outcome.cpp (kills, boss rounds, the guns),
// world_tower.cpp (the catapult shot of the tower stages).
// Configure the fields on an inactive object, then activate it: creation reads them once.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/core.h"
#include "fight/fighter/actor.h"
#include "fight/level/boss_stage_info.h"
#include "fight/level/stage.h"
#include "fight/level/stage_type.h"
#include "fight/level/vip_stage_info.h"
#include "fight/posing/pose_editor.h"
#include "library/scene/chasing_camera_unit.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace fight {

class Catapult;
class Tower;
class Weapon;
class WeaponOwner;

class World : public engine::Behaviour {
public:
    static constexpr int kBossRoundCount = 3;
    static constexpr float kFollowUpDelay = 1.5f;  // real time after a decisive hit
    static constexpr float kLoopVolume = 0.2f;
    static constexpr float kStoppedLoopVolume = 0.12f;

    // Events (raising one without subscribers does nothing).
    engine::Event<> onStageReady;
    engine::Event<> onFightStart;
    engine::Event<> onFightStalled;
    engine::Event<> onEnemyKilled;
    engine::Event<> onPlayerKilled;
    engine::Event<> onTowerStageStart;
    engine::Event<> onCatapultReady;
    engine::Event<> onTowerShotDone;
    engine::Event<float> onBossIntro;
    engine::Event<float, bool> onBossHealthChanged;
    engine::Event<> onBossRoundWon;

    // Configured on the scene object.
    engine::Ref<engine::GameObject> tutorial;
    std::vector<engine::Prefab> stagePrefabs;
    std::vector<engine::Prefab> bonusStagePrefabs;
    std::vector<engine::Prefab> vipStagePrefabs;
    std::vector<engine::Prefab> bossStagePrefabs;
    engine::Ref<PoseEditor> localActorPrePose;
    engine::Ref<PoseEditor> longRangeWeaponPose;
    engine::Ref<engine::GameObject> towerParent;
    engine::Ref<engine::GameObject> catapult;
    engine::Ref<Actor> localActor;
    engine::Ref<Actor> remoteActor;
    engine::Ref<engine::Transform> remoteActorsParent;
    engine::Ref<Actor> bossActor;
    engine::Ref<engine::GameObject> bossEffect;
    std::shared_ptr<engine::Material> localMaterial;
    std::shared_ptr<engine::Material> remoteMaterial;
    // Templates of the hit effect on the player and on an enemy; each hit makes a free copy.
    engine::Prefab hitEffectLocal;
    engine::Prefab hitEffectRemote;
    engine::AnimationCurve moveCurve;
    float transitionToDashTime = 0.5f;
    float transitionToMidTime = 0.2f;
    engine::AnimationCurve transitionToMidCurve;
    float transitionPoseTime = 0.2f;
    engine::Ref<engine::Camera> enemyCamera;
    engine::Ref<engine::Camera> additionalEnemyCamera;
    engine::Ref<engine::GameObject> victoryEffect;
    engine::Ref<engine::GameObject> levelUpEffect;
    engine::Ref<engine::GameObject> levelUpEffect2;

    // Run time.
    engine::Ref<tarnwick::ChasingCameraUnit> cameraUnit;
    engine::Ref<tarnwick::ChasingCameraUnit> bossCameraUnit;
    engine::Ref<Stage> currentStage;
    StageType stageType = StageType::None;
    int level = 0;
    int cyclePosition = 0;
    bool sameLevel = false;
    std::vector<engine::Ref<Actor>> remoteActors;
    engine::Ref<Actor> currentEnemy;
    engine::Ref<VipStageInfo> vipInfo;
    engine::Ref<BossStageInfo> bossInfo;
    int bossRound = 1;
    int savedBossRound = 1;
    int bossRoundCount = kBossRoundCount;
    // The towers are the children of towerParent; the tower component drives their parts.
    std::vector<engine::Ref<engine::GameObject>> towers;
    engine::Ref<engine::GameObject> currentTower;
    bool isTowerStage = false;
    bool fightOver = false;
    float fixedDeltaTime = 0.02f;
    engine::Ref<engine::Transform> middleOfActors;
    std::string musicName;
    bool ambiencePlaying = false;
    int builtIndex = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Stage building (world.cpp).
    static StageType GetStageType(int level, int& cycle, int& position) {
        return LevelCycle::GetStageType(level, cycle, position);
    }
    void LoadStage(int level, bool retry);
    void ShowTutorial();
    void HideTutorial();
    void ShowLevelUpEffect();
    void ShowVictoryEffect();
    Stage* GetCurrentStage() const { return currentStage.get(); }
    StageType GetCurrentStageType() const { return stageType; }
    // The several-enemy layout's placed fighters: the first n of remoteActors.
    int PlacedEnemyCount() const;

    // The run (world_run.cpp).
    void BeginFight();
    void StopFight(bool restoreTime);
    void SlowMotion(float factor, float maxTime);
    void RestoreTimeScale();

    // The outcome (world_outcome.cpp).
    void KillActor(Actor* killed, engine::Transform* hitTransform, engine::Vector3 point);
    void ShowHitEffect(Actor* fighter, engine::Vector3 point);
    void WatchWeapon(Weapon* weapon);
    void FireWhenPosed();
    void FireAll();
    void CheckWeaponsLeft();
    static bool HasUsableWeapon(const std::vector<engine::Ref<Weapon>>& weapons);
    // Bonus items report their hits here; the reward is counted at the end of the stage.
    void OnBonusItemHit() {}
    void HitBoss(engine::Vector3 point);
    void StartBossRound();
    void EndBossRound();
    void ShowBossFear();
    void HideBossEffect();
    void CelebratePlayer();
    void ResetBossRound() { bossRound = 1; }
    void NextBossRound() { ++bossRound; }
    void SaveBossRound() { savedBossRound = bossRound; }
    void RestoreBossRound() { bossRound = savedBossRound; }
    // The tower stage (world_tower.cpp). The tower part of a tower stage begins: the player
    // walks to the catapult and sits in it, and the fire gauge's press calls Fire.
    static constexpr float kTowerWalkTime = 1.f;
    static constexpr float kTowerWalkGap = 2.f;  // the walk ends this far short of the seat
    static constexpr float kCatapultReadyDelay = 1.5f;
    static constexpr float kSlingFlyDelay = 0.5f;
    static constexpr float kShotDoneDelay = 1.f;
    static constexpr float kSpinSpeed = 10.f;  // degrees per second about up
    void StartTowerStage();
    void Fire(bool perfect);
    Tower* GetCurrentTower() const;
    Catapult* GetCatapult() const;
    bool towerSpinRunning() const { return towerSpinRoutine_.running(); }

    // Routine slots, read by tests.
    bool slowMotionRunning() const { return slowMotionRoutine_.running(); }
    bool introRunning() const { return introRoutine_.running(); }

private:
    void SetupEnemy(bool retry);
    void SetupVipEnemies(bool retry);
    void SetupCurrentTower();
    int EnemySkin(Actor* enemy, bool retry) const;
    void ApplyPose(PoseEditor* pose, Actor* fighter, bool animated = false, float time = 0);
    void SetEnemyCamera(engine::Vector3 local, float size);
    void FinishIntro();
    void ChaseBody(Actor* fighter, bool ragdoll);
    bool ActiveAndAlive(const Actor* fighter) const;
    // The outcome follow-up, 1.5 s of real time later; scheduled after the event it follows.
    void FollowUp(std::function<void()> action);
    void ApplyGunPose(Weapon* weapon);
    void OnObstacleHit(engine::Vector3 point);

    engine::Routine PlayMusic(std::string name, bool ambience);
    engine::Routine StageIntro(bool retry);
    engine::Routine DashToEnemy(engine::Vector3 destination, float slowStartX);
    engine::Routine WatchStall(float destinationX);
    engine::Routine SlowMotionRoutine(float factor, float maxTime);
    engine::Routine TowerIntro();
    engine::Routine SpinCamera();
    void OnCatapultRelease(engine::Vector3 velocity, float flightTime, bool perfect);
    void OnTowerBreak();
    engine::Routine FollowHeight(engine::Ref<engine::Transform> part,
                                 engine::Ref<engine::Transform> target, float offset);

    engine::Coroutine musicRoutine_;
    engine::Coroutine slowMotionRoutine_;
    engine::Coroutine bossEffectRoutine_;
    engine::Coroutine towerSpinRoutine_;
    engine::Coroutine introRoutine_;
    engine::EventToken bodyContactToken_ = 0;
};

}  // namespace fight
