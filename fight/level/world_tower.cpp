// The tower stage of the level controller: after the enemy of a tower stage dies, the player
// walks to the catapult, jumps into its seat along a ballistic arc and sits down; the fire
// gauge's press launches the shot, the ragdoll flies at the tower, the aimed part bursts when
// the flight time is up, and the camera turns around the wreck. Every wait is game time.

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "fight/fighter/actor.h"
#include "fight/fighter/ragdoll.h"
#include "fight/level/world.h"
#include "fight/tower/catapult.h"
#include "fight/tower/tower.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"

namespace fight {

using engine::Ref;
using engine::Vector3;
using tarnwick::ChaseAxis;
using tarnwick::MonoBehaviourExtensions;
using tarnwick::SoundManager;

namespace {

constexpr const char* kSitdownTrigger = "Sitdown";
constexpr const char* kFireGameView = "FireGame";
constexpr const char* kBulletView = "FireGame_Bullet";
constexpr const char* kTargetView = "FireGame_Target";
constexpr float kFireGameBlend = 1.f;
constexpr float kShotViewBlend = 0.5f;
constexpr float kChasePlayerTime = 0.1f;
constexpr float kChaseTowerTime = 2.f;

}  // namespace

Tower* World::GetCurrentTower() const {
    return currentTower ? currentTower->GetComponent<Tower>() : nullptr;
}

Catapult* World::GetCatapult() const {
    return catapult ? catapult->GetComponent<Catapult>() : nullptr;
}

void World::StartTowerStage() {
    onTowerStageStart.Invoke();
    StartCoroutine(TowerIntro());
}

engine::Routine World::TowerIntro() {
    if (towerParent) towerParent->SetActive(true);
    if (catapult) catapult->SetActive(true);
    Catapult* sling = GetCatapult();
    if (sling) sling->ResetCatapult();
    Actor* player = localActor.get();
    if (!player || !sling || !sling->bulletPoint) {
        engine::Debug::LogWarning("World: the tower stage needs the player and a catapult seat");
        co_return;
    }
    if (player->rigidBody) player->rigidBody->SetIsKinematic(true);
    player->SetBodyCollidersEnabled(false);
    // Off and on: the animator starts again from its default state.
    if (player->animator) {
        player->animator->gameObject()->SetActive(false);
        player->animator->gameObject()->SetActive(true);
    }
    if (cameraUnit) {
        engine::Transform* body = player->bodyControl.Part.get();
        cameraUnit->ChaseTargetWithAnim(body ? body : player->transform(), kChasePlayerTime);
        cameraUnit->chaseAxis |= ChaseAxis::Z;
    }
    player->SetWeapon({game::WeaponType::None, game::WeaponType::None});
    player->StartRun();

    // The walk, through colliders, to just short of the seat.
    const Ref<Actor> walker(player);
    const Ref<engine::Transform> seat = sling->bulletPoint;
    const Vector3 from = player->transform()->position();
    const Vector3 walkStart(from.x, 0, from.z);
    const Vector3 walkEnd(seat->position().x - kTowerWalkGap, 0, seat->position().z);
    float t = 0;
    while (t < kTowerWalkTime) {
        co_await engine::NextFrame();
        if (!walker || !seat) co_return;
        t += engine::Time::deltaTime();
        walker->transform()->SetPosition(engine::Lerp(walkStart, walkEnd, t / kTowerWalkTime));
    }
    walker->transform()->SetPosition(walkEnd);

    // The jump onto the seat along the arc.
    const Vector3 jumpEnd = seat->position();
    float flight = 0;
    Vector3 v = Catapult::GetStartVelocity(walkEnd, Catapult::GetArcApex(walkEnd, jumpEnd), jumpEnd,
                                           Catapult::kGravity, flight);
    walker->Jump();
    Vector3 at = walkEnd;
    float elapsed = 0;
    while (elapsed < flight) {
        co_await engine::NextFrame();
        if (!walker) co_return;
        const float dt = engine::Time::deltaTime();
        v += engine::Vec3::up * (Catapult::kGravity * dt);
        at += v * dt;
        walker->transform()->SetPosition(at);
        elapsed += dt;
    }
    walker->transform()->SetPosition(jumpEnd);

    if (walker->animator) walker->animator->SetTrigger(kSitdownTrigger);
    if (cameraUnit) cameraUnit->ChangeValueWithAnim(kFireGameView, kFireGameBlend);
    co_await engine::WaitForSeconds(kCatapultReadyDelay);
    onCatapultReady.Invoke();
}

void World::Fire(bool perfect) {
    Tower* tower = GetCurrentTower();
    Catapult* sling = GetCatapult();
    if (!tower || !sling || !localActor) {
        engine::Debug::LogWarning("World: Fire without a tower, a catapult or the player");
        return;
    }
    const Vector3 aim = tower->GetTargetPoint(perfect);
    const Ref<World> self(this);
    sling->Launch(localActor->transform(), aim, [self, perfect](Vector3 velocity, float time) {
        if (self) self->OnCatapultRelease(velocity, time, perfect);
    });
    tower->onBreak = [self] {
        if (self) self->OnTowerBreak();
    };
}

void World::OnCatapultRelease(Vector3 velocity, float flightTime, bool perfect) {
    SoundManager::PlayOneShot("SlingShot", 0.5f);
    MonoBehaviourExtensions::DelayExecute(this, kSlingFlyDelay,
                                          [] { SoundManager::PlayOneShot("SlingFly", 0.5f); });
    const Ref<World> self(this);
    if (Actor* player = localActor.get()) {
        const Ref<Actor> flyer(player);
        player->SwitchToRagdoll(false, true, [self, flyer, velocity] {
            if (!self || !flyer) return;
            if (flyer->ragdoll) flyer->ragdoll->PushRagdoll(velocity);
            if (self->cameraUnit) {
                if (engine::Transform* body = flyer->GetRagdollBody())
                    self->cameraUnit->ChaseTargetWithAnim(body);
                self->cameraUnit->ChangeValueWithAnim(kBulletView, kShotViewBlend);
            }
        });
    }
    // The flight is timed, not a collision: the part breaks when the arc arrives.
    MonoBehaviourExtensions::DelayExecute(this, flightTime, [self, perfect] {
        if (!self) return;
        if (Tower* tower = self->GetCurrentTower()) tower->BreakTower(perfect);
    });
}

void World::OnTowerBreak() {
    SoundManager::PlayOneShot("DestroyTower", 1.f);
    if (localActor) localActor->HideRagdoll();
    if (cameraUnit) {
        if (currentTower)
            cameraUnit->ChaseTargetWithAnim(currentTower->transform(), kChaseTowerTime);
        cameraUnit->ChangeValueWithAnim(kTargetView, kShotViewBlend);
    }
    const Ref<World> self(this);
    MonoBehaviourExtensions::DelayExecute(this, kShotDoneDelay, [self] {
        if (!self) return;
        // Raised first: a subscriber that stops every routine of the level controller (the
        // end of the stage does) must not stop the spin, which starts after it.
        self->onTowerShotDone.Invoke();
        if (self)
            MonoBehaviourExtensions::SafeStartCoroutine(self.get(), self->towerSpinRoutine_,
                                                        self->SpinCamera());
    });
}

engine::Routine World::SpinCamera() {
    while (true) {
        if (cameraUnit) cameraUnit->angles += Vector3(0, kSpinSpeed, 0) * engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace fight
