// How a fight ends: kills by weapons, projectiles, obstacles and (on VIP stages) the player's
// body, the boss rounds, the guns fired when the player's pose is reached, and the stall when
// nobody can kill any more.

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "fight/fighter/actor.h"
#include "fight/level/boss_stage_info.h"
#include "fight/level/chasing_camera_unit_sequence.h"
#include "fight/level/stage.h"
#include "fight/level/vip_stage_info.h"
#include "fight/level/world.h"
#include "fight/weapons/weapon.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"

namespace fight {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using tarnwick::MonoBehaviourExtensions;
using tarnwick::SoundManager;

// Runs the action only if the controller still exists after kFollowUpDelay: the callback holds a
// Ref and tests it. The actions passed in by KillActor rely on that test and use self without one
// of their own.
void World::FollowUp(std::function<void()> action) {
    const Ref<World> self(this);
    MonoBehaviourExtensions::DelayExecute(
        this, kFollowUpDelay,
        [self, action = std::move(action)] {
            if (self) action();
        },
        true);
}

// The first deciding hit wins, and fightOver turns later ones into nothing. Without vipInfo either
// death ends the fight; with it the fight goes on until the player or the last placed enemy falls.
void World::KillActor(Actor* killed, Transform* /*hitTransform*/, Vector3 point) {
    if (fightOver || !killed) return;
    const Ref<World> self(this);
    // Tested before the stage type, and the boss is not killed here: HitBoss chooses between
    // another round and the end. fightOver is set even when rounds remain, so a second hit in the
    // same round is ignored.
    if (killed == bossActor.get()) {
        fightOver = true;
        if (localActor) localActor->Stop(true);
        ShowHitEffect(killed, point);
        HitBoss(point);
        return;
    }
    if (stageType == StageType::Bonus || stageType == StageType::None) return;
    const bool isPlayer = killed == localActor.get();

    if (!vipInfo) {
        fightOver = true;
        killed->Kill(true, true);
        ShowHitEffect(killed, point);
        if (isTowerStage && killed == currentEnemy.get()) {
            // Stopping comes before scheduling, so the dash and the stall watch end here while the
            // new follow-up survives. This path returns without raising onEnemyKilled, as the
            // stage goes on with the tower.
            StopAllCoroutines();
            FollowUp([self] {
                self->RestoreTimeScale();
                self->StartTowerStage();
            });
            return;
        }
        const bool enemyDied = killed == currentEnemy.get();
        if (enemyDied) onEnemyKilled.Invoke();
        if (isPlayer) onPlayerKilled.Invoke();
        ChaseBody(killed, true);
        // Held as a Ref because the winner may be gone when the follow-up runs.
        const Ref<Actor> winner = enemyDied ? localActor : currentEnemy;
        FollowUp([self, winner] {
            self->RestoreTimeScale();
            if (winner) {
                winner->Stop(false);
                winner->Celebrate(true);
            }
            // Looked up afresh after the delay: the player if still alive, otherwise the enemy.
            Actor* survivor = self->localActor && self->localActor->isAlive()
                                  ? self->localActor.get()
                                  : self->currentEnemy.get();
            self->ChaseBody(survivor, false);
        });
        return;
    }

    const int placed = PlacedEnemyCount();
    if (isPlayer) {
        if (stageType == StageType::Vip) return;  // the player cannot die there
        fightOver = true;
        killed->Kill(true, true);
        ShowHitEffect(killed, point);
        onPlayerKilled.Invoke();
        Ref<Actor> firstAlive;
        // The scan stops at the first living enemy: with 0 and 1 dead and 2 alive, the camera
        // later turns to enemy 2.
        for (int i = 0; i < placed && !firstAlive; ++i)
            if (remoteActors[static_cast<size_t>(i)]->isAlive())
                firstAlive = remoteActors[static_cast<size_t>(i)];
        ChaseBody(killed, true);
        FollowUp([self, firstAlive, placed] {
            self->RestoreTimeScale();
            for (int i = 0; i < placed && i < static_cast<int>(self->remoteActors.size()); ++i) {
                Actor* enemy = self->remoteActors[static_cast<size_t>(i)].get();
                if (!enemy || !enemy->isAlive()) continue;
                enemy->Stop(false);
                enemy->Celebrate(true);
            }
            if (firstAlive) self->ChaseBody(firstAlive.get(), false);
        });
        return;
    }

    killed->Kill(true, false);
    ShowHitEffect(killed, point);
    // Thrown aside a moment later, once the ragdoll stands in for the body.
    const Ref<Actor> thrown(killed);
    // Both draws are made at the kill, not in the callback. With along -1 and side 0 the direction
    // is (0, 1, -1) normalised, so the impulse is about (0, 7.07, -7.07). Its strength stays 10
    // for each draw and only the direction varies.
    const float along = engine::Random::Range(-1.f, 0.f);
    const float side = engine::Random::Range(-0.5f, 0.5f);
    MonoBehaviourExtensions::DelayExecute(
        this, 0.1f,
        [thrown, along, side] {
            if (!thrown) return;
            Transform* body = thrown->GetRagdollBody();
            auto* rb = body ? body->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
            if (!rb) return;
            const Vector3 dir = engine::Normalized(Vector3(0, 1, 0) + Vector3(0, 0, 1) * along +
                                                   Vector3(1, 0, 0) * side);
            rb->AddForce(dir * 10.f, engine::ForceMode::Impulse);
        },
        true);
    // With three placed enemies only index 2 ends the fight; the fall of an earlier one lets the
    // run go on. Testing placed first keeps the index from becoming -1 on an empty layout.
    const bool last = placed > 0 && killed == remoteActors[static_cast<size_t>(placed - 1)].get();
    if (!last) return;
    fightOver = true;
    if (isTowerStage) {
        ChaseBody(localActor.get(), false);
        StopAllCoroutines();
        FollowUp([self] {
            self->RestoreTimeScale();
            self->StartTowerStage();
        });
        return;
    }
    onEnemyKilled.Invoke();
    ChaseBody(killed, true);
    FollowUp([self] {
        self->RestoreTimeScale();
        if (Actor* player = self->localActor.get()) {
            player->StopSpin();
            player->Stop(false);
            player->Celebrate(true);
        }
        self->ChaseBody(self->localActor.get(), false);
    });
}

void World::ShowHitEffect(Actor* fighter, Vector3 point) {
    const engine::Prefab& templ = fighter == localActor.get() ? hitEffectLocal : hitEffectRemote;
    if (!templ.valid()) return;
    GameObject* copy = templ.Instantiate(nullptr);
    if (!copy) return;
    copy->transform()->SetPosition(point);
    copy->SetActive(true);
    // Its own timer, so no stop of the level controller's routines keeps it on screen.
    engine::Object::Destroy(copy, 3.f);
}

// The closure holds a Ref, so a weapon that outlives this controller reports into nothing. An
// owner that is not an Actor casts to null, which KillActor ignores.
void World::WatchWeapon(Weapon* weapon) {
    if (!weapon) return;
    const Ref<World> self(this);
    weapon->onHit.Add([self](WeaponOwner* owner, Transform* hit, Vector3 point) {
        if (self) self->KillActor(dynamic_cast<Actor*>(owner), hit, point);
    });
}

// Stopping all routines ends the dash and the stall watch, but a timed slow motion also loses its
// own restore that way. Both outcomes below therefore schedule RestoreTimeScale themselves.
void World::HitBoss(Vector3 /*point*/) {
    StopAllCoroutines();
    // A float, so the shares below are not cut to whole numbers. In round 1 of 3 the two calls
    // give 3/3 and then 2/3; in round 3 they give 1/3 and then 0. The value before the hit goes
    // out first, and the flag tells the two apart.
    const float count = static_cast<float>(bossRoundCount);
    if (onBossHealthChanged) {
        onBossHealthChanged.Invoke(static_cast<float>(bossRoundCount - bossRound + 1) / count,
                                   false);
        onBossHealthChanged.Invoke(static_cast<float>(bossRoundCount - bossRound) / count, true);
    }
    const Ref<World> self(this);
    if (bossRound >= bossRoundCount) {
        onEnemyKilled.Invoke();
        if (bossActor) bossActor->Kill(false, true);
        MonoBehaviourExtensions::DelayExecute(
            this, 1.f,
            [self] {
                if (self) self->RestoreTimeScale();
            },
            true);
        MonoBehaviourExtensions::DelayExecute(
            this, 2.f,
            [self] {
                if (self) self->CelebratePlayer();
            },
            true);
        return;
    }
    // Rounds remain, so the boss lives. Counted from the hit, normal speed returns at 0.5 s, the
    // jump back and the boss's fear come at 1.5 s, and the round closes at 4 s, which leaves the
    // effect up for 2.5 s. bossRound is not changed here.
    SoundManager::PlayOneShot(std::string_view("weapon_hit_body"), 0.5f);
    MonoBehaviourExtensions::DelayExecute(
        this, 0.5f,
        [self] {
            if (self) self->RestoreTimeScale();
        },
        true);
    MonoBehaviourExtensions::DelayExecute(
        this, 1.5f,
        [self] {
            if (self) self->StartBossRound();
        },
        true);
    MonoBehaviourExtensions::DelayExecute(
        this, 4.f,
        [self] {
            if (self) self->EndBossRound();
        },
        true);
}

void World::StartBossRound() {
    if (cameraUnit) cameraUnit->SetTarget(nullptr);
    if (localActor) localActor->BackJump();
    ShowBossFear();
    // The next round's move: the round number has not advanced yet.
    ChasingCameraUnitSequence* sequence = bossInfo ? bossInfo->SequenceAt(bossRound) : nullptr;
    if (sequence) {
        sequence->PlaySequence(cameraUnit.get());
    } else {
        engine::Debug::LogWarning("World: no boss camera move after round " +
                                  std::to_string(bossRound));
    }
}

void World::EndBossRound() {
    HideBossEffect();
    onBossRoundWon.Invoke();
}

void World::ShowBossFear() {
    if (!bossActor) return;
    bossActor->PlayAnimation("Cry");
    SoundManager::PlayOneShot(std::string_view("BossFear"), 0.5f);
    if (!bossEffect) return;
    bossEffect->SetActive(true);
    // The handle in bossEffectRoutine_ lets HideBossEffect end this routine, which never ends by
    // itself.
    MonoBehaviourExtensions::SafeStartCoroutine(
        this, bossEffectRoutine_,
        FollowHeight(bossEffect->transform(), bossActor->footLeftControl.Part, -0.2f));
}

void World::HideBossEffect() {
    if (bossEffect) bossEffect->SetActive(false);
    MonoBehaviourExtensions::SafeStopCoroutine(this, bossEffectRoutine_);
}

// Copies only the height: with the target at y 0.5 and an offset of -0.2 the part goes to 0.3 and
// keeps its x and z. Both Refs are tested on each pass, so a destroyed object merely pauses the
// work.
engine::Routine World::FollowHeight(Ref<Transform> part, Ref<Transform> target, float offset) {
    for (;;) {
        if (part && target) {
            const Vector3 p = part->position();
            part->SetPosition({p.x, target->position().y + offset, p.z});
        }
        // This wait must stay outside the test: with either object gone, the loop would otherwise
        // spin without giving the frame back.
        co_await engine::NextFrame();
    }
}

void World::CelebratePlayer() {
    if (!localActor) return;
    localActor->Stop(false);
    localActor->Celebrate(true);
}

void World::FireWhenPosed() {
    // Only fighters in the scene and alive: an earlier layout's hidden gun holder never fires.
    const Ref<World> self(this);
    auto fireAll = [self] {
        if (self) self->FireAll();
    };
    bool cast = false;
    // The call stands left of the ||, so it runs even when cast is already true. Swapped, the
    // first caster would keep the others from starting theirs.
    if (ActiveAndAlive(localActor.get())) cast = localActor->ShootWithCast(fireAll) || cast;
    for (const auto& a : remoteActors)
        if (ActiveAndAlive(a.get())) cast = a->ShootWithCast(fireAll) || cast;
    if (!cast) FireAll();
}

// Activity and life are tested again here, since a fighter can fall between the start of a cast
// and its end.
void World::FireAll() {
    if (ActiveAndAlive(localActor.get())) localActor->ShootIfNoCast();
    for (const auto& a : remoteActors)
        if (ActiveAndAlive(a.get())) a->ShootIfNoCast();
}

// A weapon that uses bullets counts only if it is special, so a fighter whose sole weapon is an
// ordinary gun has none by this measure. An empty list gives false as well.
bool World::HasUsableWeapon(const std::vector<Ref<Weapon>>& weapons) {
    for (const auto& w : weapons)
        if (w && !w->isBroken() && (!w->useBullet || w->isSpecial())) return true;
    return false;
}

void World::CheckWeaponsLeft() {
    // Once decided, a weapon breaking (a block after a boss hit) changes nothing.
    if (fightOver) return;
    const bool player = localActor && HasUsableWeapon(localActor->weapons);
    switch (stageType) {
        case StageType::Normal:
        case StageType::Vip: {
            if (player) return;
            for (const auto& a : remoteActors)
                if (a && a->gameObject()->activeInHierarchy() && HasUsableWeapon(a->weapons))
                    return;
            break;
        }
        case StageType::Boss:
            if (player || (bossActor && HasUsableWeapon(bossActor->weapons))) return;
            break;
        // Other stage types reach the stall whatever the weapons are.
        default:
            break;
    }
    onFightStalled.Invoke();
}

}  // namespace fight
