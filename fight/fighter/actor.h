#pragma once
// The stick fighter: the player's figure, every enemy and the boss. While posing, each limb's
// chain follows its handle late in every frame. When the fight starts it records its pose,
// switches the solvers off and runs with the animator; near the enemy it blends back into the
// recorded pose (the strike), and its weapons kill on contact. It decides nothing about the
// outcome: it reports body and obstacle contacts, and the level controller answers with Kill,
// Celebrate, Stop and the rest.
//
// Configure the fields on an inactive object, then activate it: creation reads them once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/core.h"
#include "engine/physics/collision.h"
#include "fight/data/weapon_set.h"
#include "fight/fighter/costume_set.h"
#include "fight/weapons/weapon_owner.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace platform {
class IkChainSolver;
}

namespace fight {

class PoseEditor;
class Ragdoll;
class Weapon;

class Actor : public WeaponOwner, public engine::CollisionListener {
public:
    static constexpr float kRunSpeed = 10.f;
    static constexpr float kRunGravity = 10.f;
    static constexpr float kBrakeTime = 0.1f;
    static constexpr float kFootstepInterval = 0.25f;
    static constexpr float kSoundVolume = 0.5f;
    static constexpr float kCastPullTime = 0.5f;
    static constexpr float kCastReleaseTime = 0.05f;
    static constexpr float kCastPullLength = 0.3f;
    static constexpr float kJumpLift = 0.21f;
    static constexpr float kCelebrateDrop = 0.15f;
    static constexpr float kTurnTime = 1.f;
    static constexpr float kSpinBrake = 3600.f;
    static constexpr const char* kFootstepSound = "footstep1";
    static constexpr const char* kHitBodySound = "weapon_hit_body";

    // Events; each is invoked only when it has subscribers.
    engine::Event<> onStartFight;
    engine::Event<> onDead;
    engine::Event<Actor*> onWeaponsChanged;
    engine::Event<Weapon*> onWeaponEquipped;
    engine::Event<> onPoseFinished;
    // Not raised here: each equipped weapon takes the subscribers of the moment as its onBroken.
    engine::Event<> onWeaponBroken;
    engine::Event<Actor*, engine::Transform*, engine::Vector3> onBodyContact;
    engine::Event<engine::Vector3> onObstacleContact;

    // Set by the level controller.
    float fixRotationDelay = 0.1f;
    bool useFixRotation = false;

    // Configured on the scene object.
    bool useExistWeapon = false;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;
    float moveRemainPartTime = 0.5f;
    bool useIk = true;
    bool useSphereCharacter = true;
    std::vector<engine::Ref<engine::GameObject>> stickmanParts;
    engine::Ref<engine::Rigidbody> vehicle;
    engine::Ref<engine::Transform> model;
    engine::Ref<Ragdoll> ragdoll;
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> dropWeaponParent;
    engine::Ref<engine::Transform> spine;
    std::vector<engine::Ref<engine::MeshRenderer>> bodyParts;
    engine::Ref<engine::GameObject> chestPart;
    engine::Ref<engine::GameObject> bodyPart;
    engine::Ref<engine::GameObject> headPart;
    std::vector<CostumeSet> costumeSets;
    engine::Ref<engine::GameObject> fireEffect;
    // The templates the copies of the modelled weapons are built from (`useExistWeapon`).
    engine::Prefab leftWeaponPrefab;
    engine::Prefab rightWeaponPrefab;

    // Run time.
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PoseEditor> poseEditor;
    std::vector<engine::Ref<platform::IkChainSolver>> ikChains;
    engine::Ref<Weapon> leftWeapon;
    engine::Ref<Weapon> rightWeapon;
    std::vector<engine::Ref<Weapon>> weapons{2};
    std::vector<engine::Ref<engine::Rigidbody>> dropWeaponBodies;
    engine::Ref<engine::Transform> initParent;
    engine::Vector3 initPos{0, 0, 0};
    engine::Quaternion initRot{1, 0, 0, 0};
    engine::RigidbodyConstraints initConstraints = engine::RigidbodyConstraints::None;
    float initMass = 1;
    WeaponSet weaponSet;
    bool isFighting = false;
    bool isCelebrating = false;
    bool isSpinning = false;
    bool isGrounded = true;
    bool hasGun = false;
    bool hasFired = false;
    std::vector<engine::Ref<engine::Collider>> colliders;
    int costumeIndex = -1;
    engine::Ref<engine::Transform> modelPivot;
    engine::Ref<engine::GameObject> leftWeaponTemplate;
    engine::Ref<engine::GameObject> rightWeaponTemplate;
    engine::Ref<Actor> touchedActor;
    std::function<void()> castCallback;

    // WeaponOwner
    bool isAlive() const override { return alive_; }
    bool IsPlayer() const override { return isPlayer_; }
    void SetIsPlayer(bool player) { isPlayer_ = player; }
    std::vector<engine::Collider*> BodyColliders() const override;
    void SwingRemainingWeapons() override;
    bool faceRight() const override { return faceRight_; }

    void Awake() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    void ResetActor(game::WeaponType left, game::WeaponType right, int costume);
    void SetWeapon(WeaponSet set);
    void EquipWeapons();
    void SetCostume(int index);
    void SetBodyMaterial(std::shared_ptr<engine::Material> material);
    void FreezeForPosing();
    void StartFight(bool run);
    void StartRun();
    void MoveToPoint(engine::Vector3 destination, engine::AnimationCurve curve = {});
    void HoldStill();
    void Stop(bool smooth);
    void Jump();
    void AnimateToPose(float time);
    void AnimateToPose(float time, PoseEditor* pose);
    bool ShootWithCast(std::function<void()> callback);
    void ShootIfNoCast();
    void Shoot();
    void Kill(bool useRagdoll, bool lockFly);
    void SwitchToRagdoll(bool lockFly, bool showFireEffect, std::function<void()> onShown = {});
    void HideRagdoll();
    engine::Transform* GetRagdollBody() const;
    void Celebrate(bool snapToGround);
    void StartSpin();
    // The pivot straight again and the spin routine stopped; isSpinning stays set until the
    // next reset.
    void StopSpin();
    void BackJump();
    void PlayAnimation(const std::string& trigger);

    void SetWeaponCollidersEnabled(bool on);
    void SetBodyCollidersEnabled(bool on);
    void SetAllIkEnabled(bool on);
    void SetHandUse(bool left, bool use);
    void AlignHandlesToParts();
    void DropWeapons();
    void StopHoldHand();

    // Routine slots, read by tests and the level controller's checks.
    bool isMoving() const { return moveRoutine_.running(); }
    bool isHoldingHand() const { return holdHandRoutine_.running(); }
    bool footstepsRunning() const { return footstepRoutine_.running(); }

private:
    void EquipHand(int slot, engine::Transform* hand, game::WeaponType type);
    void DestroyWeapons();
    void StartHoldHand(engine::Transform* holder, engine::Transform* point);
    void StartFootsteps();
    void StopFootsteps();
    void SetModelLayer(const char* layer);
    void AddConstraint(engine::RigidbodyConstraints flag);
    void RemoveConstraint(engine::RigidbodyConstraints flag);
    void SetKinematic(bool on);
    // Starts the cast routine or fires the guns; true when the cast routine started.
    bool TryShoot();

    engine::Routine HandEndRefresh();
    engine::Routine HoldHand(engine::Ref<engine::Transform> holder,
                             engine::Ref<engine::Transform> point);
    engine::Routine Footsteps();
    engine::Routine Run(engine::Vector3 destination, engine::AnimationCurve curve);
    engine::Routine Brake(engine::Ref<engine::Rigidbody> body, bool freezeX);
    engine::Routine HoldStillRoutine();
    engine::Routine Cast(engine::Ref<Weapon> weapon);
    engine::Routine FollowThrough(engine::Ref<platform::IkChainSolver> solver,
                                  engine::Ref<Weapon> weapon, engine::Vector3 delta);
    engine::Routine ShowRagdollRoutine(bool lockFly, bool showFireEffect,
                                       std::function<void()> onShown);
    engine::Routine TurnToCamera();
    engine::Routine Spin();
    engine::Routine BackJumpFlight();

    bool alive_ = false;
    bool isPlayer_ = false;
    bool faceRight_ = false;
    engine::Coroutine holdHandRoutine_;
    engine::Coroutine moveRoutine_;
    engine::Coroutine spinRoutine_;
    engine::Coroutine footstepRoutine_;
};

}  // namespace fight
