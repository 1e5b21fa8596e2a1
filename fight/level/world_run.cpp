// The run at the enemy: the start, the dash with its slow motion and mid-fight camera, the blend
// into the player's pose, the stall watch, and the time-scale handling.

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "fight/fighter/actor.h"
#include "fight/level/stage.h"
#include "fight/level/vip_stage_info.h"
#include "fight/level/world.h"
#include "fight/posing/pose_editor.h"
#include "fight/props/bonus_item.h"
#include "fight/weapons/weapon.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/shell/time_extensions.h"
#include "library/sound/sound_manager.h"

namespace fight {

using engine::Ref;
using engine::RigidbodyConstraints;
using engine::Transform;
using engine::Vector3;
using tarnwick::MonoBehaviourExtensions;
using tarnwick::TimeExtensions;

namespace {

// Sets or clears one axis and leaves the other constraints alone: flags 6 with axis 8 give 14 when
// on, and 14 goes back to 6 when off. A missing fighter or body is skipped.
void Freeze(Actor* fighter, RigidbodyConstraints axis, bool on) {
    if (!fighter || !fighter->rigidBody) return;
    const auto c = static_cast<uint32_t>(fighter->rigidBody->constraints());
    const auto a = static_cast<uint32_t>(axis);
    fighter->rigidBody->SetConstraints(static_cast<RigidbodyConstraints>(on ? (c | a) : (c & ~a)));
}

// Falls back from the body part to the fighter's root, and to the origin when there is no fighter.
Vector3 BodyPosition(const Actor* fighter) {
    if (!fighter) return Vector3(0.f);
    const Transform* body = fighter->bodyControl.Part.get();
    return body ? body->position() : fighter->transform()->position();
}

bool HoldsGun(const Actor* fighter) {
    return fighter && fighter->gameObject()->activeInHierarchy() && fighter->hasGun;
}

}  // namespace

bool World::ActiveAndAlive(const Actor* fighter) const {
    return fighter && fighter->gameObject()->activeInHierarchy() && fighter->isAlive();
}

// The order matters: the pose is recorded before StartFight takes the fighter out of it, the
// simulation is renewed before the run is set going, and the two routines start last because they
// need the destination.
void World::BeginFight() {
    Actor* player = localActor.get();
    if (!player) return;
    if (localActorPrePose) localActorPrePose->RecordPose(player);
    // The fight plays out the same way from the same pose, whatever the game did before: its
    // physics steps fall at the same frames after the press, on a simulation started afresh.
    engine::Time::RestartFixedSteps();
    engine::Physics::Renew();
    onFightStart.Invoke();

    Vector3 d(0.f);
    const int placed = PlacedEnemyCount();
    if (stageType == StageType::Normal || stageType == StageType::Vip ||
        stageType == StageType::Boss) {
        // With several enemies the run aims at the last placed one, so it passes the others on the
        // way. The loops over placed enemies use their entries untested: the first
        // PlacedEnemyCount() items of remoteActors must exist.
        if (vipInfo && placed > 0) {
            d = remoteActors[static_cast<size_t>(placed - 1)]->transform()->position();
        } else if (currentEnemy) {
            d = currentEnemy->transform()->position();
        }
    } else if (stageType == StageType::Bonus && currentStage) {
        // A bonus stage without items runs to the origin and ends there.
        if (BonusItem* far = currentStage->GetFarthestBonusItem()) d = far->transform()->position();
    }

    player->StartFight(true);
    player->MoveToPoint(d, moveCurve);
    switch (stageType) {
        case StageType::Normal:
        case StageType::Vip:
            if (!vipInfo) {
                if (remoteActor) {
                    remoteActor->StartFight(false);
                    remoteActor->HoldStill();
                }
            } else {
                // A body this heavy loses little speed when it strikes lighter ones.
                if (player->rigidBody) player->rigidBody->SetMass(1000);
                if (stageType == StageType::Vip) player->StartSpin();
                for (int i = 0; i < placed; ++i) {
                    Actor* enemy = remoteActors[static_cast<size_t>(i)].get();
                    enemy->StartFight(false);
                    enemy->HoldStill();
                }
            }
            break;
        case StageType::Bonus:
            Freeze(player, RigidbodyConstraints::FreezePositionZ, true);
            if (player->hasGun) player->SetWeaponCollidersEnabled(true);
            break;
        case StageType::Boss:
            Freeze(player, RigidbodyConstraints::FreezePositionZ, true);
            if (bossActor) {
                bossActor->StartFight(false);
                bossActor->HoldStill();
            }
            break;
        default:
            break;
    }

    if (cameraUnit) {
        if (currentStage && currentStage->useCustomDashViewInfo) {
            cameraUnit->ChangeValueWithAnim(currentStage->dashViewInfo, transitionToDashTime);
        } else {
            cameraUnit->ChangeValueWithAnim(std::string("Dash"), transitionToDashTime);
        }
    }

    // The x at which slow motion begins: 0 by default, -0.5 with an obstacle, -3 on a bonus stage
    // without one. A boss stage begins 0.5 sooner, so a boss behind an obstacle gives -1.
    float slowStartX = 0;
    if (currentStage && currentStage->obstacle) {
        slowStartX = -0.5f;
    } else if (stageType == StageType::Bonus) {
        slowStartX = -3;
    }
    if (stageType == StageType::Boss) slowStartX -= 0.5f;
    StartCoroutine(WatchStall(d.x));
    StartCoroutine(DashToEnemy(d, slowStartX));
}

// The run goes toward greater x, and every wait here is a comparison with that coordinate or a
// pause. localActor is tested again after waiting, because it can be destroyed while the routine
// sleeps.
engine::Routine World::DashToEnemy(Vector3 d, float slowStartX) {
    while (localActor && localActor->transform()->position().x < slowStartX)
        co_await engine::NextFrame();
    if (!localActor) co_return;

    float factor = 0.1f;
    if (stageType == StageType::Bonus) {
        factor = 0.3f;
    } else if (vipInfo && (stageType == StageType::Normal || stageType == StageType::Vip)) {
        factor = 0.2f;
    }
    // A time limit of 0 leaves the slow motion on until RestoreTimeScale is called, as the
    // follow-ups of a kill do.
    SlowMotion(factor, 0);

    Transform* target = nullptr;
    if (cameraUnit) {
        if (stageType == StageType::Bonus || stageType == StageType::Vip) {
            cameraUnit->ChangeValueWithAnim(std::string("Bonus"), transitionToMidTime * 0.5f,
                                            transitionToMidCurve);
            target = localActor->bodyControl.Part.get();
        } else {
            cameraUnit->ChangeValueWithAnim(std::string("Middle"), transitionToMidTime,
                                            transitionToMidCurve);
            // LateUpdate keeps this marker between the fighters on normal and boss stages. It does
            // not move it on bonus and VIP stages, so the player's body is chased there instead.
            target = middleOfActors.get();
        }
        cameraUnit->ChaseTargetWithAnim(target, 0.1f);
    }

    const bool obstacle = currentStage && currentStage->obstacle;
    if (stageType != StageType::Vip) {
        localActor->AnimateToPose(transitionPoseTime);
        if (obstacle) Freeze(localActor.get(), RigidbodyConstraints::FreezePositionZ, true);
        while (localActor && localActor->transform()->position().x < d.x)
            co_await engine::NextFrame();
        if (obstacle) Freeze(localActor.get(), RigidbodyConstraints::FreezePositionZ, false);
        // Real seconds, as time is still slowed: at a factor of 0.1 this wait spans only 0.1 s of
        // game time. A kill during it sets fightOver, and then no stall is raised.
        co_await TimeExtensions::WaitForSecondsRealtime(1.f);
        if (!fightOver) onFightStalled.Invoke();
        co_return;
    }

    const int placed = PlacedEnemyCount();
    for (;;) {
        if (!localActor) co_return;
        const float x = localActor->transform()->position().x;
        bool passedLiving = false;
        for (int i = 0; i < placed; ++i) {
            // Enemy i counts as passed beyond x = 2i + 4, that is 4, 6 and 8 for the first three.
            // Running past one that still lives ends the attempt even before d.x is reached.
            if (x > 2.f * static_cast<float>(i) + 4.f &&
                remoteActors[static_cast<size_t>(i)]->isAlive()) {
                passedLiving = true;
                break;
            }
        }
        if (passedLiving || x >= d.x) break;
        co_await engine::NextFrame();
    }
    // The kill of the last enemy sets fightOver and brings its own follow-up, so the player must
    // not be stopped here as well.
    if (fightOver) co_return;
    localActor->Stop(true);
    localActor->StopSpin();
    onFightStalled.Invoke();
}

// Measures in real time how long the player has made no headway. It runs beside DashToEnemy and
// covers the player who never gets as far as the destination, where that routine would wait on.
engine::Routine World::WatchStall(float dx) {
    float stopTime = 0;
    float prevX = localActor ? localActor->transform()->position().x : 0.f;
    // A current enemy that is not in the scene (an earlier stage's boss) counts as none.
    auto enemy = [this]() -> Actor* {
        Actor* e = currentEnemy.get();
        return e && e->gameObject()->activeInHierarchy() ? e : nullptr;
    };
    // Chosen once at the start: a gun on either side doubles the patience.
    const float maxStop = HoldsGun(localActor.get()) || HoldsGun(enemy()) ? 2.f : 1.f;
    for (;;) {
        co_await engine::NextFrame();
        if (fightOver || !localActor) co_return;
        const float x = localActor->transform()->position().x;
        const float step = x - prevX;
        prevX = x;
        Actor* e = enemy();
        // The threshold is per frame, and moving backwards also counts as standing. A death on
        // either side resets the count, so a finished duel does not run into the stall.
        if (step < 0.01f && localActor->isAlive() && (!e || e->isAlive())) {
            stopTime += engine::Time::unscaledDeltaTime();
        } else {
            stopTime = 0;
        }
        // More than 2 short of the destination, a player stuck for over 0.1 s is lifted instead of
        // being declared stalled; with dx at 6 this holds below x = 4. The lift uses game time, so
        // at a factor of 0.1 it rises 0.5 per real second. stopTime keeps growing meanwhile.
        if (x < dx - 2 && stopTime > 0.1f) {
            localActor->transform()->SetPosition(localActor->transform()->position() +
                                                 Vector3(0, 5.f * engine::Time::deltaTime(), 0));
        } else if (stopTime > maxStop) {
            onFightStalled.Invoke();
            co_return;
        }
    }
}

void World::SlowMotion(float factor, float maxTime) {
    MonoBehaviourExtensions::SafeStartCoroutine(this, slowMotionRoutine_,
                                                SlowMotionRoutine(factor, maxTime));
}

engine::Routine World::SlowMotionRoutine(float factor, float maxTime) {
    engine::Time::SetTimeScale(factor);
    // The physics step shrinks with the time scale, so the number of steps per real second stays
    // the same: a base of 0.02 at factor 0.1 becomes 0.002, still 50 steps a second.
    engine::Time::SetFixedDeltaTime(fixedDeltaTime * factor);
    if (maxTime == 0) co_return;
    co_await TimeExtensions::WaitForSeconds(maxTime);
    RestoreTimeScale();
}

void World::RestoreTimeScale() {
    // Stopped first, or a timed slow motion still waiting would restore the scale later and cut
    // short a newer one.
    MonoBehaviourExtensions::SafeStopCoroutine(this, slowMotionRoutine_);
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(fixedDeltaTime);
}

// The restore is scheduled after the stop, so it is not stopped with the rest. With restoreTime
// false the current time scale is left as it is.
void World::StopFight(bool restoreTime) {
    StopAllCoroutines();
    tarnwick::SoundManager::SetVolumeLoop(tarnwick::SoundManager::MuteLoop() ? 0.f
                                                                             : kStoppedLoopVolume);
    if (restoreTime) {
        const Ref<World> self(this);
        MonoBehaviourExtensions::DelayExecute(
            this, 0.1f,
            [self] {
                if (self) self->RestoreTimeScale();
            },
            true);
    }
}

// Places the marker that the camera chases. Against a single opponent it jumps to the midpoint
// each frame, so bodies at x 0 and 6 give 3; with several enemies it glides.
void World::LateUpdate() {
    Transform* marker = middleOfActors.get();
    if (!marker || !localActor) return;
    if (stageType == StageType::Boss) {
        if (bossActor)
            marker->SetPosition((BodyPosition(localActor.get()) + BodyPosition(bossActor.get())) *
                                0.5f);
        return;
    }
    if (stageType != StageType::Normal) return;
    if (!vipInfo) {
        if (remoteActor)
            marker->SetPosition((BodyPosition(localActor.get()) + BodyPosition(remoteActor.get())) *
                                0.5f);
        return;
    }
    Vector3 reference = BodyPosition(localActor.get());
    if (localActor->hasGun && localActor->rightWeapon) {
        // The projectile is a reference that empties when it is destroyed after its flight.
        engine::GameObject* shot = localActor->rightWeapon->bullet();
        auto* body = shot ? shot->GetComponent<engine::Rigidbody>() : nullptr;
        // A projectile serves as the reference only while it is in the scene and driven by
        // physics.
        if (shot && shot->activeInHierarchy() && body && !body->isKinematic())
            reference = shot->transform()->position();
    }
    for (int i = 0; i < PlacedEnemyCount(); ++i) {
        Actor* enemy = remoteActors[static_cast<size_t>(i)].get();
        if (!enemy->isAlive()) continue;
        const Vector3 mid = (reference + BodyPosition(enemy)) * 0.5f;
        // Covers a share of the remaining way, about 0.033 at 60 frames a second, so the change to
        // the next living enemy is smooth. Unscaled time keeps that pace in slow motion. Only the
        // first living enemy is used; with none left the marker stays.
        marker->SetPosition(
            engine::Lerp(marker->position(), mid, 2.f * engine::Time::unscaledDeltaTime()));
        break;
    }
}

}  // namespace fight
