/*
 * Prepares the scene once, then loads levels and plays their intros. Awake gathers the fighters
 * and towers and subscribes to fighter events; Start adds materials and weapon handlers. LoadStage
 * rebuilds the stage when the level number changes, resets the fighters and starts StageIntro,
 * which poses them over several frames and ends in FinishIntro, where onStageReady is raised. Both
 * work on currentStage, vipInfo, bossInfo and bossRound, so LoadStage stops the running coroutines
 * before it touches them.
 */
#include "fight/level/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "fight/data/player_prefs_manager.h"
#include "fight/data/resource_manager.h"
#include "fight/fighter/actor.h"
#include "fight/level/boss_stage_info.h"
#include "fight/level/chasing_camera_unit_sequence.h"
#include "fight/level/stage.h"
#include "fight/level/vip_stage_info.h"
#include "fight/posing/actor_handle_ui.h"
#include "fight/posing/pose_editor.h"
#include "fight/tower/tower.h"
#include "fight/weapons/weapon.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/time_extensions.h"
#include "library/sound/sound_manager.h"

namespace fight {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using game::PlayerPrefsManager;
using game::WeaponType;
using tarnwick::MonoBehaviourExtensions;
using tarnwick::SoundManager;
using tarnwick::TimeExtensions;

namespace {

// A null reference is skipped, so callers can pass optional scene objects unchecked.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// For components, whose game object is switched. A Ref<GameObject> goes to the plain overload
// above, which C++ prefers over a template on an equal match.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

// Subscriptions made here and in Start are not repeated by LoadStage, so they have to last across
// loads. The exception is onBodyContact, which LoadStage clears and fills itself.
void World::Awake() {
    cameraUnit = GetComponentInChildren<tarnwick::ChasingCameraUnit>(true);
    // Recorded before any slow motion can change it; LoadStage restores the physics step from this
    // value.
    fixedDeltaTime = engine::Time::fixedDeltaTime();
    SetShown(victoryEffect, false);
    SetShown(levelUpEffect, false);
    SetShown(levelUpEffect2, false);
    middleOfActors = GameObject::Create("MiddleOfActors", transform())->transform();
    if (bossActor)
        bossCameraUnit = bossActor->GetComponentInChildren<tarnwick::ChasingCameraUnit>(true);

    // The handlers capture this reference and test it before use, instead of holding a bare this
    // pointer.
    const Ref<World> self(this);
    if (localActor) {
        localActor->SetIsPlayer(true);
        localActor->onPoseFinished.Add([self] {
            if (self) self->FireWhenPosed();
        });
    }
    remoteActors.clear();
    if (remoteActorsParent)
        for (Actor* a : remoteActorsParent->GetComponentsInChildren<Actor>(true))
            remoteActors.emplace_back(a);

    // Shared by the player, the enemies and the boss, so a weapon broken on either side leads to
    // the same CheckWeaponsLeft. The null test covers a missing player or boss.
    auto watchBroken = [self](Actor* a) {
        if (!a) return;
        a->onWeaponBroken.Add([self] {
            if (self) self->CheckWeaponsLeft();
        });
    };
    watchBroken(localActor.get());
    if (localActor) localActor->fixRotationDelay = 0.1f;
    for (const auto& a : remoteActors) {
        watchBroken(a.get());
        a->fixRotationDelay = 0.2f;
    }
    watchBroken(bossActor.get());
    if (bossActor) bossActor->fixRotationDelay = 0.2f;

    // One tower per direct child of towerParent, in child order; SetupCurrentTower indexes this
    // list.
    towers.clear();
    if (towerParent)
        for (Transform* child : towerParent->transform()->children())
            towers.emplace_back(child->gameObject());
    // Published even when it is 0, so the stored count matches this scene.
    PlayerPrefsManager::towerCount = static_cast<int>(towers.size());

    if (localActor) {
        localActor->useFixRotation = true;
        localActor->onObstacleContact.Add([self](Vector3 point) {
            if (self) self->OnObstacleHit(point);
        });
    }
}

// Relies on Awake having filled remoteActors, since both the materials and the weapon handlers go
// to that list.
void World::Start() {
    if (localActor) localActor->SetBodyMaterial(localMaterial);
    // Set on its own because remoteActor is a configured field and need not be in the list;
    // SetupEnemy later points it at the list's first fighter.
    if (remoteActor) remoteActor->SetBodyMaterial(remoteMaterial);
    for (const auto& a : remoteActors)
        if (a) a->SetBodyMaterial(remoteMaterial);

    const Ref<World> self(this);
    auto watch = [self](Actor* a) {
        if (!a) return;
        a->onWeaponEquipped.Add([self](Weapon* w) {
            if (self) self->WatchWeapon(w);
        });
    };
    watch(localActor.get());
    watch(bossActor.get());
    for (const auto& a : remoteActors)
        watch(a.get());
    // A second handler for the player alone: its weapons are watched like the others, and a gun
    // also changes its pose.
    if (localActor)
        localActor->onWeaponEquipped.Add([self](Weapon* w) {
            if (self) self->ApplyGunPose(w);
        });
}

// Weapons without useBullet leave the pose untouched. The pose is applied at once, not animated.
void World::ApplyGunPose(Weapon* weapon) {
    if (weapon && weapon->useBullet && longRangeWeaponPose && localActor)
        longRangeWeaponPose->ApplyPose(localActor.get(), false, 0);
}

// An obstacle kills the player outright; there is no hit transform to pass, just the contact
// point.
void World::OnObstacleHit(Vector3 point) {
    KillActor(localActor.get(), nullptr, point);
}

// The smaller of the two counts, so an index below it is valid in both lists: 3 poses and 2
// fighters give 2. Without a several-enemy layout the result is 0.
int World::PlacedEnemyCount() const {
    if (!vipInfo) return 0;
    return static_cast<int>(std::min(vipInfo->GetEnemyPoses().size(), remoteActors.size()));
}

// Callers pass whatever the stage holds; with no pose or no fighter, the fighter stays as it is.
void World::ApplyPose(PoseEditor* pose, Actor* fighter, bool animated, float time) {
    if (pose && fighter) pose->ApplyPose(fighter, animated, time);
}

void World::SetEnemyCamera(Vector3 local, float size) {
    if (!enemyCamera) return;
    enemyCamera->transform()->SetLocalPosition(local);
    enemyCamera->SetOrthographicSize(size);
}

// Loads a level, or plays it again when the number is unchanged. The order matters: stop old
// routines, replace the stage, arm the tower or contact handling, reset the fighters, then start
// the intro on the finished setup.
void World::LoadStage(int newLevel, bool retry) {
    // Must come first: a running StageIntro holds raw pointers to the stage and its poses across
    // its waits, and the stage may be destroyed below.
    StopAllCoroutines();
    if (newLevel < 1) {
        engine::Debug::LogWarning("World: level " + std::to_string(newLevel) + " counts as 1");
        newLevel = 1;
    }
    // Compared before level is overwritten. The field starts at 0 and newLevel is at least 1 here,
    // so the first load always builds a stage.
    sameLevel = newLevel == level;
    level = newLevel;

    int c = 0, p = 0;
    stageType = GetStageType(level, c, p);
    cyclePosition = p;
    PlayerPrefsManager::SetNormalizedStageIndex(p);

    // Everyone is hidden first; the setup below shows just the fighters this stage uses, so none
    // is left over from a bigger layout.
    for (const auto& a : remoteActors)
        SetShown(a, false);
    SetShown(towerParent, false);
    SetShown(catapult, false);
    // Drops all listeners, not just the one behind bodyContactToken_. Without this, the contact
    // kill of a VIP stage would carry over into other stages, and reloading would stack handlers.
    if (localActor) localActor->onBodyContact.Clear();
    bodyContactToken_ = 0;
    isTowerStage = false;

    // 0 unless this load builds the stage again.
    builtIndex = 0;
    // The same level keeps its built stage together with the vipInfo and bossInfo found in it.
    if (!sameLevel) {
        if (currentStage) engine::Object::Destroy(currentStage->gameObject());
        currentStage = nullptr;
        // The layout belongs to the destroyed stage; left null, it also makes the enemy setup fall
        // back to a single enemy.
        vipInfo = nullptr;
        // Normal stages, and any type not named below, draw from stagePrefabs.
        const std::vector<engine::Prefab>* list = &stagePrefabs;
        if (stageType == StageType::Bonus) list = &bonusStagePrefabs;
        if (stageType == StageType::Vip) list = &vipStagePrefabs;
        if (stageType == StageType::Boss) list = &bossStagePrefabs;
        // The size of the chosen list goes in, so the template index is worked out for that list.
        // A negative index means there is nothing to build.
        const LevelCycleInfo info = LevelCycle::Describe(level, static_cast<int>(list->size()));
        if (info.stageOrder > 0) PlayerPrefsManager::SetNormalStageOrder(info.stageOrder);
        if (info.templateIndex < 0) {
            engine::Debug::LogError("World: no stage templates for level " + std::to_string(level) +
                                    "; the stage stays empty");
        } else {
            GameObject* go =
                (*list)[static_cast<size_t>(info.templateIndex)].Instantiate(transform());
            currentStage = go ? go->GetComponent<Stage>() : nullptr;
            builtIndex = info.templateIndex;
            if (!currentStage)
                engine::Debug::LogError("World: the template of level " + std::to_string(level) +
                                        " has no Stage");
        }
        // Normal stages are searched too, not just VIP ones: it is the layout found, not the stage
        // type, that later selects several enemies.
        if (currentStage && stageType != StageType::Bonus && stageType != StageType::Boss) {
            vipInfo = currentStage->GetComponentInChildren<VipStageInfo>(true);
            // A layout without poses places nobody: it is the one-enemy stage.
            if (vipInfo && vipInfo->GetEnemyPoses().empty()) vipInfo = nullptr;
        }
        if (stageType == StageType::Bonus) bossInfo = nullptr;
        if (stageType == StageType::Boss) {
            bossInfo =
                currentStage ? currentStage->GetComponentInChildren<BossStageInfo>(true) : nullptr;
            if (!bossInfo) engine::Debug::LogError("World: the boss stage has no boss rounds");
        }
    }
    // Re-armed at every load, rebuilt or not, so a retried tower or VIP stage plays as one.
    if (LevelCycle::IsTowerPosition(p) && stageType == StageType::Normal) SetupCurrentTower();
    const Ref<World> self(this);
    // On a VIP stage the player's touch kills: the touched fighter goes to KillActor along with
    // the hit part and the point.
    if (stageType == StageType::Vip && localActor) {
        bodyContactToken_ =
            localActor->onBodyContact.Add([self](Actor* touched, Transform* hit, Vector3 point) {
                if (self) self->KillActor(touched, hit, point);
            });
    }

    // Sky and fog of the stage's theme.
    const auto& skies = game::ResourceManager::GetSkyboxMaterials();
    const auto& fogs = game::ResourceManager::GetSkyboxFogColors();
    int sky = currentStage ? currentStage->skyboxIndex : 0;
    // Clamped so that a wrong index still gives a sky: with 6 skies, 9 becomes 5 and -2 becomes 0.
    if (!skies.empty() && (sky < 0 || sky >= static_cast<int>(skies.size()))) {
        engine::Debug::LogWarning("World: skybox " + std::to_string(sky) + " is out of range");
        sky = std::clamp(sky, 0, static_cast<int>(skies.size()) - 1);
    }
    if (!skies.empty()) engine::RenderSettings::SetSkybox(skies[static_cast<size_t>(sky)]);
    // Checked separately because the fog list can be shorter than the sky list, and because sky
    // stays unclamped when there are no skies. Out of range, the fog colour is left as it was.
    if (sky >= 0 && sky < static_cast<int>(fogs.size()))
        engine::RenderSettings::SetFogColor(fogs[static_cast<size_t>(sky)]);
    if (currentStage) currentStage->gameObject()->SetActive(true);

    if (localActor) {
        const int skins = static_cast<int>(game::ResourceManager::GetCharacterImages().size());
        int skin = PlayerPrefsManager::GetSelectedSkin();
        // -1 is a valid choice, so the range runs from -1 to skins - 1: with 5 skins, 7 becomes 4.
        // With no skins loaded the saved value passes unchanged.
        if (skins > 0 && (skin < -1 || skin >= skins)) {
            engine::Debug::LogWarning("World: skin " + std::to_string(skin) + " is out of range");
            skin = std::clamp(skin, -1, skins - 1);
        }
        // The player starts each load without weapons. The origin is a provisional place;
        // StageIntro moves the player to the stage's own position a frame later.
        localActor->ResetActor(WeaponType::None, WeaponType::None, skin);
        localActor->transform()->SetPosition({0, 0, 0});
    }
    SetShown(remoteActor, false);
    SetShown(bossActor, false);

    switch (stageType) {
        case StageType::Bonus:
            currentEnemy = nullptr;
            SetEnemyCamera({2, 1, -5}, 4.5f);
            break;
        case StageType::Boss:
            if (bossActor) {
                SetShown(bossActor, true);
                bossActor->ResetActor(WeaponType::None, WeaponType::None, -1);
                bossActor->transform()->SetPosition({4, 0, 0});
            }
            // Assigned even when there is no boss, so an enemy from an earlier stage does not stay
            // current.
            currentEnemy = bossActor;
            SetEnemyCamera({3.85f, 1.5f, -5}, 2);
            break;
        // Normal and VIP stages meet here, and vipInfo alone decides between one enemy and
        // several.
        default:
            if (!vipInfo) {
                SetupEnemy(retry);
            } else {
                SetupVipEnemies(retry);
            }
            break;
    }

    if (cameraUnit) {
        cameraUnit->gameObject()->SetActive(true);
        // The call at the top stopped this component's routines; the camera unit's own are stopped
        // here, before its values jump to "Start".
        cameraUnit->StopAllCoroutines();
        cameraUnit->ChangeValue(std::string("Start"));
        cameraUnit->chaseAxis = tarnwick::ChaseAxis::X | tarnwick::ChaseAxis::Y;
    }

    SetShown(tutorial, false);
    SetShown(victoryEffect, false);
    SetShown(bossCameraUnit, false);
    SetShown(bossEffect, false);
    // StageIntro reads the round after waiting a frame, so a caller that wants a later round can
    // set it right after LoadStage returns.
    bossRound = 1;
    fightOver = false;

    // A retry leaves the loops as they are.
    if (!retry) {
        const std::string name = stageType == StageType::Boss ? "BossMusic" : "musicloop";
        const bool ambience = stageType == StageType::Normal && builtIndex < 4;
        // Music already playing with the same ambience setting runs on across levels without a
        // restart. musicName changes in PlayMusic, once the loop has started.
        if (name != musicName || ambience != ambiencePlaying) {
            SoundManager::StopLoop();
            MonoBehaviourExtensions::SafeStartCoroutine(this, musicRoutine_,
                                                        PlayMusic(name, ambience));
        }
    }
    SoundManager::SetVolumeLoop(SoundManager::MuteLoop() ? 0.f : kLoopVolume);
    // Time is put back to normal here because the slow-motion routine may have been cut by
    // StopAllCoroutines before it ended.
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(fixedDeltaTime);

    // Started last, since the intro poses the fighters and reads the stage, vipInfo and bossInfo
    // set above.
    introRoutine_ = StartCoroutine(StageIntro(retry));
}

// Chooses the tower and sets up its parts. LoadStage has hidden towerParent and it is not shown
// here, so switching on the chosen child does not bring the parent back.
void World::SetupCurrentTower() {
    if (towers.empty()) {
        engine::Debug::LogWarning(
            "World: a tower stage without towers is fought as a normal stage");
        // Returning before the flag is set keeps isTowerStage false, as LoadStage left it.
        return;
    }
    isTowerStage = true;
    for (const auto& t : towers)
        SetShown(t, false);
    // The saved number is wrapped again here: the list is what the scene holds now.
    const int index =
        LevelCycle::Wrap(PlayerPrefsManager::GetTowerNum(), static_cast<int>(towers.size()));
    currentTower = towers[static_cast<size_t>(index)];
    SetShown(currentTower, true);
    // Every load sets the parts up again, a retry too: the shot of a try that did not end in a
    // win leaves broken parts and bursting fragments behind.
    if (Tower* tower = GetCurrentTower()) tower->SetupTower(PlayerPrefsManager::GetTowerBreakNum());
}

// On a retry the enemy keeps its costume, so the same try looks the same. Otherwise level 1 gives
// -1, and later levels draw at random from a range that starts at -1 and depends on the number of
// loaded skins. Ask before ResetActor, which takes the result.
int World::EnemySkin(Actor* enemy, bool retry) const {
    if (retry && enemy) return enemy->costumeIndex;
    if (level == 1) return -1;
    const int skins = static_cast<int>(game::ResourceManager::GetCharacterImages().size());
    return engine::Random::Range(-1, skins);
}

void World::SetupEnemy(bool retry) {
    if (remoteActors.empty()) {
        engine::Debug::LogError("World: no enemy fighters under the enemies' parent");
        currentEnemy = nullptr;
        return;
    }
    // From here on, remoteActor is the first fighter in the list, whichever one was configured.
    remoteActor = remoteActors[0];
    SetShown(remoteActor, true);
    const int skin = EnemySkin(remoteActor.get(), retry);
    // Without a built stage both hands get -2, so the enemy can still be reset and placed.
    const auto left = static_cast<WeaponType>(currentStage ? currentStage->weaponTypeLeft : -2);
    const auto right = static_cast<WeaponType>(currentStage ? currentStage->weaponTypeRight : -2);
    remoteActor->ResetActor(left, right, skin);
    remoteActor->transform()->SetPosition({4, 0, 0});
    currentEnemy = remoteActor;
    SetEnemyCamera({3.85f, 1, -5}, 1);
    // Only the base pose for now; StageIntro brings the enemy into its fighting pose from
    // poseEditorRemote.
    if (currentStage) ApplyPose(currentStage->poseEditorBase.get(), remoteActor.get());
}

// Shows and resets the first n fighters; the others stay hidden from LoadStage. Needs vipInfo to
// be set, which LoadStage checks before calling.
void World::SetupVipEnemies(bool retry) {
    const int n = PlacedEnemyCount();
    for (int i = 0; i < n; ++i) {
        Actor* enemy = remoteActors[static_cast<size_t>(i)].get();
        if (!enemy) continue;
        enemy->gameObject()->SetActive(true);
        const int skin = EnemySkin(enemy, retry);
        const WeaponTypePair pair = vipInfo->PairAt(static_cast<size_t>(i));
        enemy->ResetActor(static_cast<WeaponType>(pair.WeaponTypeLeft),
                          static_cast<WeaponType>(pair.WeaponTypeRight), skin);
        // Enemies stand in a row 2 apart, starting where a single enemy would: x is 4, 6, 8 for i
        // = 0, 1, 2.
        enemy->transform()->SetPosition({2.f * static_cast<float>(i) + 4.f, 0, 0});
        if (currentStage) ApplyPose(currentStage->poseEditorBase.get(), enemy);
    }
    SetEnemyCamera({3.85f, 1, -5}, 1);
}

// The name is taken by value because the routine can outlive the LoadStage call whose local string
// it came from.
engine::Routine World::PlayMusic(std::string name, bool ambience) {
    // Asks again each frame until the clip is there. A clip that never arrives keeps this waiting
    // until the next load stops it.
    while (!SoundManager::GetClip(name))
        co_await engine::NextFrame();
    if (ambience) SoundManager::PlayLoop(std::string_view("ambience"), 0);
    SoundManager::PlayLoop(std::string_view(name), 0);
    // Stored once playing: a load that cut the wait starts the music again.
    musicName = name;
    ambiencePlaying = ambience;
}

// Aims the camera at the ragdoll body or the body control's part, and at the fighter's root when
// that part is missing.
void World::ChaseBody(Actor* fighter, bool ragdoll) {
    if (!cameraUnit || !fighter) return;
    Transform* t = ragdoll ? fighter->GetRagdollBody() : fighter->bodyControl.Part.get();
    cameraUnit->ChaseTargetWithAnim(t ? t : fighter->transform(), 0.5f);
}

// Presents the enemies first, then the player, then calls FinishIntro. A retry skips the camera
// moves and poses everyone at once. Each co_await hands control back to the engine, so code after
// one runs in a later frame or after the given time.
engine::Routine World::StageIntro(bool retry) {
    co_await engine::NextFrame();
    if (cameraUnit) {
        // The old target is released before the camera returns to the origin; the branches below
        // give it a new one.
        cameraUnit->SetTarget(nullptr);
        cameraUnit->transform()->SetPosition({0, 0, 0});
    }
    Stage* stage = currentStage.get();
    PoseEditor* base = stage ? stage->poseEditorBase.get() : nullptr;
    if (localActor) {
        localActor->transform()->SetPosition(stage ? stage->GetLocalActorPosition()
                                                   : Stage::kDefaultActorPosition);
        ApplyPose(base, localActor.get());
    }

    // Stays true for bonus and boss stages as well, so a first try always ends with the camera on
    // the player.
    bool presentPlayer = true;  // step 5 after the enemies; a retry frames the player at once
    if (stageType == StageType::Bonus) {
        const Ref<World> self(this);
        // Bonus items are reset on a retry too, as the stage object is kept and its items may have
        // been hit.
        if (stage)
            stage->ResetBonusItems([self] {
                if (self) self->OnBonusItemHit();
            });
    } else if (stageType == StageType::Boss) {
        Actor* boss = bossActor.get();
        BossStageInfo* rounds = bossInfo.get();
        // Rounds count from 1 and poses from 0: round 1 takes pose 0.
        PoseEditor* roundPose = rounds ? rounds->PoseAt(bossRound - 1) : nullptr;
        if (rounds && !roundPose)
            engine::Debug::LogWarning("World: no boss pose for round " + std::to_string(bossRound));
        // The long entrance belongs to the first try of round 1; otherwise the boss goes straight
        // into the round's pose.
        if (retry || bossRound != 1) {
            ApplyPose(roundPose, boss);
        } else if (boss) {
            co_await engine::NextFrame();
            ChaseBody(boss, false);
            ApplyPose(rounds ? rounds->PoseAt(0) : nullptr, boss);
            ShowBossFear();
            ChasingCameraUnitSequence* sequence =
                rounds ? rounds->SequenceAt(bossRound - 1) : nullptr;
            // Without a sequence the total is 0, so onBossIntro still fires and the wait takes no
            // time.
            const float total = sequence ? sequence->GetTotalTime() : 0.f;
            if (sequence) {
                sequence->PlaySequence(cameraUnit.get());
            } else {
                engine::Debug::LogWarning("World: no boss camera move for round " +
                                          std::to_string(bossRound));
            }
            co_await engine::NextFrame();
            // Raised before the wait, so listeners learn how long the entrance will last.
            onBossIntro.Invoke(total);
            co_await TimeExtensions::WaitForSeconds(total);
            // The boss is read again from its reference after the wait. It is put back at x 4 and
            // frozen before being posed, so the round starts from the recorded pose whatever
            // happened during the entrance.
            if (bossActor) {
                bossActor->transform()->SetPosition({4, 0, 0});
                bossActor->FreezeForPosing();
            }
            HideBossEffect();
            ApplyPose(roundPose, bossActor.get());
        }
    } else if (retry) {
        if (!vipInfo) {
            ApplyPose(stage ? stage->poseEditorRemote.get() : nullptr, remoteActor.get());
        } else {
            const auto& poses = vipInfo->GetEnemyPoses();
            // The count is limited by both lists, which keeps j valid for the poses and the
            // fighters alike.
            for (int j = 0; j < PlacedEnemyCount(); ++j)
                ApplyPose(poses[static_cast<size_t>(j)].get(),
                          remoteActors[static_cast<size_t>(j)].get());
        }
    } else if (!vipInfo) {
        if (cameraUnit) cameraUnit->ChangeValueWithAnim(std::string("Enemy"), 0.5f);
        ChaseBody(remoteActor.get(), false);
        ApplyPose(stage ? stage->poseEditorRemote.get() : nullptr, remoteActor.get(), true, 1.f);
        // The pose was given a time of 1 and the wait is 2, so the finished pose stays in view
        // before the camera moves on.
        co_await TimeExtensions::WaitForSeconds(2.f);
    } else {
        if (cameraUnit) cameraUnit->ChangeValueWithAnim(std::string("Enemy"), 0.5f);
        // The enemies are shown one after another at half a second each, so three take 1.5
        // seconds. The count is asked again every pass and drops to 0 if the layout is gone.
        for (int i = 0; i < PlacedEnemyCount(); ++i) {
            Actor* enemy = remoteActors[static_cast<size_t>(i)].get();
            ChaseBody(enemy, false);
            if (vipInfo)
                ApplyPose(vipInfo->GetEnemyPoses()[static_cast<size_t>(i)].get(), enemy, true,
                          0.5f);
            co_await TimeExtensions::WaitForSeconds(0.5f);
        }
    }

    // The camera jumps to the player with no animation, yet half a second still passes before the
    // stage is reported ready.
    if (retry) {
        presentPlayer = false;
        if (cameraUnit && localActor) {
            cameraUnit->SetTarget(localActor->bodyControl.Part.get());
            cameraUnit->ChangeValue(std::string("Start"));
        }
        co_await TimeExtensions::WaitForSeconds(0.5f);
    }
    if (presentPlayer) {
        if (cameraUnit) cameraUnit->ChangeValueWithAnim(std::string("Start"), 0.5f);
        ChaseBody(localActor.get(), false);
        co_await TimeExtensions::WaitForSeconds(0.5f);
    }
    FinishIntro();
}

// onStageReady goes out before the boss health, so listeners can set up for the stage before the
// first value arrives. With 3 rounds, round 1 reports 3/3 = 1, round 2 reports 2/3 and round 3
// reports 1/3.
void World::FinishIntro() {
    onStageReady.Invoke();
    if (stageType == StageType::Boss)
        onBossHealthChanged.Invoke(
            static_cast<float>(bossRoundCount - bossRound + 1) / static_cast<float>(bossRoundCount),
            false);
}

// Places the hint at the player's right-hand handle when there is one; otherwise it appears where
// it last was.
void World::ShowTutorial() {
    if (!tutorial || !localActor) return;
    if (Transform* handle = localActor->handRightControl.Handle.get())
        tutorial->transform()->SetPosition(handle->position());
    tutorial->SetActive(true);
    const Ref<World> self(this);
    // Drags begin to close the hint after 2 seconds, so an early one does not remove it. The
    // player is checked again, as it may be gone by then.
    MonoBehaviourExtensions::DelayExecute(this, 2.f, [self] {
        if (!self || !self->localActor) return;
        for (ActorControlSet* c : self->localActor->controls()) {
            // Controls with no handle UI, or with another kind, give null here and are skipped.
            auto* ui = dynamic_cast<ActorHandleUI*>(c->HandleUI());
            if (!ui) continue;
            ui->onDrag.Add([self] {
                if (self) self->HideTutorial();
            });
        }
    });
}

void World::HideTutorial() {
    SetShown(tutorial, false);
}

void World::ShowLevelUpEffect() {
    // The ring starts again from the ground; the sparkle, when still shown, moves on playing.
    SetShown(levelUpEffect, false);
    // Without a player there is nowhere to put the effects: the ring stays hidden and the sparkle
    // is left as it is.
    if (!localActor) return;
    // Falls back to the fighter's root position when it has no spine.
    const Vector3 spine =
        localActor->spine ? localActor->spine->position() : localActor->transform()->position();
    if (levelUpEffect2) levelUpEffect2->transform()->SetPosition(spine);
    // Keeps the spine's x and z but sets the height to 0: a spine at (3, 1.2, 0) puts the ring at
    // (3, 0, 0).
    if (levelUpEffect) levelUpEffect->transform()->SetPosition({spine.x, 0, spine.z});
    SetShown(levelUpEffect, true);
    SetShown(levelUpEffect2, true);
}

// Switched off first so that an effect still showing from an earlier win starts over.
void World::ShowVictoryEffect() {
    SetShown(victoryEffect, false);
    SetShown(victoryEffect, true);
}

}  // namespace fight
