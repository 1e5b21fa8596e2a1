// The fighter in the fight: the run, contacts, the strike, shooting, death and the endings.

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "fight/data/resource_manager.h"
#include "fight/fighter/actor.h"
#include "fight/fighter/ragdoll.h"
#include "fight/fighter/rotate_speed_setting.h"
#include "fight/posing/pose_editor.h"
#include "fight/props/jump_area.h"
#include "fight/weapons/weapon.h"
#include "library/shell/mono_behaviour_extensions.h"
#include "library/sound/sound_manager.h"
#include "platform/ik/ik_chain_solver.h"

namespace fight {

using engine::GameObject;
using engine::Ref;
using engine::RigidbodyConstraints;
using engine::Transform;
using engine::Vector3;
using tarnwick::MonoBehaviourExtensions;

namespace {

// A null object counts as being on no layer, so callers can pass a contact's object unchecked.
bool OnLayer(const GameObject* go, const char* layer) {
    return go && go->layer() == engine::LayerMask::NameToLayer(layer);
}

}  // namespace

// Puts the fighter under physics for the fight. A fighter with a gun gets its weapon colliders
// switched off, so its weapon does not strike by touch. With `run` false it records no pose and
// starts no animation.
void Actor::StartFight(bool run) {
    isFighting = true;
    SetKinematic(false);
    SetWeaponCollidersEnabled(!hasGun);
    if (onStartFight) onStartFight.Invoke();
    SetBodyCollidersEnabled(true);
    if (run) {
        // Must come before StartRun, which switches the solvers off and hands the limbs to the
        // animator. The one-argument AnimateToPose later applies what is recorded here.
        if (poseEditor) poseEditor->RecordPose(this);
        StartRun();
    }
}

// Only the animation and the sound start here; the movement itself comes from MoveToPoint. The
// solvers go off first, because a chain still following its handle late in the frame would
// override the animated limbs.
void Actor::StartRun() {
    SetAllIkEnabled(false);
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("Run");
        animator->SetFloat("RunType",
                           static_cast<float>(game::ResourceManager::GetWeaponStance(weaponSet)));
    }
    StartFootsteps();
}

void Actor::StartFootsteps() {
    MonoBehaviourExtensions::SafeStartCoroutine(this, footstepRoutine_, Footsteps());
}

void Actor::StopFootsteps() {
    MonoBehaviourExtensions::SafeStopCoroutine(this, footstepRoutine_);
}

// Has no end of its own: the first step sounds at once, then one every 0.25 s, until StopFootsteps
// or a general stop of the routines.
engine::Routine Actor::Footsteps() {
    for (;;) {
        tarnwick::SoundManager::PlayOneShot(kFootstepSound, kSoundVolume);
        co_await engine::WaitForSeconds(kFootstepInterval);
    }
}

// The run, the smooth brake and HoldStill share the slot moveRoutine_, so isMoving() is also true
// while the fighter brakes or is held still.
void Actor::MoveToPoint(Vector3 destination, engine::AnimationCurve curve) {
    MonoBehaviourExtensions::SafeStartCoroutine(this, moveRoutine_,
                                                Run(destination, std::move(curve)));
}

// Drives the vehicle if there is one, otherwise the fighter's own body, until the destination is
// no longer ahead, then brakes without freezing X.
engine::Routine Actor::Run(Vector3 destination, engine::AnimationCurve curve) {
    Ref<engine::Rigidbody> driven = vehicle ? vehicle : rigidBody;
    if (!driven) co_return;
    // The velocity goes to the vehicle, so the fighter has to be its child to travel along. The
    // loop's end test reads the fighter's own position and would not see the progress otherwise.
    if (vehicle) transform()->SetParent(vehicle->transform(), true);
    const Vector3 direction(faceRight_ ? 1.f : -1.f, 0, 0);
    const float startSpeed = kRunSpeed * direction.x;
    float speed = startSpeed;
    driven->SetVelocity(Vector3(0.f));
    float elapsed = 0;
    // Only the X distance along the facing counts. Facing right at x = 1 with the destination at x
    // = 4, the product is 3 and the run goes on; at x = 4 it is 0 and the run ends. A destination
    // behind the fighter ends it at once.
    while (driven && engine::Dot(destination - transform()->position(), direction) > 0) {
        // The level controller's timing curve is read but does not shape the run.
        (void)curve.Evaluate(elapsed / 2.f);
        const Vector3 v = driven->velocity();
        // X is rewritten each frame, while Y is carried over from the body, so the upward speed
        // given by a jump area survives and is worn down by kRunGravity. Z stays at zero.
        driven->SetVelocity({speed, v.y - kRunGravity * engine::Time::deltaTime(), 0});
        // The comparison with startSpeed lets the halving happen just once per run: after a shot
        // 10 becomes 5 (or -10 becomes -5), which no longer matches.
        if (hasFired && speed == startSpeed) speed *= 0.5f;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    co_await Brake(driven, false);
}

// Fades the velocity linearly to zero over kBrakeTime: from 10, it is 5 after 0.05 s. The body is
// checked again after each wait, since it may be destroyed in the meantime.
engine::Routine Actor::Brake(Ref<engine::Rigidbody> body, bool freezeX) {
    if (!body) co_return;
    const Vector3 startVelocity = body->velocity();
    float elapsed = 0;
    while (elapsed < kBrakeTime) {
        if (!body) co_return;
        body->SetVelocity(engine::Lerp(startVelocity, Vector3(0.f), elapsed / kBrakeTime));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (!body) co_return;
    // The loop ends before the ratio is applied at 1, so the last remainder of speed is removed
    // here.
    body->SetVelocity(Vector3(0.f));
    if (freezeX) AddConstraint(RigidbodyConstraints::FreezePositionX);
}

void Actor::HoldStill() {
    MonoBehaviourExtensions::SafeStartCoroutine(this, moveRoutine_, HoldStillRoutine());
}

// Rewrites zero every frame, so speed from gravity or a push does not build up. It runs until its
// slot is stopped or the routines are stopped together.
engine::Routine Actor::HoldStillRoutine() {
    for (;;) {
        if (rigidBody) rigidBody->SetVelocity(Vector3(0.f));
        co_await engine::NextFrame();
    }
}

// Both ways end with X frozen, the smooth one only after the brake has run out. The immediate one
// also leaves the body non-kinematic, which callers that set it kinematic beforehand must allow
// for.
void Actor::Stop(bool smooth) {
    if (smooth) {
        MonoBehaviourExtensions::SafeStartCoroutine(this, moveRoutine_, Brake(rigidBody, true));
        return;
    }
    if (rigidBody) rigidBody->SetVelocity(Vector3(0.f));
    AddConstraint(RigidbodyConstraints::FreezePositionX);
    SetKinematic(false);
    MonoBehaviourExtensions::SafeStopCoroutine(this, moveRoutine_);
}

void Actor::Jump() {
    if (animator) animator->SetTrigger("Jump");
    StopFootsteps();
}

void Actor::OnTriggerEnter(engine::Collider* other) {
    if (!other || !rigidBody) return;
    JumpArea* area = other->gameObject()->GetComponent<JumpArea>();
    if (!area) return;
    const Vector3 v = rigidBody->velocity();
    // A fighter already rising at 1 or more is not launched again, so touching another trigger
    // during the take-off does not restart the jump.
    if (v.y >= 1) return;
    // Arms the landing branch of OnCollisionEnter, which starts the run animation and the
    // footsteps again.
    isGrounded = false;
    const Vector3 at = transform()->position();
    transform()->SetPosition({other->bounds().min().x, at.y + kJumpLift, 0});
    rigidBody->SetVelocity({v.x, area->speed(), v.z});
    Jump();
}

void Actor::OnCollisionEnter(const engine::Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    // Landing needs a body that is no longer rising, so brushing the ground during take-off does
    // not end the jump. The landing contact is used up here and raises no contact event.
    if (!isGrounded && rigidBody && rigidBody->velocity().y <= 0 && OnLayer(other, "Ground")) {
        isGrounded = true;
        if (animator) animator->SetTrigger("Run");
        StartFootsteps();
        return;
    }
    // Overwritten on each contact that gets this far, before the checks below: it becomes null for
    // an object without a fighter and may also hold this fighter or a dead one.
    touchedActor = other->GetComponentInParent<Actor>();
    Actor* touched = touchedActor.get();
    // Contact with itself or with a dead fighter is dropped whole, so neither event is raised for
    // it. A contact without any fighter goes on to the obstacle check.
    if (touched && (touched == this || !touched->isAlive())) return;
    const Vector3 point = collision.GetContact(0).point;
    if (touched && onBodyContact) onBodyContact.Invoke(touched, collision.transform, point);
    if (OnLayer(other, "Obstacle") && onObstacleContact) onObstacleContact.Invoke(point);
}

// Hands the limbs from the animator back to the solvers and blends into `pose`. With a null pose
// the handover still takes place, but nothing is blended and the subscribers are not passed on.
void Actor::AnimateToPose(float time, PoseEditor* pose) {
    if (animator) animator->SetEnabled(false);
    if (model) model->SetLocalPosition(Vector3(0.f));
    // The animator has moved the limbs since the handles were last used. Aligning the handles
    // before the solvers come on makes the blend start from the present stance instead of snapping
    // to old handle positions.
    AlignHandlesToParts();
    SetAllIkEnabled(true);
    if (rightWeapon && rightWeapon->fixRotation) {
        if (platform::IkChainSolver* chain = handRightControl.PartIK.get())
            chain->endRotation = true;
        handEndRightControl.SetIkEnabled(false);
    }
    // The subscribers of this moment; later ones are not called at the end of this pose.
    std::function<void()> finished = onPoseFinished.Snapshot();
    // ApplyPose thus receives a callable function even when nobody has subscribed.
    if (!finished) finished = [] {};
    if (pose) pose->ApplyPose(this, true, time, std::move(finished));
}

// The strike: blends back into the fighter's own recorded pose. Unlike the two-argument form it
// also silences the footsteps.
void Actor::AnimateToPose(float time) {
    AnimateToPose(time, poseEditor.get());
    StopFootsteps();
}

void Actor::ShootIfNoCast() {
    if (rightWeapon && !rightWeapon->needCast) Shoot();
}

// Returns false without storing the callback when the right hand holds no weapon that needs a
// cast.
bool Actor::ShootWithCast(std::function<void()> callback) {
    if (!rightWeapon || !rightWeapon->needCast) return false;
    castCallback = std::move(callback);
    // True only when the cast really started, so that the caller fires the others otherwise.
    return TryShoot();
}

void Actor::Shoot() {
    TryShoot();
}

// False does not mean that nothing was shot: guns that fire at once also return false, and so do a
// missing gun and a second attempt.
bool Actor::TryShoot() {
    // A hidden fighter of an earlier stage keeps its gun; a dead one shoots no more.
    if (!alive_ || !gameObject()->activeInHierarchy()) return false;
    if (!hasGun || hasFired) return false;
    // Set before either way of firing, so a call during the cast cannot start a second one. Run
    // also reads it to halve the speed.
    hasFired = true;
    auto castOrEmpty = [](const Ref<Weapon>& w) { return !w || w->needCast; };
    // The cast needs a right weapon and no hand ready to fire at once. An empty left hand and a
    // right weapon with needCast start the routine; if the left weapon needs no cast, both fire
    // immediately.
    if (castOrEmpty(leftWeapon) && castOrEmpty(rightWeapon) && rightWeapon) {
        StartCoroutine(Cast(rightWeapon));
        return true;
    }
    if (leftWeapon) leftWeapon->FireBullet();
    if (rightWeapon) rightWeapon->FireBullet();
    return false;
}

// Draws the hand point back from the cast point, lets it snap forward, then fires. If one of the
// three points is missing, the draw is skipped and the shot follows directly.
engine::Routine Actor::Cast(Ref<Weapon> weapon) {
    weapon->CreateBullet();
    Ref<Transform> hand = weapon->leftHandPoint;
    Ref<Transform> muzzle = weapon->firePoint;
    Ref<Transform> castPoint = weapon->castPoint();
    if (hand && muzzle && castPoint) {
        // Points from the muzzle to the hand, so the draw goes away from the muzzle. The direction
        // is fixed here, while the cast point is read again each frame to follow a moving weapon.
        const Vector3 pull = engine::Normalized(hand->position() - muzzle->position());
        Vector3 start = castPoint->position();
        Vector3 end = start + pull * kCastPullLength;
        // Real time: a slow motion does not slow the draw.
        float elapsed = 0;
        while (elapsed < kCastPullTime) {
            if (!hand || !castPoint) co_return;
            start = castPoint->position();
            end = start + pull * kCastPullLength;
            // Halfway through the draw, at 0.25 s, the hand point is 0.15 behind the cast point;
            // at the end it is 0.3 behind.
            hand->SetPosition(engine::Lerp(start, end, elapsed / kCastPullTime));
            co_await engine::NextFrame();
            elapsed += engine::Time::unscaledDeltaTime();
        }
        if (!hand) co_return;
        hand->SetPosition(end);
        StopHoldHand();
        elapsed = 0;
        while (elapsed < kCastReleaseTime) {
            if (!hand) co_return;
            hand->SetPosition(engine::Lerp(end, start, elapsed / kCastReleaseTime));
            co_await engine::NextFrame();
            elapsed += engine::Time::unscaledDeltaTime();
        }
        if (hand) hand->SetPosition(start);
    }
    // A dead archer's projectile is gone with it and stays gone; the caller still hears back.
    if (alive_ && weapon) weapon->FireBullet();
    if (castCallback) castCallback();
}

// Carries the attack on with the weapons still held: each solver found from the weapon's parent
// gets its own FollowThrough, which pushes its target one unit the way the fighter faces.
void Actor::SwingRemainingWeapons() {
    const Vector3 delta(faceRight_ ? 1.f : -1.f, 0, 0);
    for (const Ref<Weapon>& w : weapons) {
        if (!w || !w->isHeld() || !w->attackWeapon) continue;
        Transform* parent = w->transform()->parent();
        platform::IkChainSolver* solver =
            parent ? parent->GetComponentInParent<platform::IkChainSolver>() : nullptr;
        if (!solver) continue;
        for (platform::IkChainSolver* s :
             solver->GetComponentsInChildren<platform::IkChainSolver>())
            StartCoroutine(FollowThrough(s, w, delta));
    }
}

engine::Routine Actor::FollowThrough(Ref<platform::IkChainSolver> solver, Ref<Weapon> weapon,
                                     Vector3 delta) {
    if (!solver || !solver->target) co_return;
    solver->SetEnabled(true);
    // Kept relative to the fighter, so the target travels with it and the push is added on top.
    // With moveRemainPartTime at 0.5, the target is 0.5 ahead after 0.25 s.
    const Vector3 offset = solver->target->position() - transform()->position();
    float elapsed = 0;
    // A duration of zero fails this test at once, so the division below is not reached. Losing
    // hold of the weapon ends the push early; the solver is switched off either way.
    while (elapsed < moveRemainPartTime && weapon && weapon->isHeld() && solver && solver->target) {
        solver->target->SetPosition(transform()->position() + offset +
                                    delta * (elapsed / moveRemainPartTime));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (solver) solver->SetEnabled(false);
}

// The alive_ check makes a repeated call do nothing, so one death gives one sound and one onDead.
// The flag falls before anything else changes, and onDead comes last, when the weapons have been
// dropped and the bullets destroyed.
void Actor::Kill(bool useRagdoll, bool lockFly) {
    if (!alive_) return;
    tarnwick::SoundManager::PlayOneShot(kHitBodySound, kSoundVolume);
    alive_ = false;
    SetKinematic(true);
    Stop(false);
    if (useRagdoll) {
        SwitchToRagdoll(lockFly, false);
    } else {
        SetAllIkEnabled(false);
        if (animator) {
            animator->SetEnabled(true);
            animator->SetTrigger("Death");
        }
        SetKinematic(false);
        // Lets the body sink during the death animation. X stays frozen by Stop(false), so it does
        // not slide away.
        RemoveConstraint(RigidbodyConstraints::FreezePositionY);
        SetModelLayer("Ragdoll");
    }
    DropWeapons();
    for (const Ref<Weapon>& w : weapons)
        if (w && w->useBullet) w->DestroyBullet();
    if (onDead) onDead.Invoke();
}

// Slot i of the weapons pairs with slot i of dropWeaponBodies, so both lists must keep the same
// hand order.
void Actor::DropWeapons() {
    const int layer = engine::LayerMask::NameToLayer("DropWeapon");
    for (size_t i = 0; i < weapons.size(); ++i) {
        Weapon* w = weapons[i].get();
        if (!w) continue;
        engine::Rigidbody* drop = i < dropWeaponBodies.size() ? dropWeaponBodies[i].get() : nullptr;
        if (!drop) {
            engine::Debug::LogWarning("Actor " + name() + ": no drop body for weapon " +
                                      std::to_string(i) + "; it stays in the hand");
            continue;
        }
        // The weapon is to move as part of the drop body, so its own rigidbody goes before it is
        // attached.
        w->RemoveRigidbody();
        if (layer >= 0) w->SetLayer(layer);
        // The drop body moves to the weapon before the weapon becomes its child, and the weapon
        // keeps its world placement, so it falls from where it was held.
        drop->transform()->SetPosition(w->transform()->position());
        w->transform()->SetParent(drop->transform(), true);
        drop->gameObject()->SetActive(true);
        drop->SetIsKinematic(false);
    }
}

void Actor::SwitchToRagdoll(bool lockFly, bool showFireEffect, std::function<void()> onShown) {
    StartCoroutine(ShowRagdollRoutine(lockFly, showFireEffect, std::move(onShown)));
}

engine::Routine Actor::ShowRagdollRoutine(bool lockFly, bool showFireEffect,
                                          std::function<void()> onShown) {
    if (model) model->gameObject()->SetActive(false);
    if (ragdoll) ragdoll->ShowRagdoll();
    // Leaves one frame between showing the ragdoll and activating it. The fire effect is attached
    // in between, and onShown is called last, even without a ragdoll.
    co_await engine::NextFrame();
    if (showFireEffect && fireEffect && ragdoll && ragdoll->body) {
        fireEffect->transform()->SetParent(ragdoll->body.get(), true);
        fireEffect->transform()->SetLocalPosition(Vector3(0.f));
        fireEffect->SetActive(true);
    }
    if (ragdoll) ragdoll->Activate(lockFly);
    if (onShown) onShown();
}

void Actor::HideRagdoll() {
    if (fireEffect && fireEffect->activeInHierarchy()) {
        // Taken off the ragdoll first, since it would disappear with the ragdoll when that is
        // deactivated below. Only the emission stops, so particles already in the air can fade
        // out.
        fireEffect->transform()->SetParent(modelPivot.get(), true);
        if (auto* particles = fireEffect->GetComponent<engine::ParticleSystem>())
            particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    }
    if (ragdoll) ragdoll->gameObject()->SetActive(false);
}

Transform* Actor::GetRagdollBody() const {
    return ragdoll ? ragdoll->body.get() : nullptr;
}

void Actor::Celebrate(bool snapToGround) {
    if (isCelebrating) return;
    isCelebrating = true;
    if (snapToGround) {
        // Finds the lowest handled part; 100 is just a starting value above the expected heights.
        // With the lowest part at 0.4, the fighter is set to 0.25.
        float y = 100;
        for (ActorControlSet* c : controls())
            if (c->Part) y = std::min(y, c->Part->position().y);
        const Vector3 at = transform()->position();
        transform()->SetPosition({at.x, y - kCelebrateDrop, at.z});
    }
    if (rigidBody) rigidBody->SetVelocity(Vector3(0.f));
    RemoveConstraint(RigidbodyConstraints::FreezePositionY);
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("Dance");
    }
    StopFootsteps();
    SetWeaponCollidersEnabled(false);
    for (const auto& ik : ikChains)
        if (ik) ik->SetEnabled(false);
    StartCoroutine(TurnToCamera());
}

engine::Routine Actor::TurnToCamera() {
    const engine::Quaternion start = transform()->localRotation();
    const engine::Quaternion end = engine::Euler(0, 180, 0);
    float elapsed = 0;
    // Holds the end rotation until the next reset stops it.
    for (;;) {
        transform()->SetLocalRotation(engine::Lerp(start, end, elapsed / kTurnTime));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

void Actor::StartSpin() {
    // Has to be set before the routine starts, because Spin brakes whenever it finds the flag
    // cleared.
    isSpinning = true;
    if (animator) animator->SetEnabled(false);
    StopFootsteps();
    // With Y frozen, and the animator and solvers off, the figure keeps its height and its pose
    // while it turns.
    AddConstraint(RigidbodyConstraints::FreezePositionY);
    SetAllIkEnabled(false);
    MonoBehaviourExtensions::SafeStartCoroutine(this, spinRoutine_, Spin());
}

engine::Routine Actor::Spin() {
    float speed = RotateSpeedSetting::Speed();
    for (;;) {
        const float dt = engine::Time::deltaTime();
        // Turns the pivot and not the fighter's root, so StopSpin can straighten the figure by
        // resetting the pivot alone.
        if (modelPivot) modelPivot->Rotate(engine::Vec3::up, speed * dt, engine::Space::Self);
        if (!isSpinning) {
            // The speed falls by 3600 per second, so a spin of 720 would run out in 0.2 s.
            speed -= kSpinBrake * dt;
            if (speed < 0) co_return;
        }
        co_await engine::NextFrame();
    }
}

void Actor::StopSpin() {
    // isSpinning stays set until the next reset, so Spin() never reaches its braking branch.
    if (modelPivot) modelPivot->SetLocalRotation(engine::QuatIdentity());
    MonoBehaviourExtensions::SafeStopCoroutine(this, spinRoutine_);
}

void Actor::BackJump() {
    // A run, a hold or a turn still going would keep writing velocity or rotation during the
    // flight. Must precede the start of BackJumpFlight, which it would stop as well.
    StopAllCoroutines();
    if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("BackJump");
    }
    SetAllIkEnabled(false);
    // The flight sets the position itself, so physics must not move the body at the same time.
    SetKinematic(true);
    StartCoroutine(BackJumpFlight());
}

engine::Routine Actor::BackJumpFlight() {
    // Flies towards negative X whichever way the fighter faces. The rise ends after 5 / 10 = 0.5
    // s, and after about 1 s the fighter is back at its starting height, 3 units further left. The
    // flight has no end of its own and falls on until it is stopped.
    Vector3 v(-3, 5, 0);
    for (;;) {
        const float dt = engine::Time::deltaTime();
        v.y -= kRunGravity * dt;
        transform()->SetPosition(transform()->position() + v * dt);
        co_await engine::NextFrame();
    }
}

void Actor::PlayAnimation(const std::string& trigger) {
    SetAllIkEnabled(false);
    if (animator) {
        // The object is cycled before the trigger is set, so the trigger reaches the animator
        // after its reactivation.
        animator->gameObject()->SetActive(false);
        animator->gameObject()->SetActive(true);
        animator->SetEnabled(true);
        animator->SetTrigger(trigger);
    }
    SetBodyCollidersEnabled(true);
    SetKinematic(false);
    RemoveConstraint(RigidbodyConstraints::FreezePositionY);
}

}  // namespace fight
